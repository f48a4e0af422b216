#pragma once

#include <string>

#include "core/base/scene_loader.h"
#include "engine/base/math.h"
#include "engine/canvas.h"

namespace Client::UI {

// Editor values of the "UI" sub-scene.
struct UISceneValues {
    std::string scene_name = "UI";
    engine::Vector2 reference_resolution{720.f, 1280.f};
    engine::CanvasScaler::MatchMode match_mode = engine::CanvasScaler::MatchMode::Expand;
    int main_canvas_order = 10;
    int sub_canvas_order = 20;
};

// The screens' sub-scene: UIManager with its two canvases and the background, page and popup
// managers (no screens yet), and the fade, wait indicator and toast.
class UISceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const UISceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const UISceneValues& values = {});
};

}  // namespace Client::UI
