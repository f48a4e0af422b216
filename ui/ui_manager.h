#pragma once

#include "core/scene/main/sub_scene_roles.h"
#include "engine/singleton.h"

namespace Client::UI {

// Root of all screens, in the "UI" sub-scene. Started once by the intro; ticked after the game
// logic every frame.
class UIManager : public engine::Singleton<UIManager>, public Scene::Main::ScreenRoot {
public:
    bool isInited() const override { return is_inited_; }
    // Callers test isInited first.
    void Init() override;
    // Nothing before Init.
    void MoveFrame() override;
    void UnInit();

protected:
    void Awake() override;

private:
    bool is_inited_ = false;
};

}  // namespace Client::UI
