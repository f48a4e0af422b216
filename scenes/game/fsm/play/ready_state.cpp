/*
 * Sets up the table for a deal and decides when play may begin. Entering reads the saved record,
 * initialises the table and rule managers, then goes straight to Play, into the pre-deal routine,
 * or out to the games menu to wait for the rule manager's ready event. The last two ways meet in
 * StartPreDeal, whose routine raises nextable_ when it is done; the next frame tick sees that flag
 * and asks for Play. Leaving removes the event handler and clears the flags, so each visit starts
 * afresh.
 */
#include "scenes/game/fsm/play/ready_state.h"

#include <string>

#include "core/base/program_settings.h"
#include "core/base/trace.h"
#include "core/info/save_slot_manager.h"
#include "engine/base/log.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/card_action_system.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_drag_controller.h"
#include "rule/card_link_checker_manager.h"
#include "rule/card_picker.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"
#include "rule/slot_picker.h"
#include "scenes/game/bounded_wait.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "table/card_manager.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_result.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"
#include "ui/game_page_ui.h"

namespace Client::Scene::Game::FSM::Play {

namespace {
template <class T>
void InitOne(T* registry) {
    if (registry) registry->Init();
}
}  // namespace

void ReadyState::StateEnter() {
    Base::Trace::Write("Play enter Ready");
    // Comes before the branches below, since the isCreated() test there depends on what was
    // loaded.
    LoadSavedGame();
    InitTable();
    const auto* games = Info::GameInfoManager::instance();
    const auto* statistics = Info::UserInfo<Info::User::GameStatisticsInfoManager>::instance();
    Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
    // Without a statistics manager the deal begins as on a first play, with no ad and no menu.
    if ((games && games->isCreated()) || !statistics || statistics->isFirstPlay()) {
        if (PlayFSM* play = PlayFSM::instance()) play->SetNextState(FSMType::Play);
        return;
    }
    if (rules && rules->isGameReady()) {
        StartPreDeal();
        return;
    }
    if (rules) {
        // Reached only when the rule manager is not ready yet; subscribed_ lets StateLeave remove
        // just what was added here.
        rules->onGameReady.Add(this, &ReadyState::OnGameReady);
        subscribed_ = true;
    }
    HidePageUI();
    if (GamePlayState* game_play = GamePlayState::instance()) game_play->OnGames();
}

void ReadyState::StateLeave() {
    Base::Trace::Write("Play leave Ready");
    if (subscribed_) {
        if (Rule::GameRuleManager* rules = Rule::GameRuleManager::instance()) rules->onGameReady.Remove(this, &ReadyState::OnGameReady);
        subscribed_ = false;
    }
    // If nextable_ stayed true, the next visit would ask for Play on its first tick and
    // StartPreDeal would refuse to run.
    nextable_ = false;
    pre_deal_running_ = false;
}

void ReadyState::StateMoveFrame() {
    if (!nextable_) return;
    if (PlayFSM* play = PlayFSM::instance()) play->SetNextState(FSMType::Play);
}

void ReadyState::OnGameReady() {
    Base::Trace::Write("Ready OnGameReady");
    StartPreDeal();
}

void ReadyState::HidePageUI() {
    const GamePlayState* game_play = GamePlayState::instance();
    if (UI::GamePageUI* page = game_play ? game_play->gamePage() : nullptr) page->PlayFadeOutTopBarUI();
}

// Leaves a game already in memory alone; otherwise tries the selected slot's text, where a missing
// slot counts as empty text.
void ReadyState::LoadSavedGame() {
    Info::GameInfoManager* games = Info::GameInfoManager::instance();
    if (!games || games->isCreated()) return;
    const Info::SaveSlotManager* slots = Info::SaveSlotManager::instance();
    const Info::SaveSlot* slot = slots ? slots->selectedSaveSlot() : nullptr;
    const std::string text = slot ? slot->gameInfoText() : std::string();
    // The load is tried first, even on empty text. A failure on empty text only means that nothing
    // was saved; a failure on other text goes on to be kept aside and logged.
    if (games->LoadFromJsonText(text) || text.empty()) return;
    Info::SaveSlotManager::KeepUnreadable(".game", text);
    engine::Log::Error("game", "the saved game cannot be read; it is kept aside and a new deal begins");
}

void ReadyState::InitTable() {
    InitOne(Object::CardManager::instance());
    InitOne(Object::SlotManager::instance());
    InitOne(Object::SlotGroupManager::instance());
    InitOne(Object::GameResultManager::instance());
    InitOne(Rule::CardPicker::instance());
    InitOne(Rule::SlotPicker::instance());
    InitOne(Rule::CardDragController::instance());
    InitOne(Rule::CardActionSystem::instance());
    InitOne(Rule::CardLinkCheckerManager::instance());
    InitOne(Rule::CardAttachCheckerManager::instance());
    InitOne(Rule::CardAttachHinterManager::instance());
    InitOne(Rule::CardAutoMoveCheckerManager::instance());
}

void ReadyState::StartPreDeal() {
    // One pre-deal routine per visit.
    if (pre_deal_running_ || nextable_) return;
    // Set before the start, because the routine clears it; with dev.editor on there is no ad to
    // wait for, and a later set could undo that clear.
    pre_deal_running_ = true;
    StartRoutine(DoPrevNextState());
}

engine::Routine ReadyState::DoPrevNextState() {
    if (!Base::ProgramSettings::Current().dev.editor) co_await DoShowInterstitialAd();
    pre_deal_running_ = false;
    nextable_ = true;
    Base::Trace::Write("Ready nextable");
}

engine::Routine ReadyState::DoShowInterstitialAd() {
    // Shared with the callback, which may still run after this routine has ended.
    auto waiting = std::make_shared<bool>(true);
    Rule::LogicAgent* agent = Rule::LogicAgent::instance();
    if (agent) {
        Base::Trace::Write("Ready interstitial asked");
        agent->ShowInterstitialAd(Info::User::AdvViewType::NewGame, "log", [waiting] {
            if (!*waiting) return;
            *waiting = false;
            Base::Trace::Write("Ready interstitial answered");
        });
    } else {
        *waiting = false;
    }
    // With a start at 100.0 and kAdWaitSeconds at 15.0, the wait gives up at about 115.0.
    const double started = UnscaledNow();
    while (*waiting && !Expired(started, kAdWaitSeconds)) co_await engine::NextFrame();
    // Still true here means that time ran out; clearing it makes the callback ignore a late
    // answer.
    if (*waiting) {
        *waiting = false;
        engine::Log::Warn("game", "the pre-deal ad did not answer in time; the deal begins");
    }
    co_await engine::NextFrame();
}

}  // namespace Client::Scene::Game::FSM::Play
