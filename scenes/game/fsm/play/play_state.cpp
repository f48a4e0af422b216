/*
 * Runs one deal from its start to the booking of its end. Entering hooks this state to the rule
 * manager and starts the game; while it runs, the frame update counts idle time towards an
 * automatic hint. When the rules report the end, the statistics, daily challenge and level records
 * are updated from the current play, the play is then discarded and the game saved, and the
 * machine moves to the result or back to ready. The order matters, because all booking reads the
 * play info that the discard ends.
 */
#include "scenes/game/fsm/play/play_state.h"

#include <string>

#include "core/base/extend_method.h"
#include "core/base/trace.h"
#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "core/info/save_slot_manager.h"
#include "engine/input.h"
#include "engine/world.h"
#include "records/game_manager.h"
#include "scenes/game/game_save.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/card_link_checker_manager.h"
#include "rule/game_rule_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/fsm/play/result_state.h"
#include "scenes/game/game_services_report.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"
#include "table/records/game_result.h"
#include "table/slot_manager.h"
#include "ui/game_page_ui.h"

namespace Client::Scene::Game::FSM::Play {

namespace {
using Info::Game::GameModeType;
using Info::Game::GamePlayInfo;
using Info::User::DailyChallengeTrophyType;
using Info::User::GameStatisticsInfo;

// Links the slot manager's notice to the card link checker. It needs both managers and has to be
// paired with RemoveReverseIndexHook, or entering again would add the link a second time.
void AddReverseIndexHook() {
    auto* slots = Object::SlotManager::instance();
    auto* links = Rule::CardLinkCheckerManager::instance();
    if (slots && links) slots->onDisableReverseIndex.Add(links, &Rule::CardLinkCheckerManager::GetReverseIndexOfLinkedCard);
}

// Null when there is no play manager or no deal in progress; OnGameEnd then books nothing and goes
// to ready.
GamePlayInfo* CurrentPlay() {
    auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    return plays ? plays->currGamePlayInfo() : nullptr;
}

UI::GamePageUI* Page() {
    const GamePlayState* game_play = GamePlayState::instance();
    return game_play ? game_play->gamePage() : nullptr;
}
}  // namespace

// Names the same object and method as the adding side, since that pair identifies the link to
// remove. It sits outside the unnamed namespace, so other files can call it too.
void RemoveReverseIndexHook() {
    auto* slots = Object::SlotManager::instance();
    auto* links = Rule::CardLinkCheckerManager::instance();
    if (slots && links) slots->onDisableReverseIndex.Remove(links, &Rule::CardLinkCheckerManager::GetReverseIndexOfLinkedCard);
}

// A deal of unknown mode still counts as daily if it carries a day. Unknown with a day set gives
// true, unknown with MinValue gives false, and any other mode gives false even with a day.
bool PlayState::IsDailyChallenge(const GamePlayInfo& play_info) {
    if (play_info.gameModeType() == GameModeType::DailyChallenge) return true;
    return play_info.gameModeType() == GameModeType::Unknown && play_info.playDayTime() != Info::DateTime::MinValue();
}

void PlayState::StateEnter() {
    Base::Trace::Write("Play enter Play");
    AddReverseIndexHook();
    if (Rule::GameRuleManager* rules = Rule::GameRuleManager::instance()) {
        // Both handlers are added before StartGame, so a notice raised from inside that call
        // already reaches this state.
        rules->onGameStart.Add(this, &PlayState::OnGameStart);
        rules->onGameEnd.Add(this, &PlayState::OnGameEnd);
        rules->StartGame();
    }
}

void PlayState::StateLeave() {
    Base::Trace::Write("Play leave Play");
    if (Rule::GameRuleManager* rules = Rule::GameRuleManager::instance()) {
        rules->onGameStart.Remove(this, &PlayState::OnGameStart);
        rules->onGameEnd.Remove(this, &PlayState::OnGameEnd);
    }
    RemoveReverseIndexHook();
}

void PlayState::StateMoveFrame() {
    const auto* klondike = Info::GameOptionInfo<Info::KlondikeOptionInfo>::instance();
    const Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
    // With the option off or outside play time the timer stands still; idle time is neither
    // counted nor reset.
    if (!klondike || !klondike->isAutoHint() || !rules || !rules->isPlayTime()) return;
    const engine::Input* input = engine::Input::Current();
    // A press counts as activity: the idle time begins again, and no hint can appear in this
    // frame.
    if (input && input->pointerWentDown()) {
        hint_timer_.Restart();
        return;
    }
    // The stopped check comes first, so a stopped timer is not advanced.
    if (!hint_timer_.isStoped() && hint_timer_.MoveFrame()) ShowAutoHint();
}

void PlayState::OnGameStart() {
    Base::Trace::Write("Play OnGameStart");
    hint_timer_.Init(kAutoHintSeconds);
    if (UI::GamePageUI* page = Page()) page->PlayFadeInTopBarUI();
}

// Play time and play count are booked for wins and losses alike; the clear records, the service
// report and the result screen are for wins only.
void PlayState::OnGameEnd(bool clear) {
    Base::Trace::Write(std::string("Play OnGameEnd ") + (clear ? "clear" : "lost"));
    // Ready is the fallback for a loss and also for a win without play info, as there would be no
    // result to show.
    FSMType next = FSMType::Ready;
    if (GamePlayInfo* play_info = CurrentPlay()) {
        auto* manager = Info::UserInfo<Info::User::GameStatisticsInfoManager>::instance();
        GameStatisticsInfo* statistics =
            manager ? manager->GetGameStatisticsInfoByStatisticsType(ExtendMethod::ToStatisticsType(play_info->selectSuitType()))
                    : nullptr;
        if (statistics) {
            statistics->UpdatePlayTime(play_info->playTime());
            statistics->PlayCountUp();
        }
        if (clear) {
            // Copied before the booking, so the reported score does not depend on what
            // ProcessClear does with the play info.
            const int score = play_info->score();
            ProcessClear(*play_info, statistics);
            // Runs after PlayCountUp and ClearCountUp, so the reported counts include this deal.
            if (statistics) CheckGPGS(*statistics, score);
            next = FSMType::Result;
        }
        if (Info::SaveSlotManager* slots = Info::SaveSlotManager::instance()) {
            if (Info::SaveSlot* slot = slots->selectedSaveSlot()) slot->SetGameInfoText("");
        }
        // Comes after the last use of play_info, which points into the data being discarded.
        if (Info::GameInfoManager* games = Info::GameInfoManager::instance()) games->DestoryGame();
        // The booking is saved at once, so a kill before the next save point loses nothing and
        // the finished deal never resumes.
        SaveGame();
    }
    if (PlayFSM* play = PlayFSM::instance()) play->SetNextState(next);
}

// Books a win in the statistics, the daily challenge and the level records, then copies the
// outcome into a new result for the result state. The three record flags stay false when there are
// no statistics.
void PlayState::ProcessClear(GamePlayInfo& play_info, GameStatisticsInfo* statistics) {
    bool new_score = false;
    bool new_time = false;
    bool new_move = false;
    if (statistics) {
        statistics->ClearCountUp();
        new_score = statistics->UpdateBestScore(play_info.score());
        new_time = statistics->UpdateBestClearTime(play_info.playTime());
        new_move = statistics->UpdateBestClearMove(play_info.moveCount());
    }
    const bool daily = IsDailyChallenge(play_info);
    // The value for a deal that is not daily: marked as a new play, with no trophy.
    std::pair<bool, DailyChallengeTrophyType> day{true, DailyChallengeTrophyType::None};
    if (daily) day = ClearDailtChallengeMode(play_info);
    if (auto* levels = Info::UserInfo<Info::User::SpiderLevelInfoManager>::instance()) {
        if (Info::User::SpiderLevelInfo* level = levels->GetSpiderLevelInfoBySuitType(play_info.selectSuitType())) {
            const Rule::GameRuleManager* rules = Rule::GameRuleManager::instance();
            // Without a rule manager the deal counts as cleared, since this method runs only for a
            // win.
            level->ClearGame(rules ? rules->isClear() : true);
            level->AchieveBestScore(new_score);
        }
    }
    Object::GameResultManager* results = Object::GameResultManager::instance();
    // The records above are already booked at this point; only the result entry is left out.
    if (!results) return;
    Object::GameResult& result = results->CreateGameResult();
    result.SetNewSocre(new_score);
    result.SetNewPlayTime(new_time);
    result.SetNewMoveCount(new_move);
    result.SetScore(play_info.score());
    result.SetPlayTime(play_info.playTime());
    // Read after UpdateBestClearTime, so it already takes this deal into account. Without
    // statistics the deal's own time stands as the best.
    result.SetBestPlayTime(statistics ? statistics->bestClearTime() : play_info.playTime());
    result.SetMoveCount(play_info.moveCount());
    // A deal of unknown mode that was recognised by its day is stored as a daily challenge, so the
    // result carries the mode it was booked under.
    result.SetGameModeType(daily ? GameModeType::DailyChallenge : play_info.gameModeType());
    result.SetNewPlayGame(day.first);
    result.SetClearDayTime(play_info.playDayTime());
    result.SetGainTrophy(day.second);
    // Hands over only the id. It has to be set before OnGameEnd asks for the result state.
    if (ResultState* result_state = ResultState::instance()) result_state->SetResultUID(result.uniqueID());
    Base::Trace::Write("booked win " + std::to_string(result.uniqueID()));
}

void PlayState::CheckGPGS(const GameStatisticsInfo& statistics, int score) {
    GameServicesReport::ReportWin(score, statistics.clearCount(), statistics.playCount());
}

// The first value says whether the deal counts as a new play, the second which trophy it gained.
// The play's day both picks the month record and marks the day within it, so a past day is booked
// under its own date and not today's.
std::pair<bool, DailyChallengeTrophyType> PlayState::ClearDailtChallengeMode(const GamePlayInfo& play_info) {
    auto* daily = Info::UserInfo<Info::User::DailyChallengeInfoManager>::instance();
    if (!daily) return {true, DailyChallengeTrophyType::None};
    return daily->GetDailyChallengeMonthInfoByMonthTime(play_info.playDayTime())->ClearDay(play_info.playDayTime());
}

}  // namespace Client::Scene::Game::FSM::Play
