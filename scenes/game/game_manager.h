#pragma once

#include "core/base/mono_state_machine.h"
#include "core/scene/main/sub_scene_roles.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Scene::Game {

// Entry of the "Game" sub-scene: owns the game scene's state machine.
class GameManager : public engine::Singleton<GameManager>, public Main::GameEntry {
public:
    using Singleton::instance;

    // Initialises the machine and asks for Title at its next tick.
    void Init() override;
    void MoveFrame() override;
    void UnInit() override;

    Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }
    void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_ = machine; }

protected:
    void Awake() override;

private:
    engine::Ref<Base::MonoStateMachine> state_machine_;
};

}  // namespace Client::Scene::Game
