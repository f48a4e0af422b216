#pragma once

#include "core/base/background_ui_manager.h"
#include "core/base/page_ui_manager.h"
#include "core/base/popup_ui_manager.h"
#include "core/base/screen_ui.h"
#include "core/scene/main/sub_scene_roles.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "ui/ui_type.h"

namespace Client::UI {

using PageUIManager = Base::UI::PageUIManager<PageUIType, Base::UI::PageUI<PageUIType>>;
using PopupUIManager = Base::UI::PopupUIManager<PopupUIType, Base::UI::PopupUI<PopupUIType>>;
using BackgroundUIManager = Base::UI::BackgroundUIManager<BackgroundUIType, Base::UI::BackgroundUI<BackgroundUIType>>;

// Root of all screens, in the "UI" sub-scene: the background, page and popup managers, the two
// canvases, the current orientation. Started once by the intro; ticked after the game logic.
class UIManager : public engine::Singleton<UIManager>, public Scene::Main::ScreenRoot {
public:
    using Singleton::instance;

    bool isInited() const override { return is_inited_; }
    // Callers test isInited first.
    void Init() override;
    // Nothing before Init.
    void MoveFrame() override;
    void UnInit();

    void SetManagers(BackgroundUIManager* background, PageUIManager* page, PopupUIManager* popup);
    void SetCanvases(engine::CanvasScaler* main_canvas, engine::CanvasScaler* sub_canvas);
    void SetCamera(engine::Camera* camera) { camera_ = camera; }
    engine::Camera* camera() const { return camera_.get(); }

    BackgroundUIManager* backgroundUIManager() const { return background_ui_manager_.get(); }
    PageUIManager* pageUIManager() const { return page_ui_manager_.get(); }
    PopupUIManager* popupUIManager() const { return popup_ui_manager_.get(); }
    engine::ScreenOrientation currOrientation() const { return curr_orientation_; }
    void SetCurrOrientation(engine::ScreenOrientation orientation) { curr_orientation_ = orientation; }
    bool isFixedOrientation() const { return fixed_orientation_; }
    void SetFixedOrientation(bool fixed) { fixed_orientation_ = fixed; }
    engine::Vector2 currResolution() const { return curr_resolution_; }

protected:
    void Awake() override;

private:
    void ApplyOrientation(engine::ScreenOrientation orientation);
    void SetReferenceResolution(engine::Vector2 resolution);

    engine::Ref<BackgroundUIManager> background_ui_manager_;
    engine::Ref<PageUIManager> page_ui_manager_;
    engine::Ref<PopupUIManager> popup_ui_manager_;
    engine::Ref<engine::CanvasScaler> main_canvas_;
    engine::Ref<engine::CanvasScaler> sub_canvas_;
    engine::Ref<engine::Camera> camera_;
    engine::ScreenOrientation curr_orientation_ = engine::ScreenOrientation::Portrait;
    bool fixed_orientation_ = false;
    engine::Vector2 curr_resolution_{};
    bool is_inited_ = false;
};

}  // namespace Client::UI
