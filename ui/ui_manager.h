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
#include "ui/screen_ui.h"
#include "ui/ui_type.h"

namespace Client::UI {

using PageUIManager = Base::UI::PageUIManager<PageUIType, PageUI>;
using PopupUIManager = Base::UI::PopupUIManager<PopupUIType, PopupUI>;
using BackgroundUIManager = Base::UI::BackgroundUIManager<BackgroundUIType, BackgroundUI>;

// Root of all screens, in the "UI" sub-scene: the background, page and popup managers, the
// canvases (screens, background, overlay), the current orientation, and the conversions between
// the table's world, the screen and the screens' canvas. Started once by the intro; ticked after
// the game logic. Every canvas scaler takes the portrait design size or its transpose.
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
    // The screens' canvas (its reference resolution is the design size), the background canvas
    // and the overlay canvas.
    void SetCanvases(engine::CanvasScaler* main_canvas, engine::CanvasScaler* background_canvas,
                     engine::CanvasScaler* sub_canvas);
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
    // The screens' reference resolution now (transposed in landscape).
    engine::Vector2 resolution() const;
    // Portrait while there is no root.
    static engine::ScreenOrientation CurrentOrientation();

    // Screen pixels have a bottom-left origin; UI positions are the screens' canvas units with
    // the origin at its centre.
    engine::Vector2 WorldPositionToScreenPoint(engine::Vector3 world_point) const;
    engine::Vector3 ScreenPointToUIPosition(engine::Vector2 position) const;
    engine::Vector3 WorldPositionToUIPosition(engine::Vector3 position) const;
    engine::Vector3 ScreenPointToWorldPosition(engine::Vector2 position) const;
    engine::Vector3 UIPositionToWorldPosition(engine::Vector3 /*position*/) const { return {}; }

protected:
    void Awake() override;

private:
    void ApplyOrientation(engine::ScreenOrientation orientation);
    // An opened popup draws on top and is hit first.
    void OnOpenedPopupUI(PopupUIType type);
    void SetReferenceResolution(engine::Vector2 resolution);

    engine::Ref<BackgroundUIManager> background_ui_manager_;
    engine::Ref<PageUIManager> page_ui_manager_;
    engine::Ref<PopupUIManager> popup_ui_manager_;
    engine::Ref<engine::CanvasScaler> main_canvas_;
    engine::Ref<engine::CanvasScaler> background_canvas_;
    engine::Ref<engine::CanvasScaler> sub_canvas_;
    engine::Ref<engine::Camera> camera_;
    engine::ScreenOrientation curr_orientation_ = engine::ScreenOrientation::Portrait;
    bool fixed_orientation_ = false;
    engine::Vector2 curr_resolution_{};
    bool is_inited_ = false;
};

}  // namespace Client::UI
