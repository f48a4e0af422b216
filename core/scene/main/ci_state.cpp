/*
 * Runs the intro as a state of the main machine. Entering subscribes to the scene events and
 * requests the sub-scenes; the loaded event then starts the screens and CIManager, and ticks reach
 * both from then on. Leaving undoes the subscriptions and clears loaded_, and it can happen while
 * the loaded event is still being handled.
 */
#include "core/scene/main/ci_state.h"

#include "core/base/scene_manager.h"
#include "core/base/trace.h"
#include "core/scene/ci/ci_manager.h"
#include "core/scene/main/sub_scene_roles.h"
#include "engine/base/log.h"

namespace Client::Scene::Main {

namespace {
constexpr const char* kLog = "main";
}

void CIState::StateEnter() {
    Base::Trace::Write("main enter CI");
    Base::SceneManager* scenes = Base::SceneManager::instance();
    if (!scenes) {
        engine::Log::Error(kLog, "CIState: no SceneManager; the intro cannot load its sub-scenes");
        return;
    }
    // Subscribed ahead of ChangeSubScene, so that an event raised during that call is not missed.
    scenes->onLoadedSubScene.Add(this, &CIState::OnLoadedSubScene);
    scenes->onUnloadedSubScene.Add(this, &CIState::OnUnLoadedSubScene);
    if (scenes->IsLoadedSubSceneByName("UI")) {
        scenes->ChangeSubScene({"CI"});
    } else {
        scenes->ChangeSubScene({"UI", "CI"});
        // GameState later requests "Game" alone yet still ticks the screens, so "UI" is locked to
        // outlast that change.
        scenes->LockSubSceneByName("UI");
    }
}

void CIState::OnLoadedSubScene(const std::string& scene_name) {
    Base::Trace::Write("CIState loaded event (" + scene_name + ")");
    ScreenRoot* screens = ScreenRoot::instance();
    // The screen root may have been started by an earlier intro run, since "UI" can already be
    // loaded on entry; it is initialised once.
    if (screens && !screens->isInited()) {
        screens->Init();
    } else if (!screens) {
        engine::Log::Error(kLog, "CIState: no screen root after the intro's sub-scenes loaded; screens not started");
    }
    // Set before intro->Init(), which can run through Ready and Play into StateLeave. Set
    // afterwards, it would overwrite the false written there and leave a departed state marked as
    // loaded.
    loaded_ = true;
    if (CI::CIManager* intro = CI::CIManager::instance()) {
        intro->Init();
    } else {
        engine::Log::Error(kLog, "CIState: no CIManager after the intro's sub-scenes loaded");
    }
}

void CIState::OnUnLoadedSubScene(const std::string&) {}

void CIState::StateMoveFrame() {
    if (!loaded_) return;
    if (CI::CIManager* intro = CI::CIManager::instance()) {
        intro->MoveFrame();
    } else {
        engine::Log::Once("CIState.no-intro", engine::LogLevel::Error, kLog, "CIState tick: no CIManager");
    }
    if (ScreenRoot* screens = ScreenRoot::instance()) {
        screens->MoveFrame();
    } else {
        engine::Log::Once("CIState.no-screens", engine::LogLevel::Error, kLog, "CIState tick: no screen root");
    }
}

void CIState::StateLeave() {
    Base::Trace::Write("main leave CI");
    if (CI::CIManager* intro = CI::CIManager::instance()) intro->UnInit();
    if (Base::SceneManager* scenes = Base::SceneManager::instance()) {
        // Without the removal, the loaded event of "Game" would also land here and start the intro
        // again.
        scenes->onLoadedSubScene.Remove(this, &CIState::OnLoadedSubScene);
        scenes->onUnloadedSubScene.Remove(this, &CIState::OnUnLoadedSubScene);
    }
    loaded_ = false;
}

}  // namespace Client::Scene::Main
