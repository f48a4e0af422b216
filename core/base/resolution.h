#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"
#include "engine/singleton.h"

namespace engine {
class Camera;
}

namespace Client::Base {

// Width: the design width fills the screen width; Height: the design height fills the screen
// height; Visible: whichever shows the whole design.
enum class ScaleType : int { Width = 0, Height = 1, Visible = 2 };

// Portrait and upside-down count as portrait, both landscapes as landscape left, anything else
// as portrait.
engine::ScreenOrientation ReduceOrientation(engine::ScreenOrientation orientation);

// The game scene's screen model: design resolution, pixels per unit, screen size, safe area and
// orientation; sizes the table camera and raises onChangeOrientation whenever the orientation,
// the screen size or the safe area changes.
class Resolution : public engine::Singleton<Resolution> {
public:
    // Sets the table camera's orthographic size (half the visible height in world units).
    using CameraSizeSetter = std::function<void(float)>;

    void SetTargetCamera(CameraSizeSetter camera) { target_camera_ = std::move(camera); }
    void SetTargetCamera(engine::Camera* camera);
    bool hasTargetCamera() const { return static_cast<bool>(target_camera_); }
    // The size last given to the camera (0 before any).
    float cameraSize() const { return camera_size_; }

    ScaleType autoScaleType() const { return auto_scale_type_; }
    void SetAutoScaleType(ScaleType type);
    // The current design resolution.
    float width() const { return curr_resolution_.x; }
    void SetWidth(float value);
    float height() const { return curr_resolution_.y; }
    void SetHeight(float value);
    engine::Vector2 resolution() const { return curr_resolution_; }
    void SetResolution(engine::Vector2 value);
    float pixelsPerUnit() const { return pixels_per_unit_; }
    void SetPixelsPerUnit(float value);
    // The design resolution as set for portrait; read at start and at every detected change.
    void SetDesignResolution(float width, float height);
    void SetCurrOrientation(engine::ScreenOrientation orientation) { curr_orientation_ = ReduceOrientation(orientation); }

    ScaleType applyScaleType() const;
    float realWidth() const;
    float realHeight() const;
    engine::Vector2 realResolution() const { return {realWidth(), realHeight()}; }
    float screenWidth() const { return curr_scree_size_.x; }
    float screenHeight() const { return curr_scree_size_.y; }
    engine::Vector2 screenSize() const { return curr_scree_size_; }
    float safeAreaX() const { return curr_safe_area_.x; }
    float safeAreaY() const { return curr_safe_area_.y; }
    float safeAreaWidth() const { return curr_safe_area_.width; }
    float safeAreaHeight() const { return curr_safe_area_.height; }
    engine::Rect safeAreaRect() const { return curr_safe_area_; }
    float realSafeAreaX() const;
    float realSafeAreaY() const;
    float realSafeAreaWidth() const;
    float realSafeAreaHeight() const;
    engine::ScreenOrientation currOrientation() const { return curr_orientation_; }

    bool isFixedOrientation() const { return fixed_orientation_; }
    void SetFixedOrientation(bool fixed) { fixed_orientation_ = fixed; }

    void RefreshResolution();
    // A screen point in design pixels relative to the screen's center (x and y scaled apart).
    engine::Vector3 MousePositionToGameLocalPosition(engine::Vector2 position) const;
    static void ToggleAutoRotation();
    static bool DeviceAutoRotationIsOn();

    engine::Event<engine::ScreenOrientation> onChangeOrientation;

    int UpdatePriority() const override { return -200; }

protected:
    // The main camera when no camera is set.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    // False when the screen reports a zero size: the stored values stay.
    bool ReadScreen();
    engine::Vector2 DesignFor(engine::ScreenOrientation orientation) const;

    CameraSizeSetter target_camera_;
    float camera_size_ = 0.f;
    ScaleType auto_scale_type_ = ScaleType::Width;
    float width_ = 720.f;
    float height_ = 1280.f;
    float pixels_per_unit_ = 100.f;
    engine::ScreenOrientation curr_orientation_ = engine::ScreenOrientation::Portrait;
    bool fixed_orientation_ = false;
    engine::Rect curr_safe_area_{};
    engine::Vector2 curr_scree_size_{};
    engine::Vector2 curr_resolution_{};
};

}  // namespace Client::Base
