/*
 * Registers the popups' component types with the engine in a single call: the popups themselves,
 * their layouts, and the groups and cells inside them. Each line instantiates a template for one
 * class, which is why the headers of the popups are included here. A new component type needs its
 * header above and its own line in the function.
 */
#include "ui/popup_component_types.h"

#include "engine/component_registry.h"
#include "ui/all_clear_popup_ui.h"
#include "ui/calendar_day_cell_ui.h"
#include "ui/collection_popup_ui.h"
#include "ui/daily_challenge_induce_popup_ui.h"
#include "ui/daily_challenge_popup_ui.h"
#include "ui/daily_result_popup_ui.h"
#include "ui/gain_trophy_popup_ui.h"
#include "ui/game_result_popup_ui.h"
#include "ui/games_popup_ui.h"
#include "ui/help_popup_ui.h"
#include "ui/hint_popup_ui.h"
#include "ui/option_popup_ui.h"
#include "ui/other_game_popup_ui.h"
#include "ui/popup_root_ui.h"
#include "ui/select_language_popup_ui.h"
#include "ui/statistics_popup_ui.h"
#include "ui/terms_popup_ui.h"
#include "ui/theme_page_ui.h"
#include "ui/theme_popup_ui.h"
#include "ui/theme_preview_ui.h"

