/*
 * Drives the game machine for the sub-scene and answers the screens' questions about the scene.
 * Awake registers this object as the game entry and installs the query callbacks; Init, MoveFrame
 * and UnInit then pass through to the machine, and OnDestroy resets the queries. The callbacks
 * capture nothing and look their managers up at each call, so a query made while a manager is
 * absent gives false or 0.
 */
#include "scenes/game/game_manager.h"

#include "core/base/trace.h"
#include "engine/base/log.h"
#include "scenes/game/fsm_type.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_manager.h"
#include "records/other_game_info_manager.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "table/records/game_result.h"
#include "ui/screen_queries.h"

namespace Client::Scene::Game {

namespace {
GameFSM* Machine(const engine::Ref<GameFSM>& ref) {
    GameFSM* fsm = ref.get();
    // Logged once, since MoveFrame comes through here each frame and would repeat the error.
    if (!fsm) engine::Log::Once("GameManager.machine", engine::LogLevel::Error, "game", "GameManager has no game machine");
    return fsm;
}
}  // namespace

GameManager::GameManager() : game_results_(std::make_unique<Object::GameResultManager>()) {}
// Defined here, where GameResultManager is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    Singleton::Awake();
    GameEntry::Register(*this);
    // What the screens read of the game scene and the records beside it.
    UI::ScreenQueries& queries = UI::ScreenQueries::Current();
    queries.inGamePlay = [] {
        const GameFSM* game = GameFSM::instance();
        return game && game->IsCurrentState(FSMType::GamePlay);
    };
    queries.inPlayReady = [] {
        const FSM::Play::PlayFSM* play = FSM::Play::PlayFSM::instance();
        return play && play->IsCurrentState(FSM::Play::FSMType::Ready);
    };
    queries.devMode = [] {
        const auto* manager = Halvane::Common::GameManager::Instance();
        return manager && manager->DevMode();
    };
    queries.otherGameShowable = [] {
        const auto* list = Info::User::OtherGameInfoManagerImpl::instance();
        return list && list->isShowable();
    };
    queries.notiTheme = [] {
        const auto* manager = Halvane::Common::GameManager::Instance();
        return manager && manager->IsNotiTheme();
    };
    queries.todayDailyCleared = [] {
        auto* days = Info::UserInfo<Info::User::DailyChallengeInfoManager>::instance();
        // The day is looked up by the current date at each call, so the answer changes at
        // midnight; a day without a record counts as not cleared.
        const Info::User::DailyChallengeDayInfo* today =
            days ? days->GetDailyChallengeDayInfoByDayTime(Info::DateTime::Now().Date()) : nullptr;
        return today && today->isClear();
    };
    queries.hintCountAD = [] {
        const auto* avatars = Info::UserInfo<Info::User::AvatarInfoManager>::instance();
        const Info::User::AvatarInfo* profile = avatars ? avatars->selectedAvatarInfo() : nullptr;
        return profile ? profile->HintCountAD() : 0;
    };
}

void GameManager::OnDestroy() {
    // Undone before the base teardown, the reverse of Awake, where the base goes first.
    UI::ScreenQueries::Reset();
    Singleton::OnDestroy();
}

void GameManager::Init() {
    Base::Trace::Write("GameManager.Init");
    if (auto* m = Machine(game_fsm_)) {
        m->Init();
        m->SetNextState(FSMType::Title);
    }
}

void GameManager::MoveFrame() {
    Base::Trace::Write("GameManager.MoveFrame");
    if (auto* m = Machine(game_fsm_)) m->MoveFrame();
}

void GameManager::UnInit() {
    Base::Trace::Write("GameManager.UnInit");
    if (auto* m = Machine(game_fsm_)) m->UnInit();
}

}  // namespace Client::Scene::Game
