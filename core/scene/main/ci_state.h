#pragma once

#include <string>

#include "core/base/mono_state.h"
#include "core/scene/main/fsm_type.h"

namespace Client::Scene::Main {

// The intro: loads "UI" (locked) and "CI", then starts the screens and the intro machine, which
// passes straight on to the game state inside the same loaded event.
class CIState : public Base::MonoState<CIState> {
public:
    int Type() const override { return static_cast<int>(FSMType::CI); }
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

}  // namespace Client::Scene::Main