namespace Client::UI {

void RegisterPopupComponentTypes() {
    engine::RegisterComponentType<PopupRootUI>();
    engine::RegisterComponentType<CalendarDayCellUI>();
    engine::RegisterComponentType<TermsPopupUI>();
    engine::RegisterComponentType<Terms_AgreeButtonUI>();
    engine::RegisterComponentType<Terms_TermsUI>();
    engine::RegisterComponentType<Terms_PrivacyUI>();
    engine::RegisterComponentType<Terms_OrientationUI>();
    engine::RegisterComponentType<AllClearPopupUI>();
    engine::RegisterComponentType<AllClear_OrientationUI>();
    // Has no layout type beside it in this list, unlike popups such as the options, whose
    // orientation layouts are separate components.
    engine::RegisterComponentType<GainTrophyPopupUI>();
    engine::RegisterComponentType<GameResultPopupUI>();
    engine::RegisterComponentType<GameResult_OrientationUI>();
    engine::RegisterComponentType<GameResult_RecordListUI>();
    engine::RegisterComponentType<GameResult_RecordListItemUI>();
    engine::RegisterComponentType<GamesPopupUI>();
    engine::RegisterComponentType<Games_OrientationUI>();
    engine::RegisterComponentType<HelpPopupUI>();
    engine::RegisterComponentType<Help_OrientationUI>();
    // Describes no fields of its own: its layouts arrive through AdoptLayout, not as references.
    engine::RegisterComponentType<OptionPopupUI>();
    // AdoptLayout finds this type with GetComponent on a layout's root object. The base
    // OrientationUI has no type name and is not listed, so the layout describes the inherited
    // orientation field itself.
    engine::RegisterComponentType<Option_OrientationUI>();
    engine::RegisterComponentType<Option_BaseUI>();
    // The shared base Option_SwitchItemUI has no type name and is not registered. Its three
    // derived rows are, each under its own name, so a new kind of switch row needs its own class
    // and line.
    engine::RegisterComponentType<Option_BaseItemUI>();
    engine::RegisterComponentType<Option_AutoMoveUI>();
    engine::RegisterComponentType<Option_LocalizeNotificationUI>();
    engine::RegisterComponentType<Option_SuitUI>();
    // Used by both the base group and the localize group, so one registration serves two places.
    engine::RegisterComponentType<Option_LocalizeLanguageUI>();
    engine::RegisterComponentType<Option_LocalizeUI>();
    // Declares a type name but no fields, so there is nothing to describe for it.
    engine::RegisterComponentType<Option_HelpUI>();
    engine::RegisterComponentType<HintPopupUI>();
    engine::RegisterComponentType<Hint_OrientationUI>();
    engine::RegisterComponentType<Hint_CardAttachHintUI>();
    engine::RegisterComponentType<Hint_CardItemUI>();
    engine::RegisterComponentType<DailyResultPopupUI>();
    engine::RegisterComponentType<DailyResult_OrientationUI>();
    engine::RegisterComponentType<DailyResult_DailyUI>();
    engine::RegisterComponentType<DailyResult_MonthUI>();
    engine::RegisterComponentType<DailyResult_CalendarUI>();
    engine::RegisterComponentType<DailyResult_TrophyInfoUI>();
    engine::RegisterComponentType<DailyResult_CrownUI>();
    engine::RegisterComponentType<ThemePopupUI>();
    engine::RegisterComponentType<Theme_OrientationUI>();
    engine::RegisterComponentType<Theme_CardPreviewUI>();
    engine::RegisterComponentType<Theme_CardPreviewFrontUI>();
    engine::RegisterComponentType<Theme_CardPreviewBackUI>();
    engine::RegisterComponentType<Theme_CardPreviewGameBgUI>();
    // The theme pages' types are registered by a function of their own. Calling it here keeps a
    // single entry point for all the popups, and a type it already covers needs no line here.
    RegisterThemePageComponentTypes();
    engine::RegisterComponentType<StatisticsPopupUI>();
    engine::RegisterComponentType<Statistics_OrientationUI>();
    engine::RegisterComponentType<Statistics_OverviewPageUI>();
    // The suit pages are three separate types, for one, two and four suits, matching the values of
    // the suit option; there is no page for three.
    engine::RegisterComponentType<Statistics_Suit1PageUI>();
    engine::RegisterComponentType<Statistics_Suit2PageUI>();
    engine::RegisterComponentType<Statistics_Suit4PageUI>();
    engine::RegisterComponentType<Statistics_RecordListUI>();
    engine::RegisterComponentType<Statistics_RecordListItemUI>();
    // Like the options popup, it describes no fields and receives its layouts through AdoptLayout.
    engine::RegisterComponentType<OtherGamePopupUI>();
    engine::RegisterComponentType<OtherGame_OrientationUI>();
    // The type name string repeats the spelling of the class. The two are written separately, so
    // renaming the class does not change the name it is registered under.
    engine::RegisterComponentType<OhterGame_GameListUI>();
    // The list looks for this component on each cell the grid makes; a cell without it can show no
    // entry and raises no tap.
    engine::RegisterComponentType<OtherGame_GameListItemUI>();
    engine::RegisterComponentType<SelectLanguagePopupUI>();
    engine::RegisterComponentType<SelectLanguage_OrientationUI>();
    engine::RegisterComponentType<SelectLanguage_ListUI>();
    engine::RegisterComponentType<SelectLanguage_ListItemUI>();
    engine::RegisterComponentType<DailyChallengePopupUI>();
    engine::RegisterComponentType<DailyChallenge_OrientationUI>();
    engine::RegisterComponentType<DailyChallenge_SelectMonthUI>();
    engine::RegisterComponentType<DailyChallenge_CalendarUI>();
    engine::RegisterComponentType<DailyChallenge_CalendarDayUI>();
    engine::RegisterComponentType<DailyChallenge_TrophyInfoUI>();
    engine::RegisterComponentType<DailyChallenge_TrophyProgressUI>();
    engine::RegisterComponentType<DailyChallenge_SelectDayInfoUI>();
    engine::RegisterComponentType<DailyChallenge_SelectDayCollectIconUI>();
    engine::RegisterComponentType<DailyChallenge_SelectDayDayInfoUI>();
    // Registered on its own, with no separate layout or group types next to it.
    engine::RegisterComponentType<DailyChallengeInducePopupUI>();
    engine::RegisterComponentType<CollectionPopupUI>();
    engine::RegisterComponentType<Collection_OrientationUI>();
    engine::RegisterComponentType<Collection_SelectYearUI>();
    engine::RegisterComponentType<Collection_MonthListUI>();
    engine::RegisterComponentType<Collection_MonthListItemUI>();
    engine::RegisterComponentType<Collection_SelectMonthInfoUI>();
}

}  // namespace Client::UI
