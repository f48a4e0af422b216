/*
 * Runs the card table from entering game play to leaving it. StateEnter subscribes to the
 * managers, starts the rules and the play machine, then shows the page; StateLeave shuts the
 * machine and the rules down and removes the subscriptions. StateMoveFrame drives the table each
 * frame and reads the back key last. Touches from the page go to the card and slot pickers, and
 * reach them as presses or releases only while the play machine is in Play. Rule events come back
 * through OnGameStart, OnGameEnd and OnRefreshPage.
 */
#include "scenes/game/fsm/game_play_state.h"

#include "core/base/game_sound_manager.h"
#include "core/base/program_settings.h"
#include "core/base/resolution.h"
#include "core/base/trace.h"
#include "core/base/wait_request_ui.h"
#include "engine/input.h"
#include "records/game_manager.h"
#include "scenes/game/game_save.h"
#include "records/avatar_info_manager.h"
#include "rule/card_action_system.h"
#include "rule/card_attach_checker_manager.h"
#include "rule/card_attach_hinter_manager.h"
#include "rule/card_auto_move_checker_manager.h"
#include "rule/card_drag_controller.h"
#include "rule/card_link_checker_manager.h"
#include "rule/card_picker.h"
#include "rule/event_agent.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"
#include "rule/slot_picker.h"
#include "rule/spider/game_rule_spider.h"
#include "scenes/game/exit_ad.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/question.h"
#include "table/card_manager.h"
#include "table/records/game_result.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"
#include "ui/ui_manager.h"

