// The game page's buttons and the popups opened from them.
#include <string>

#include "core/base/extend_method.h"
#include "core/base/helper_facade.h"
#include "core/base/program_settings.h"
#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/trace.h"
#include "engine/base/log.h"
#include "engine/localization.h"
#include "engine/url_opener.h"
#include "records/game_manager.h"
#include "scenes/game/game_save.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/other_game_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/event_agent.h"
#include "rule/game_rule_manager.h"
#include "rule/spider/game_rule_spider.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/game_title_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/question.h"
#include "core/base/rewarded_ad_platform.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_play_info.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "records/theme_info_managers.h"
#include "table/card_manager.h"
#include "ui/collection_popup_ui.h"
#include "ui/daily_challenge_popup_ui.h"
#include "ui/games_popup_ui.h"
#include "ui/help_popup_ui.h"
#include "ui/hint_popup_ui.h"
#include "ui/option_popup_ui.h"
#include "ui/other_game_popup_ui.h"
#include "ui/statistics_popup_ui.h"
#include "ui/theme_popup_ui.h"
#include "ui/ui_manager.h"

namespace Client::Scene::Game::FSM {

namespace {
using UI::PopupUIType;

UI::PopupUIManager* Popups() { return UI::PopupUIManager::instance(); }

void SendSelectMenu(const char* name) {
    if (auto* events = Rule::EventAgent::instance()) events->SendSelectMenu(name);
}

void SendItem(const char* kind, const std::string& id, const char* source) {
    if (auto* events = Rule::EventAgent::instance()) events->SendItemInOut(kind, id, source);
}

void ClosePopup(PopupUIType type) {
    if (UI::PopupUIManager* popups = Popups()) popups->ClosePopupUI(type);
}

// Null when there is no popup manager, no popup of the type, or one of another class. Callers then
// skip setting callbacks but still call Open.
template <class T>
T* PopupOf(PopupUIType type) {
    UI::PopupUIManager* popups = Popups();
    return popups ? dynamic_cast<T*>(popups->GetPopupUIByType(type)) : nullptr;
}

// Callers assign the popup's callbacks before calling this, so the popup is already wired when it
// appears.
void Open(PopupUIType type, Base::Params params = Base::Params::empty()) {
    if (UI::PopupUIManager* popups = Popups()) popups->OpenPopupUI(type, std::move(params));
}

// The help page; its close closes it.
void OpenHelp() {
    // Assigned again on each opening; assignment replaces the earlier callback, so repeated
    // openings do not stack handlers.
    if (auto* help = PopupOf<UI::HelpPopupUI>(PopupUIType::Help)) help->onClose = [] { ClosePopup(PopupUIType::Help); };
    Open(PopupUIType::Help);
    Base::Trace::Write("GamePlay help shown");
}

// Null when no play records exist or no deal is current; hint and undo both stop in that case.
Info::Game::GamePlayInfo* CurrentPlay() {
    auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    return plays ? plays->currGamePlayInfo() : nullptr;
}

// Without an action history the answer is false, which turns undo off and makes retry skip its
// question.
bool IsUndoable() {
    const auto* history = Info::GameInfo<Info::Game::CardActionInfoManager>::instance();
    return history && history->IsUndoable();
}

Info::User::AvatarInfo* Profile() {
    const auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance();
    return avatars ? avatars->selectedAvatarInfo() : nullptr;
}

// The caller picks the fallback. The option popup passes the suit it noted on opening, so missing
// option data reads as no change.
Data::Definition::SpiderSuitType CurrentSuit(Data::Definition::SpiderSuitType fallback) {
    const auto* spider = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance();
    return spider ? spider->spiderSuitType() : fallback;
}

// Taking the setter as a member pointer lets the five switches share one null check; without
// option data the change is dropped.
void SetBaseOption(void (Info::BaseGameOptionInfo::*set)(bool), bool value) {
    if (auto* base = Info::GameOptionInfo<Info::BaseGameOptionInfo>::instance()) (base->*set)(value);
}

// The support mail's game title.
constexpr const char* kSupportMailTitle = "Fernwick";

// The privacy page the terms link to.
std::string PrivacyPage() {
    const GameTitleState* title = GameTitleState::instance();
    // Without a title state, a default GameTitleValues supplies both parts of the address.
    const GameTitleValues values = title ? title->values() : GameTitleValues{};
    return values.content_server + values.privacy_path;
}

void OpenPage(const std::string& url) {
    Base::Trace::Write("open url " + url);
    engine::UrlOpener::Current().Open(url);
}

// Refreshes by page type, so the game page is addressed whichever page is current.
void RefreshGamePage() {
    if (auto* pages = UI::PageUIManager::instance()) pages->RefreshPageByType(UI::PageUIType::Game);
}

// The statistics popup: each reset behind the reset question, then the popup shows the new values.
void OpenStatistics() {
    if (auto* popup = PopupOf<UI::StatisticsPopupUI>(PopupUIType::Statistics)) {
        using Info::User::GameStatisticsInfoManager;
        // The callbacks below run after this function has returned, so they hold copies of this
        // lambda; a reference would dangle.
        const auto refresh = [] {
            if (UI::PopupUIManager* popups = Popups()) popups->RefreshPopupUI(PopupUIType::Statistics);
        };
        popup->onAllResetRecord = [refresh] {
            // The reset sits in the question's callback and not after the call, because AskWithKey
            // only puts the question up.
            Question::AskWithKey("KEY_CODE_RESET_MESSAGE", [refresh] {
                SendSelectMenu("games_stat_reset");
                if (auto* statistics = Info::UserInfo<GameStatisticsInfoManager>::instance()) statistics->ResetStatisticsAll();
                refresh();
            });
        };
        popup->onResetRecord = [refresh](Data::Definition::SpiderSuitType suit) {
            Question::AskWithKey("KEY_CODE_RESET_MESSAGE", [refresh, suit] {
                SendSelectMenu("games_stat_reset");
                auto* statistics = Info::UserInfo<GameStatisticsInfoManager>::instance();
                // The record is looked up on confirmation and not when the popup opens. A missing
                // manager or record resets nothing, yet the popup is still refreshed.
                if (auto* record = statistics ? statistics->GetGameStatisticsInfoByStatisticsType(ExtendMethod::ToStatisticsType(suit)) : nullptr)
                    record->ResetStatistics();
                refresh();
            });
        };
        popup->onClose = [] { ClosePopup(PopupUIType::Statistics); };
    }
    Open(PopupUIType::Statistics);
}

// The cross-promotion list: a chosen entry's Android store link goes to the URL opener, which refuses
// every scheme outside its allow-list; only a link it opened is reported.
void OpenOtherGames() {
    if (auto* popup = PopupOf<UI::OtherGamePopupUI>(PopupUIType::OtherGame)) {
        popup->onSelectOtherGame = [](int id) {
            // The list is read at the moment of the tap, and an id it does not know ends here
            // without opening or reporting anything.
            const auto* list = Info::User::OtherGameInfoManagerImpl::instance();
            const Info::User::OtherGameInfo* entry = list ? list->GetOtherGameInfoByOtherGameID(id) : nullptr;
            if (!entry) return;
            if (!engine::UrlOpener::Current().Open(entry->aosMarketUrl())) {
                engine::Log::Warn("game", "other game " + std::to_string(id) + ": its store link was refused");
                return;
            }
            if (auto* events = Rule::EventAgent::instance()) events->SendSelectOtherGame(id);
        };
        popup->onClose = [] { ClosePopup(PopupUIType::OtherGame); };
    }
    Open(PopupUIType::OtherGame);
}
}  // namespace

void GamePlayState::OnOption() {
    if (InResult()) return;
    SendSelectMenu("settings");
    using Data::Definition::SpiderSuitType;
    // The suit at opening is the baseline for onClose. It has to be read before the popup can
    // change it, since onChangeSuitType stores each choice straight away.
    const SpiderSuitType noted = CurrentSuit(SpiderSuitType::Suit_1);
    if (auto* option = PopupOf<UI::OptionPopupUI>(PopupUIType::Option)) {
        // The callbacks can outlive the popup, so they hold this reference and test get() before
        // touching it.
        const engine::Ref<UI::OptionPopupUI> popup(option);
        option->onChangeMusic = [](bool on) { SetBaseOption(&Info::BaseGameOptionInfo::SetBgm, on); };
        option->onChangeSoundEffect = [](bool on) { SetBaseOption(&Info::BaseGameOptionInfo::SetFx, on); };
        option->onChangeVibaration = [](bool on) { SetBaseOption(&Info::BaseGameOptionInfo::SetViaration, on); };
        option->onChangeLeftHand = [](bool on) { SetBaseOption(&Info::BaseGameOptionInfo::SetLeftHand, on); };
        option->onChangeNotification = [](bool on) { SetBaseOption(&Info::BaseGameOptionInfo::SetNotification, on); };
        // Stored at once; confirmed when the popup closes.
        option->onChangeSuitType = [](SpiderSuitType suit) {
            if (auto* now = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance()) now->SetSpirderSuitType(suit);
        };
        option->onSelectLanguage = [popup](const std::string& language) {
            if (auto* local = Info::GameOptionInfo<Info::LocalizationGameOptionInfo>::instance()) local->SetLanguage(language);
            // Refreshed after the language is stored, so the open popup shows its texts in the new
            // one.
            if (UI::OptionPopupUI* still = popup.get()) still->Refresh();
        };
        option->onCustomerCenter = [] {
            if (Base::HelperFacade* facade = Base::HelperFacade::Current()) facade->Send_MailCS(kSupportMailTitle, "");
        };
        option->onPrivacyPolicy = [] { OpenPage(PrivacyPage()); };
        // Compares the stored suit with the one noted at opening. Choosing another suit and then
        // returning to the first closes without a question; a real change has to be confirmed
        // before the popup closes.
        option->onClose = [noted, popup] {
            const SpiderSuitType current = CurrentSuit(noted);
            if (current == noted) {
                ClosePopup(PopupUIType::Option);
                return;
            }
            const engine::Localization* localization = engine::Localization::Current();
            const std::string suit_key = "KEY_CODE_" + ExtendMethod::EnumText(current);
            const std::string suit_text = localization ? localization->Text(suit_key) : suit_key;
            // Without localization the message is just the placeholder, so the question shows the
            // bare suit key. A translation that lacks {0} is shown unchanged.
            std::string message = localization ? localization->Text("KEY_CODE_SELECT_SUIT_MESSAGE") : "{0}";
            if (const size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, suit_text);
            Question::AskText(
                message,
                [noted, current] {
                    // The new suit is already stored, so confirming has nothing to write: it
                    // refreshes the background, reports the change and closes.
                    if (auto* backgrounds = UI::BackgroundUIManager::instance()) backgrounds->Refresh();
                    if (auto* events = Rule::EventAgent::instance())
                        events->SendChangeMode(ExtendMethod::ToSuitNumber(noted), ExtendMethod::ToSuitNumber(current));
                    ClosePopup(PopupUIType::Option);
                },
                [noted, popup] {
                    // Declining writes the old suit back and leaves the popup open. The next close
                    // then finds no difference and asks nothing, unless the suit is changed again.
                    if (auto* back = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance()) back->SetSpirderSuitType(noted);
                    if (UI::OptionPopupUI* still = popup.get()) still->RefreshSuit();
                });
        };
    }
    Open(PopupUIType::Option);
    Base::Trace::Write("GamePlay option shown");
}

namespace {
// Redraws the page and background from the stored selection; leaving the theme popup by any of its
// three exits runs this.
void RefreshPageAndBackground() {
    RefreshGamePage();
    if (auto* backgrounds = UI::BackgroundUIManager::instance()) backgrounds->Refresh();
}

// Commits the popup's pending choice: each collection whose selection moves is reported and
// counted; the cards on the table then wear the selected front and back.
void ConfirmTheme(const UI::ThemePopupUI& popup) {
    using namespace Info::User;
    auto* fronts = Info::UserInfo<CardFrontSkinInfoManager>::instance();
    auto* backs = Info::UserInfo<CardBackSkinInfoManager>::instance();
    auto* bgs = Info::UserInfo<GameBgSkinInfoManager>::instance();
    auto* animations = Info::UserInfo<CardAnimationInfoManager>::instance();
    // Runs once for each collection whose select call returns true, so changing the front and the
    // background in one visit raises the profile's theme count by 2.
    const auto changed = [](const char* kind, int id) {
        Base::Trace::Write(std::string("theme selected ") + kind + " " + std::to_string(id));
        SendItem(kind, std::to_string(id), "theme");
        if (Info::User::AvatarInfo* profile = Profile()) profile->ChangeThemeCountUp();
    };
    // The popup's choice is only the request; the id reported is read back from the manager after
    // the selection.
    if (fronts && fronts->SelectCardFrontSkinInfo(popup.selectFrontSkinID()))
        changed("theme_card_front", fronts->selectedCardFrontSkinID());
    if (backs && backs->SelectCardBackSkinInfo(popup.selectBackSkinID()))
        changed("theme_card_back", backs->selectedCardBackSkinID());
    if (bgs && bgs->SelectGameBgSkinInfo(popup.selectBgSkinID())) changed("theme_background", bgs->selectedGameBgSkinID());
    if (animations && animations->SelectCardAniamtionInfo(popup.selectFxSkinID()))
        changed("theme_effect", animations->selectedCardAnimationID());
    if (auto* cards = Object::CardManager::instance()) {
        // Where a skin manager is missing, the popup's own choice is used, so the cards still get
        // a front and a back.
        cards->RefreshCardSkinAll(fronts ? fronts->selectedCardFrontSkinID() : popup.selectFrontSkinID(),
                                  backs ? backs->selectedCardBackSkinID() : popup.selectBackSkinID());
    }
    RefreshPageAndBackground();
    // Closing comes last because the steps above still read the popup's choices.
    ClosePopup(PopupUIType::Theme);
}
}  // namespace

void GamePlayState::OnTheme() {
    if (InResult()) return;
    SendSelectMenu("theme");
    if (auto* theme = PopupOf<UI::ThemePopupUI>(PopupUIType::Theme)) {
        // The popup previews a choice itself.
        theme->onSelectFrontSkin = [](int) {};
        theme->onSelectBackSkin = [](int) {};
        theme->onSelectBgSkin = [](int) {};
        theme->onSelectAnimation = [](int) {};
        theme->onConfirm = [popup = engine::Ref<UI::ThemePopupUI>(theme)] {
            // A confirmation that arrives after the popup is gone commits nothing.
            if (const UI::ThemePopupUI* shown = popup.get()) ConfirmTheme(*shown);
        };
        theme->onCancel = [] {
            // Cancel and close both leave the stored selection alone; the only difference is that
            // cancel is reported.
            SendSelectMenu("theme_cancel");
            RefreshPageAndBackground();
            ClosePopup(PopupUIType::Theme);
        };
        theme->onClose = [] {
            RefreshPageAndBackground();
            ClosePopup(PopupUIType::Theme);
        };
    }
    Open(PopupUIType::Theme);
}

void GamePlayState::OnGames() {
    if (InResult()) return;
    SendSelectMenu("games");
    if (auto* games = PopupOf<UI::GamesPopupUI>(PopupUIType::Games)) {
        games->onNewGame = [] {
            SendSelectMenu("games_new");
            // The mode is set before NewGame so that the new deal starts in it. This also takes
            // the player out of a daily challenge.
            if (auto* spider = Rule::Spider::GameRule_Spider::instance())
                spider->ChangeModeTyoe(Info::Game::GameModeType::Normal);
            if (auto* rules = Rule::GameRuleManager::instance()) rules->NewGame();
            if (UI::PopupUIManager* popups = Popups()) popups->RefreshPopupUI(PopupUIType::Games);
            ClosePopup(PopupUIType::Games);
        };
        games->onRetry = [] {
            // With nothing to undo the deal is still as it began, so retry just closes the popup.
            // Otherwise the question goes up and the popup closes without waiting for the answer.
            if (IsUndoable()) {
                Question::AskWithKey("KEY_CODE_SELECT_RETRY_MESSAGE", [] {
                    SendSelectMenu("games_retry");
                    if (auto* rules = Rule::GameRuleManager::instance()) rules->RetryGame();
                });
            }
            if (UI::PopupUIManager* popups = Popups()) popups->RefreshPopupUI(PopupUIType::Games);
            ClosePopup(PopupUIType::Games);
        };
        games->onDailyChallenge = [this] {
            // The daily popup opens before the Games popup closes; the statistics, help and
            // other-games entries follow the same order.
            OpenDailyChallengePopup();
            ClosePopup(PopupUIType::Games);
        };
        games->onStatistics = [] {
            SendSelectMenu("games_stat");
            OpenStatistics();
            ClosePopup(PopupUIType::Games);
        };
        games->onHowToPlay = [] {
            SendSelectMenu("howto");
            OpenHelp();
            ClosePopup(PopupUIType::Games);
        };
        games->onOtherGames = [this] {
            SendSelectMenu("games_other");
            // Goes through the button handler, so the result check is made again at the moment of
            // the tap.
            OnOtherGame();
            ClosePopup(PopupUIType::Games);
        };
        games->onClose = [] { ClosePopup(PopupUIType::Games); };
    }
    Open(PopupUIType::Games);
    Base::Trace::Write("GamePlay games shown");
}

void GamePlayState::OnHint() {
    if (InResult()) return;
    Info::Game::GamePlayInfo* play = CurrentPlay();
    const auto* spider = Rule::Spider::GameRule_Spider::instance();
    // A hint is given only while the rule waits for input. Pressed during a move or a deal, the
    // button does nothing and costs no credit.
    if (!play || !spider || !spider->IsCurrentState(Rule::Spider::RuleStateType::WaitInput)) return;
    Info::User::AvatarInfo* profile = Profile();
    if (profile && profile->HintCountAD() != 0) {
        // The credit is taken before the search, so a press that ends in the toast costs one too.
        // With 1 credit left, this press leaves 0 and the next one offers the video.
        profile->SetHintCountAD(profile->HintCountAD() - 1);
        RefreshGamePage();
        const auto* hinter = Rule::CardAttachHinterManager::instance();
        const std::vector<Rule::HintResult> hints = hinter ? hinter->FindHintList() : std::vector<Rule::HintResult>{};
        const auto* groups = Object::SlotGroupManager::instance();
        const Object::SlotGroup* deck = groups ? groups->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Deck) : nullptr;
        // The popup also opens with an empty list while the deck still has cards, since a deal is
        // then possible. The toast is left for the case where neither a move nor a deal remains.
        if (!hints.empty() || (deck && !deck->IsAllEmptySlot())) {
            if (auto* popup = PopupOf<UI::HintPopupUI>(PopupUIType::Hint))
                popup->onClose = [] { ClosePopup(PopupUIType::Hint); };
            Open(PopupUIType::Hint, Base::Params("hint_list", hints));
        } else if (auto* toast = Base::UI::ToastPopupUI::instance()) {
            const engine::Localization* localization = engine::Localization::Current();
            toast->Show(localization ? localization->Text("KEY_CODE_NOT_FOUND_HINT") : "KEY_CODE_NOT_FOUND_HINT");
        }
        play->HintCountUp();
        SendItem("game_item", "hint", "play");
        return;
    }
    // In the editor the credits are granted at once, without the question or a video.
    if (Base::ProgramSettings::Current().dev.editor) {
        GetHintCount();
        return;
    }
    // The question and the video both end later, so the callbacks hold a reference to the state
    // and grant nothing if it is gone by then.
    Question::AskWithKey("KEY_AD_HINT", [state = engine::Ref<GamePlayState>(this)] {
        Base::RewardedAdPlatform* ad = Halvane::Common::GameManager::AD();
        if (!ad) {
            engine::Log::Warn("game", "no rewarded-video layer; no hints are granted");
            return;
        }
        ad->ShowRewardVideo([state] {
            if (GamePlayState* self = state.get()) self->GetHintCount();
        });
    });
}

