#pragma once

#include <string>

#include "core/base/mono_state.h"
#include "core/scene/main/fsm_type.h"

namespace Client::Scene::Main::FSM {

// The game: loads "Game" (unloading the intro first) and from its loaded event on ticks the game
// scene, then the screens.
class GameState : public Base::MonoState<GameState> {
public:
    int Type() const override { return static_cast<int>(FSMType::Game); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override;

    void OnLoadedSubScene(const std::string& scene_name);
    void OnUnLoadedSubScene(const std::string& scene_name);

    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace Client::Scene::Main::FSM
