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
    int background_canvas_order = -10;  // under the table
    int main_canvas_order = 10;
    int sub_canvas_order = 20;
    // The screens to build and their layout files (resources); none without resources.
    std::string screen_list = "Templates/UI/screens";
    engine::Color popup_blocker{0.f, 0.f, 0.f, 0.5f};
    engine::Color message_box_blocker{0.f, 0.f, 0.f, 0.5f};
    // The overlay: the wait indicator's blocker and spinner, the toast pill at the bottom centre.
    engine::Color wait_blocker{0.f, 0.f, 0.f, 0.35f};
    engine::Vector2 spinner_size{96.f, 96.f};
    engine::Vector2 toast_size{560.f, 72.f};
    float toast_bottom = 200.f;
    int toast_font_size = 28;
};

// The screens' sub-scene, in draw order: the background canvas (backgrounds), the screens canvas
// (pages, popups, then the message box above them), the overlay canvas (fade, wait indicator,
// toast); UIManager with its managers, which take their screens from the screen list.
class UISceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const UISceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const UISceneValues& values = {});
};

}  // namespace Client::UI
