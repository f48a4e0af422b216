/*
 * Fills the engine's component registry with the types that screens and their layouts are made of.
 * The scene builder runs it before reading the screen list, because it creates each listed screen
 * from its type name.
 */
#include "ui/ui_component_types.h"

#include "engine/component_registry.h"
#include "engine/object_template.h"
#include "ui/banner_ui.h"
#include "ui/game_background_ui.h"
#include "ui/game_menu_ui.h"
#include "ui/game_page_ui.h"
#include "ui/game_table_effects_ui.h"
#include "ui/game_play_info_ui.h"
#include "ui/message_box_ui.h"
#include "ui/button_social_login.h"
#include "ui/layout_helpers.h"
#include "ui/popup_component_types.h"
#include "ui/spinner.h"
#include "ui/theme_unlock.h"
#include "ui/title_page_ui.h"

namespace Client::UI {

// A new screen or widget that data refers to by name needs a line here or in
// RegisterPopupComponentTypes. Without it the builder cannot create the screen by name, logs an
// error and leaves it out.
void RegisterUIComponentTypes() {
    engine::RegisterRenderComponentTypes();
    engine::RegisterComponentType<TitlePageUI>();
    // A page and its orientation layout are separate components on separate objects, so each has
    // its own entry.
    engine::RegisterComponentType<Title_OrientationUI>();
    engine::RegisterComponentType<GamePageUI>();
    engine::RegisterComponentType<Game_OrientationUI>();
    engine::RegisterComponentType<Game_GameInputUI>();
    engine::RegisterComponentType<Game_MoveCardToTrashUI>();
    engine::RegisterComponentType<Game_MenuUI>();
    engine::RegisterComponentType<Game_PlayInfoUI>();
    engine::RegisterComponentType<Game_PlayMoveInfoUI>();
    engine::RegisterComponentType<Game_PlayScoreInfoUI>();
    engine::RegisterComponentType<Game_PlayTimeInfoUI>();
    engine::RegisterComponentType<GameBackgroundUI>();
    engine::RegisterComponentType<GameBackground_OrientationUI>();
    engine::RegisterComponentType<Spinner>();
    engine::RegisterComponentType<NullUIEffect>();
    engine::RegisterComponentType<Game_CardInfoListUI>();
    engine::RegisterComponentType<Game_CardInfoListItemUI>();
    engine::RegisterComponentType<Game_TrashEffectUI>();
    engine::RegisterComponentType<BannerOffsetUI>();
    engine::RegisterComponentType<BannerVisibleUI>();
    engine::RegisterComponentType<AutoDisable_N_OrientationScale>();
    engine::RegisterComponentType<SingleLineFit>();
    engine::RegisterComponentType<WidthOffSetAccordingScaleUI>();
    engine::RegisterComponentType<CustomBtnClick>();
    engine::RegisterComponentType<MiniLocalizeText>();
    // The scene builder adds the message box directly by its class, while the parts below belong
    // to its layouts.
    engine::RegisterComponentType<MessageBoxUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_OrientationUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_ContentUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_ContentTypeUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_MenuUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_MenuTypeUI>();
    engine::RegisterComponentType<MessageBox::MessageBox_ButtonUI>();
    // The popups keep their own list, which is pulled in here so that one call covers both.
    RegisterPopupComponentTypes();
    engine::RegisterComponentType<Halvane::ButtonSocialLogin>();
    // These are the concrete classes of the ThemeUnlock template. The template itself has no type
    // name, so each theme kind is registered through the class that gives it one.
    engine::RegisterComponentType<Halvane::UISystem::CardThemeUnlock>();
    engine::RegisterComponentType<Halvane::UISystem::CardBackThemeUnlock>();
    engine::RegisterComponentType<Halvane::UISystem::BGThemeUnlock>();
    engine::RegisterComponentType<Halvane::UISystem::AniThemeUnlock>();
}

}  // namespace Client::UI