void GamePlayState::GetHintCount() {
    Base::Trace::Write("hint credits +5");
    // Adds to the balance and does not replace it: 0 becomes 5, and 2 would become 7. OnGameEnd
    // later sets whatever is left to 0.
    if (Info::User::AvatarInfo* profile = Profile()) profile->SetHintCountAD(profile->HintCountAD() + kRewardHintCount);
    // Saved straight after the grant, so the earned credits do not depend on a later save.
    SaveGame();
    RefreshGamePage();
}

void GamePlayState::OnUndo() {
    if (InResult()) return;
    Info::Game::GamePlayInfo* play = CurrentPlay();
    Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
    // UndoGame comes last in the chain, so it runs only once the other conditions hold. If it
    // refuses, the undo is neither counted nor reported.
    if (!play || !IsUndoable() || !rules || !rules->UndoGame()) return;
    play->UndoCountUp();
    SendItem("game_item", "undo", "play");
}

void GamePlayState::OnAutoPlay() {
    if (InResult()) return;
    if (auto* rules = Rule::GameRuleManager::instance()) rules->AutoClear();
}

void GamePlayState::OnHelp() {
    if (InResult()) return;
    OpenHelp();
}

void GamePlayState::OnOtherGame() {
    if (InResult()) return;
    OpenOtherGames();
}

