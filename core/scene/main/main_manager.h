#pragma once

#include <functional>

#include "core/scene/main/fsm_type.h"
#include "engine/singleton.h"

namespace Client::Scene::Main {

// The entry component: runs the start-up sequence once when it starts, then starts the main
// machine in its first state; ticks that machine once per frame.
class MainManager : public engine::Singleton<MainManager> {
public:
    // The start-up sequence and the pause and quit handling (saving, app status) are installed by
    // the start-up code; without them MainManager only starts and ticks the main machine.
    struct Lifecycle {
        std::function<void(MainManager&)> start_up;
        std::function<void(MainManager&, bool paused)> pause;
        std::function<void(MainManager&)> quit;
    };
    static void SetLifecycle(Lifecycle lifecycle);

    FSMType firstState() const { return first_state_; }
    void SetFirstState(FSMType state) { first_state_ = state; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    FSMType first_state_ = FSMType::CI;
};

}  // namespace Client::Scene::Main
