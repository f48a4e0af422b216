/*
 * Plays the win sequence as one routine that awaits its steps in turn and then asks the play
 * machine for Ready. The steps look the finished deal up by result_uid_, so that value must be set
 * before the crown step reads it; leaving the state destroys the results and resets it to 0. A
 * popup or record that is missing makes its step end early, and the sequence goes on. Popups that
 * close themselves share one wait with a time limit, while the result popup waits for the player
 * without one.
 */
#include "scenes/game/fsm/play/result_state.h"

#include <string>

#include "core/base/game_sound_manager.h"
#include "core/base/program_settings.h"
#include "core/base/trace.h"
#include "core/data/card_animation_data_manager.h"
#include "engine/base/log.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "records/theme_info_managers.h"
#include "rule/game_rule_manager.h"
#include "scenes/game/bounded_wait.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/fsm/play/play_state.h"
#include "scenes/game/store_review.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/card_win_path.h"
#include "table/records/game_result.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"
#include "ui/daily_result_popup_ui.h"
#include "ui/game_page_ui.h"
#include "ui/game_result_popup_ui.h"
#include "ui/timed_popup_ui.h"
#include "ui/ui_manager.h"

namespace Client::Scene::Game::FSM::Play {

namespace {
using UI::PopupUIType;

// Looked up at each use, so callbacks and resumed routines hold no old pointer.
UI::PopupUIManager* Popups() { return UI::PopupUIManager::instance(); }

void PlaySound(const char* key) {
    Base::Trace::Write(std::string("sound ") + key);
    if (auto* sound = Base::GameSoundManager::instance()) sound->PlayFXSound(key);
}

const Object::GameResult* FindResult(int32_t uid) {
    const Object::GameResultManager* results = Object::GameResultManager::instance();
    return results ? results->GetGameResultByUniqueID(uid) : nullptr;
}

UI::GamePageUI* Page() {
    const GamePlayState* game_play = GamePlayState::instance();
    return game_play ? game_play->gamePage() : nullptr;
}

void SetBackKeyDisabled(bool disabled) {
    if (GamePlayState* game_play = GamePlayState::instance()) game_play->SetIsDiableBackkey(disabled);
}
}  // namespace

// Integer division: 104 cards in bundles of 10 give 10 waves, and the last 4 cards belong to none.
// A negative bundle size gives 0 as well.
int ResultState::WaveCount(int card_count, int bundle_count) {
    return bundle_count > 0 ? card_count / bundle_count : 0;
}

void ResultState::StateEnter() {
    Base::Trace::Write("Play enter Result");
    // Stays off until the result popup is due or the state is left, whichever comes first.
    SetBackKeyDisabled(true);
    StartRoutine(DoShowGameResult());
}

void ResultState::StateLeave() {
    Base::Trace::Write("Play leave Result");
    // Left before the result popup: the back key the sequence switched off comes back.
    SetBackKeyDisabled(false);
    RemoveReverseIndexHook();
    // Results must live until here, because the steps look theirs up by uid as late as the result
    // popup.
    if (Object::GameResultManager* results = Object::GameResultManager::instance()) results->DestroyGameResultAll();
    result_uid_ = 0;
}

// The order matters at the end: the result popup's confirm asks for the new deal, and the switch
// to Ready follows only after that popup and the review step are over.
engine::Routine ResultState::DoShowGameResult() {
    co_await DoWaitStopCard();
    co_await DoShowAllClearPopup();
    co_await DoShowCardMoves();
    co_await DoShowGainCrownPopup();
    co_await DoShowGainTropyPopup();
    co_await DoShowGameResultPopup();
    co_await DoReview();
    Base::Trace::Write("Result sequence done");
    if (PlayFSM* play = PlayFSM::instance()) play->SetNextState(FSMType::Ready);
}

engine::Routine ResultState::DoWaitStopCard() {
    // The manager is asked for anew each frame, as the loop spans many; if it goes away the wait
    // simply ends. There is no time limit here.
    while (Object::CardManager::instance() && !Object::CardManager::instance()->IsAllStateType(Object::CardStateType::Idle))
        co_await engine::NextFrame();
}

namespace {
// The close event of a popup that ends on its own: a timed popup or the daily result.
std::function<void()>* CloseEventOf(UI::PopupUI* popup) {
    if (auto* timed = dynamic_cast<UI::TimedPopupUI*>(popup)) return &timed->onClose;
    if (auto* daily = dynamic_cast<UI::DailyResultPopupUI*>(popup)) return &daily->onClose;
    // A null popup ends up here too, since dynamic_cast of null gives null.
    return nullptr;
}
}  // namespace

// Ties the popup's close event to a flag, opens the popup and polls the flag once a frame. The
// close handler and the timeout both clear the flag before closing the popup, so only one of them
// does the closing, even if closing raises the event again. The handler stays on the popup
// afterwards, which is why the flag is shared and not a local.
engine::Routine ResultState::WaitSelfClosingPopup(PopupUIType type, const char* name, const char* sound_key,
                                                  Base::Params params) {
    UI::PopupUIManager* popups = Popups();
    std::function<void()>* on_close = popups ? CloseEventOf(popups->GetPopupUIByType(type)) : nullptr;
    // A missing popup and one without a known close event are treated alike: skipped before any
    // sound, because nothing could end the wait early.
    if (!on_close) {
        engine::Log::Error("game", "result sequence: popup " + std::to_string(static_cast<int>(type)) + " missing; skipped");
        co_return;
    }
    PlaySound(sound_key);
    // This opening's own flag: a close raised for an earlier opening clears nothing here.
    auto waiting = std::make_shared<bool>(true);
    const std::string trace = std::string("Result ") + name;
    *on_close = [waiting, type, trace] {
        if (!*waiting) return;
        *waiting = false;
        Base::Trace::Write(trace + " closed");
        if (UI::PopupUIManager* manager = Popups()) manager->ClosePopupUI(type);
    };
    // Opened only after the handler is in place, so a close raised during opening is caught.
    popups->OpenPopupUI(type, std::move(params));
    Base::Trace::Write(trace + " shown");
    // Opened at 50.0, a popup that stays open is closed here at about 60.0.
    const double started = UnscaledNow();
    while (*waiting && !Expired(started, kPopupWaitSeconds)) co_await engine::NextFrame();
    // A flag still set means the time ran out, not that the popup closed.
    if (*waiting) {
        *waiting = false;
        Base::Trace::Write(trace + " closed");
        engine::Log::Warn("game", "result sequence: popup " + std::to_string(static_cast<int>(type)) +
                                      " did not close in time; closed and the sequence goes on");
        if (UI::PopupUIManager* manager = Popups()) manager->ClosePopupUI(type);
    }
    // The pause follows a timeout as well as a normal close, and keeps one popup apart from the
    // next step.
    co_await engine::WaitSeconds(kPopupPauseSeconds);
}

engine::Routine ResultState::DoShowAllClearPopup() {
    co_await WaitSelfClosingPopup(PopupUIType::AllClear, "all-clear", "KEY_RESULT_ALL_CLEAR_KLONDIKE", Base::Params::empty());
}

// The flight needs both a selected animation and the card manager; without either the fades still
// run, so the table is cleared from view in every case.
engine::Routine ResultState::DoShowCardMoves() {
    const auto* animations = Info::UserInfo<Info::User::CardAnimationInfoManager>::instance();
    const Info::User::CardAnimationInfo* animation = animations ? animations->selectedCardAnimationInfo() : nullptr;
    Object::CardManager* cards = Object::CardManager::instance();
    if (animation && cards) {
        const auto* rows = Data::DefinitionData<Data::Definition::CardAnimationDataManager>::instance();
        const auto* row = rows ? rows->GetCardAnimationDataByCardAnimationID(animation->cardAnimationID()) : nullptr;
        // Without a row no path is set, but the cards are still sent off.
        if (row) cards->SetWinPath(Object::CardWinPath::Load(*row));
        const int bundle = animation->bundleCount();
        const int waves = WaveCount(cards->GetCountOfCard(), bundle);
        Base::Trace::Write("Result flight " + std::to_string(waves) + " waves");
        for (int w = 0; w < waves; ++w) {
            for (int j = 0; j < bundle; ++j) {
                Object::CardManager* now = Object::CardManager::instance();
                // Waves take consecutive runs of indexes: with a bundle of 8, wave 2 and j 3 give
                // card 19. An index without a card is skipped and the wave keeps its timing.
                Object::Card* card = now ? now->GetCardByIndex(j + w * bundle) : nullptr;
                if (!card) continue;
                card->SetDisable(false);
                card->MovePath();
            }
            // The delay follows the last wave too, so the fades start one delay after it.
            co_await engine::WaitSeconds(animation->aniDelay());
        }
    }
    // Each fade step starts its fades and waits one frame, not for their end, so the three steps
    // overlap on screen. The finish time below is what leaves room for them.
    co_await DoFadeSlot();
    co_await DoFadeSlotGroup();
    co_await DoFadeUI();
    co_await engine::WaitSeconds(animation ? animation->finishTime() : 0.f);
}

engine::Routine ResultState::DoFadeSlot() {
    if (Object::SlotManager* slots = Object::SlotManager::instance()) {
        for (int i = 0; i < slots->GetCountOfSlot(); ++i) {
            // Started in one go within the same frame; an empty index is passed over.
            if (Object::Slot* slot = slots->GetSlotByIndex(i)) slot->PlayFadeOut();
        }
    }
    co_await engine::NextFrame();
}

engine::Routine ResultState::DoFadeSlotGroup() {
    if (Object::SlotGroupManager* groups = Object::SlotGroupManager::instance()) {
        for (int i = 0; i < groups->GetCountOfSlotGroup(); ++i) {
            if (Object::SlotGroup* group = groups->GetSlotGroupByIndex(i)) group->PlayFadeOut();
        }
    }
    co_await engine::NextFrame();
}

engine::Routine ResultState::DoFadeUI() {
    if (UI::GamePageUI* page = Page()) {
        page->PlayFadeOutTopBarUI();
        page->HideMenu();
    }
    co_await engine::NextFrame();
}

engine::Routine ResultState::DoShowGainCrownPopup() {
    const Object::GameResult* result = FindResult(result_uid_);
    // An unknown result, another mode or a result not flagged as a new play ends the step with no
    // sound and no pause.
    if (!result || result->gameModeType() != Info::Game::GameModeType::DailyChallenge || !result->isNewPlayGame()) co_return;
    co_await WaitSelfClosingPopup(PopupUIType::DailyResult, "daily result", "KEY_RESULT_SHOW_CROWN_KLONDIKE",
                                  Base::Params("CLEAR_DAY_TIME", result->clearDayTime()));
}

engine::Routine ResultState::DoShowGainTropyPopup() {
    const Object::GameResult* result = FindResult(result_uid_);
    // The mode is not tested here; a result without a trophy carries None and is skipped.
    if (!result || result->gainTrophy() == Info::User::DailyChallengeTrophyType::None) co_return;
    co_await WaitSelfClosingPopup(PopupUIType::GainTrophy, "trophy", "KEY_RESULT_GAIN_TROPY_KLONDIKE",
                                  Base::Params("TROPHY_TYPE", result->gainTrophy()));
}

// Waits for the player's choice, confirm or close. Both handlers share one flag, so once either
// has cleared it, later events do nothing.
engine::Routine ResultState::DoShowGameResultPopup() {
    PlaySound("KEY_RESULT_START");
    UI::PopupUIManager* popups = Popups();
    auto* popup = popups ? dynamic_cast<UI::GameResultPopupUI*>(popups->GetPopupUIByType(PopupUIType::Result)) : nullptr;
    // Switched on before the popup is tested, so the key also works again when there is no popup.
    SetBackKeyDisabled(false);
    if (!popup) {
        engine::Log::Error("game", "result sequence: no result popup; the next deal is not asked for");
        co_return;
    }
    const Object::GameResult* result = FindResult(result_uid_);
    // Copied out as a plain bool, so the handlers do not depend on the result object still
    // existing.
    const bool daily = result && result->gameModeType() == Info::Game::GameModeType::DailyChallenge;
    auto waiting = std::make_shared<bool>(true);
    // Moves the daily selection one day on from the day now selected; for other modes it does
    // nothing.
    auto next_day = [daily] {
        if (!daily) return;
        if (auto* days = Info::UserInfo<Info::User::DailyChallengeInfoManager>::instance())
            days->SelectDailyChallengeNextDayInfo(days->selectedDayTime());
    };
    popups->OpenPopupUI(PopupUIType::Result, Base::Params("result_uid", result_uid_));
    Base::Trace::Write("Result popup shown");
    popup->onConfirm = [waiting, next_day] {
        if (!*waiting) return;
        Base::Trace::Write("Result confirm");
        // Comes before NewGame, so the selection has already moved on when the new deal is asked
        // for.
        next_day();
        if (Rule::GameRuleManager* rules = Rule::GameRuleManager::instance()) rules->NewGame();
        if (UI::PopupUIManager* manager = Popups()) manager->ClosePopupUI(PopupUIType::Result);
        *waiting = false;
    };
    // Closing also moves a daily selection on but asks for no new deal, which leaves the next step
    // to Ready.
    popup->onClose = [waiting, next_day] {
        if (!*waiting) return;
        Base::Trace::Write("Result close");
        *waiting = false;
        next_day();
        if (UI::PopupUIManager* manager = Popups()) manager->ClosePopupUI(PopupUIType::Result);
    };
    while (*waiting) co_await engine::NextFrame();
}

// Ends at once without a reviewable profile. On iOS the request is made and not awaited, on
// Android the answer is awaited up to StoreReview::kWaitSeconds, and on other platforms nothing
// happens.
engine::Routine ResultState::DoReview() {
    const auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance();
    const Info::User::AvatarInfo* profile = avatars ? avatars->selectedAvatarInfo() : nullptr;
    if (!profile || !profile->isReviewable()) co_return;
    const engine::PlatformProfile& platform = Base::ProgramSettings::Current().platform;
    if (platform.IsIOS()) {
        StoreReview::IOSReview();
    } else if (platform.IsAndroid()) {
        // Shared, because the answer may come after the wait has run out.
        auto waiting = std::make_shared<bool>(true);
        StoreReview::AOSReview([waiting] { *waiting = false; });
        const double started = UnscaledNow();
        while (*waiting && !Expired(started, StoreReview::kWaitSeconds)) co_await engine::NextFrame();
    }
}

}  // namespace Client::Scene::Game::FSM::Play