// Unlike the button handlers this makes no result check of its own; in the Games popup it is
// reached through OnGames, which does.
void GamePlayState::OpenDailyChallengePopup() {
    SendSelectMenu("games_daily");
    if (auto* daily = PopupOf<UI::DailyChallengePopupUI>(PopupUIType::DailyChallenge)) {
        daily->onNotMovePrevMonth = [] {};
        daily->onNotMoveNextMonth = [] {};
        daily->onCollection = [] {
            SendSelectMenu("games_daily_collection");
            // The collection opens over the daily popup, which stays open and is there again when
            // the collection closes.
            if (auto* collection = PopupOf<UI::CollectionPopupUI>(PopupUIType::Collection)) {
                collection->onClose = [] { ClosePopup(PopupUIType::Collection); };
            }
            Open(PopupUIType::Collection);
        };
        daily->onPlay = [](const Info::DateTime& day) {
            auto* days = Info::UserInfo<Info::User::DailyChallengeInfoManager>::instance();
            if (!days) return;
            // A day that cannot be played only brings up the warning. The popup stays open so
            // another day can be chosen, and the current deal is untouched.
            if (days->IsInvalidDay(day)) {
                Question::Warn("KEY_CODE_NOT_MOVE_PREV_MONTH");
                return;
            }
            // The day and then the mode are set before NewGame, because the new deal has to start
            // from both. Dealing first would start a game under the previous choice.
            days->SelectDailyChallengeDayinfo(day);
            if (auto* spider = Rule::Spider::GameRule_Spider::instance())
                spider->ChangeModeTyoe(Info::Game::GameModeType::DailyChallenge);
            if (auto* rules = Rule::GameRuleManager::instance()) rules->NewGame();
            ClosePopup(PopupUIType::DailyChallenge);
        };
        daily->onClose = [] { ClosePopup(PopupUIType::DailyChallenge); };
    }
    Open(PopupUIType::DailyChallenge);
}

}  // namespace Client::Scene::Game::FSM