namespace Client::Scene::Game::FSM {

namespace {
using Play::PlayFSM;
using PlayType = Play::FSMType;

UI::PageUIManager* Pages() { return UI::PageUIManager::instance(); }
UI::BackgroundUIManager* Backgrounds() { return UI::BackgroundUIManager::instance(); }
UI::PopupUIManager* Popups() { return UI::PopupUIManager::instance(); }

// A registry that does not exist is skipped, so one absent part does not stop the rest of the
// frame.
template <class T>
void Tick(T* registry) {
    if (registry) registry->MoveFrame();
}
}  // namespace

// The page's button handlers return early on this, so the menus stay shut while the result is
// shown. Without a play machine it is false.
bool GamePlayState::InResult() {
    const PlayFSM* play = PlayFSM::instance();
    return play && play->IsCurrentState(PlayType::Result);
}

bool GamePlayState::IsPlay() {
    const PlayFSM* play = PlayFSM::instance();
    return play && play->IsCurrentState(PlayType::Play);
}

// Null when the page is gone or is not a GamePageUI, so callers test the result.
UI::GamePageUI* GamePlayState::gamePage() const { return dynamic_cast<UI::GamePageUI*>(page_ui_.get()); }

void GamePlayState::StateEnter() {
    Base::Trace::Write("Game enter GamePlay");
    if (auto* manager = Halvane::Common::GameManager::Instance()) manager->CheckAllThemeNotify();
    if (auto* sound = Base::GameSoundManager::instance()) sound->SetBgmClipByKey("KEY_BGM");
    if (auto* resolution = Base::Resolution::instance()) resolution->onChangeOrientation.Add(this, &GamePlayState::OnChangeOrientation);
    if (auto* slots = Object::SlotManager::instance()) {
        // The subscriber is the link checker and not this state, so StateLeave has to remove it
        // with the same pair of object and method.
        if (auto* links = Rule::CardLinkCheckerManager::instance())
            slots->onDisableReverseIndex.Add(links, &Rule::CardLinkCheckerManager::GetReverseIndexOfLinkedCard);
    }
    Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
    if (rules) {
        // Subscribed before Init and ActiveGameRule, so a start or end event raised by either call
        // is heard.
        rules->onGameStart.Add(this, &GamePlayState::OnGameStart);
        rules->onGameEnd.Add(this, &GamePlayState::OnGameEnd);
        rules->Init();
        rules->ActiveGameRule(Data::Definition::GameType::Spider);
    }
    if (auto* spider = Rule::Spider::GameRule_Spider::instance()) {
        spider->SetAllowForceResult(Base::ProgramSettings::Current().dev.allow_force_result);
        spider->onRefreshPage.Add(this, &GamePlayState::OnRefreshPage);
    }
    if (PlayFSM* play = PlayFSM::instance()) {
        play->Init();
        play->SetNextState(PlayType::Ready);
    }
    // The reference serves gamePage and lets OnChangeOrientation tell whether the current page is
    // this one.
    if (auto* pages = Pages()) page_ui_ = pages->ShowPage(UI::PageUIType::Game, this);
    if (auto* backgrounds = Backgrounds()) backgrounds->ShowBackground(UI::BackgroundUIType::Game);
}

void GamePlayState::StateLeave() {
    Base::Trace::Write("Game leave GamePlay");
    // The play machine goes down before the rules, the reverse of StateEnter. The handlers are
    // removed only after UnInit, so events raised while the rules shut down still arrive.
    if (PlayFSM* play = PlayFSM::instance()) play->UnInit();
    Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
    if (rules) rules->UnInit();
    if (rules) {
        rules->onGameStart.Remove(this, &GamePlayState::OnGameStart);
        rules->onGameEnd.Remove(this, &GamePlayState::OnGameEnd);
    }
    if (auto* slots = Object::SlotManager::instance()) {
        if (auto* links = Rule::CardLinkCheckerManager::instance())
            slots->onDisableReverseIndex.Remove(links, &Rule::CardLinkCheckerManager::GetReverseIndexOfLinkedCard);
    }
    if (auto* resolution = Base::Resolution::instance())
        resolution->onChangeOrientation.Remove(this, &GamePlayState::OnChangeOrientation);
    if (auto* spider = Rule::Spider::GameRule_Spider::instance()) spider->onRefreshPage.Remove(this, &GamePlayState::OnRefreshPage);
    page_ui_.Reset();
}

void GamePlayState::StateMoveFrame() {
    if (PlayFSM* play = PlayFSM::instance()) play->MoveFrame();
    Tick(Object::CardManager::instance());
    Tick(Object::SlotManager::instance());
    Tick(Object::SlotGroupManager::instance());
    Tick(Object::GameResultManager::instance());
    Tick(Rule::SlotPicker::instance());
    Tick(Rule::CardPicker::instance());
    Tick(Rule::CardDragController::instance());
    Tick(Rule::CardActionSystem::instance());
    Tick(Rule::CardLinkCheckerManager::instance());
    Tick(Rule::CardAttachCheckerManager::instance());
    Tick(Rule::CardAttachHinterManager::instance());
    Tick(Rule::CardAutoMoveCheckerManager::instance());
    // The ad answers reach the rule's waiting states before the rule ticks.
    Tick(Rule::LogicAgent::instance());
    Tick(Rule::GameRuleManager::instance());
    // Read after the table and the rules have ticked, so the key acts on this frame's state.
    BackKey();
}

void GamePlayState::BackKey() {
    const engine::Input* input = engine::Input::Current();
    // disable_backkey_ drops the press; it is not remembered for later.
    if (!input || !input->backReleased() || disable_backkey_) return;
    Base::Trace::Write("GamePlay back key");
    if (Base::ProgramSettings::Current().platform.IsAndroid()) {
        ExitAd::Request();
    } else {
        // iPhone, and the desktop through the same path.
        ShowExit();
    }
}

// One press peels off one layer: a running wait swallows it, then an open question is cancelled,
// then a popup is told to close. With a question over a popup, the quit question comes on the
// third press, provided each layer has closed.
void GamePlayState::ShowExit() {
    const auto* wait = Base::UI::WaitRequestUI::Instance();
    if (wait && wait->IsShow()) return;
    if (Question::IsShow()) {
        Question::Cancel();
        return;
    }
    UI::PopupUIManager* popups = Popups();
    if (popups && popups->GetCountOfOpenedPopupUI() > 0) {
        popups->SendCloseEvent();
        return;
    }
    Question::AskQuit();
}

void GamePlayState::OnScreenTouchDown() {
    if (!IsPlay()) return;
    if (auto* cards = Rule::CardPicker::instance()) cards->InputTouchDown();
    if (auto* slots = Rule::SlotPicker::instance()) slots->InputTouchDown();
}

// No IsPlay test here: a touch that began in Play must be dropped even if the machine has since
// moved on.
void GamePlayState::OnScreenTouchCancel() {
    if (auto* cards = Rule::CardPicker::instance()) cards->InputTouchCancel();
    if (auto* slots = Rule::SlotPicker::instance()) slots->InputTouchCancel();
}

void GamePlayState::OnScreenTouchUp() {
    Rule::CardPicker* cards = Rule::CardPicker::instance();
    Rule::SlotPicker* slots = Rule::SlotPicker::instance();
    UI::GamePageUI* page = gamePage();
    if (!IsPlay()) {
        if (page) page->TouchBackBoard();
        return;
    }
    // Read before the pickers handle the release, because InputTouchUp may change what is
    // selected. The back board gets the touch only if no card or slot was held.
    const bool nothing_held = (!cards || !cards->selectedCard()) && (!slots || !slots->selectedSlot());
    if (nothing_held && page) page->TouchBackBoard();
    if (cards) cards->InputTouchUp();
    if (slots) slots->InputTouchUp();
}

void GamePlayState::OnGameStart() {
    Base::Trace::Write("GamePlay OnGameStart");
    if (auto* manager = Halvane::Common::GameManager::Instance()) manager->CheckAllThemeNotify();
    if (auto* backgrounds = Backgrounds()) backgrounds->Refresh();
    if (auto* events = Rule::EventAgent::instance()) events->SendFirstPlay();
}

void GamePlayState::OnGameEnd(bool clear) {
    Base::Trace::Write(std::string("GamePlay OnGameEnd ") + (clear ? "clear" : "lost"));
    if (auto* events = Rule::EventAgent::instance()) events->SendFinishTutorialPlay();
    if (auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance()) {
        // Hint credits last for one deal. They are zeroed before SaveGame below, so the save holds
        // the new value.
        if (Info::User::AvatarInfo* profile = avatars->selectedAvatarInfo()) profile->SetHintCountAD(0);
    }
    if (auto* pages = Pages()) pages->Refresh();
    SaveGame();
}

void GamePlayState::OnChangeOrientation(engine::ScreenOrientation orientation) {
    Base::Trace::Write("GamePlay turn");
    // Works from groups to slots to cards, so each level turns after the one that contains it.
    if (auto* groups = Object::SlotGroupManager::instance()) groups->ChangeOrientation(orientation);
    if (auto* slots = Object::SlotManager::instance()) slots->ChangeOrientation(orientation);
    if (auto* cards = Object::CardManager::instance()) cards->ChangeOrientation(orientation);
    if (auto* sound = Base::GameSoundManager::instance()) sound->StopFxSound();
    if (auto* pages = Pages()) {
        // Another page may be current during the turn; only the page this state showed is
        // refreshed here.
        if (auto* page = pages->currPageUI(); page && page == page_ui_.get()) page->Refresh();
    }
}

void GamePlayState::OnRefreshPage() {
    if (auto* pages = Pages()) pages->Refresh();
}

}  // namespace Client::Scene::Game::FSM
