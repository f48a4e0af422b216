/*
 * Runs the game as a state of the main machine. Entering subscribes to the scene events and
 * requests "Game"; the first loaded event that finds a GameEntry initialises it and opens the gate
 * for ticks. Leaving shuts the entry down, unsubscribes and closes the gate, so a later entry
 * starts afresh.
 */
#include "core/scene/main/game_state.h"

#include "core/base/scene_manager.h"
#include "core/base/trace.h"
#include "core/scene/main/sub_scene_roles.h"
#include "engine/base/log.h"

namespace Client::Scene::Main::FSM {

namespace {
constexpr const char* kLog = "main";
}

void GameState::StateEnter() {
    Base::Trace::Write("main enter Game");
    Base::SceneManager* scenes = Base::SceneManager::instance();
    if (!scenes) {
        engine::Log::Error(kLog, "GameState: no SceneManager; the game scene cannot load");
        return;
    }
    // The handlers are in place before the change is requested, which covers a load that reports
    // back within the call.
    scenes->onLoadedSubScene.Add(this, &GameState::OnLoadedSubScene);
    scenes->onUnloadedSubScene.Add(this, &GameState::OnUnLoadedSubScene);
    scenes->ChangeSubScene({"Game"});
}

void GameState::OnLoadedSubScene(const std::string& scene_name) {
    // Further loaded events while the game is running must not initialise it a second time.
    if (loaded_) return;
    GameEntry* game = GameEntry::instance();
    if (!game) {
        // Stays unloaded so that a later loaded event tries again.
        engine::Log::Error(kLog, "GameState: loaded event (" + scene_name + ") without a GameManager");
        return;
    }
    // Raised before Init, so a loaded event arriving during Init is ignored, and a StateLeave
    // triggered from Init keeps the last word on the flag.
    loaded_ = true;
    game->Init();
}

void GameState::OnUnLoadedSubScene(const std::string&) {}

void GameState::StateMoveFrame() {
    if (!loaded_) return;
    if (GameEntry* game = GameEntry::instance()) {
        game->MoveFrame();
    } else {
        engine::Log::Once("GameState.no-game", engine::LogLevel::Error, kLog, "GameState tick: no GameManager");
    }
    // Looked up separately from the game, so the screens keep ticking even when the game entry is
    // gone.
    if (ScreenRoot* screens = ScreenRoot::instance()) {
        screens->MoveFrame();
    } else {
        engine::Log::Once("GameState.no-screens", engine::LogLevel::Error, kLog, "GameState tick: no screen root");
    }
}

void GameState::StateLeave() {
    Base::Trace::Write("main leave Game");
    if (GameEntry* game = GameEntry::instance()) game->UnInit();
    if (Base::SceneManager* scenes = Base::SceneManager::instance()) {
        scenes->onLoadedSubScene.Remove(this, &GameState::OnLoadedSubScene);
        scenes->onUnloadedSubScene.Remove(this, &GameState::OnUnLoadedSubScene);
    }
    loaded_ = false;
}

}  // namespace Client::Scene::Main::FSM
