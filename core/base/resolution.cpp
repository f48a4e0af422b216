/*
 * Turns the screen's size and orientation into a design resolution and a camera size. Start and
 * Update read the screen, choose the portrait or swapped design size, call RefreshResolution and
 * then raise the orientation event. The setters for scale type, resolution and pixels per unit
 * also refresh at once, whereas SetDesignResolution only stores values for a later read. The real
 * sizes are worked out on demand from the same stored screen and design values.
 */
#include "core/base/resolution.h"

#include "engine/base/log.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "engine/screen.h"

namespace Client::Base {

using engine::ScreenOrientation;

ScreenOrientation ReduceOrientation(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeLeft;
        default:
            return ScreenOrientation::Portrait;
    }
}

void Resolution::SetTargetCamera(engine::Camera* camera) {
    if (!camera) {
        target_camera_ = nullptr;
        return;
    }
    // The setter captures a handle instead of the raw pointer, so it does nothing once the handle
    // yields null.
    const engine::Ref<engine::Camera> ref(camera);
    target_camera_ = [ref](float size) {
        if (engine::Camera* c = ref.get()) c->SetOrthographicSize(size);
    };
}

void Resolution::Awake() {
    Singleton::Awake();
    // A camera chosen before Awake wins over the world's main camera.
    if (target_camera_) return;
    if (const engine::World* world = engine::World::Current()) {
        if (engine::Camera* camera = engine::Camera::Main(*world)) SetTargetCamera(camera);
    }
}

void Resolution::SetAutoScaleType(ScaleType type) {
    auto_scale_type_ = type;
    RefreshResolution();
}

void Resolution::SetWidth(float value) {
    curr_resolution_.x = value;
    RefreshResolution();
}

void Resolution::SetHeight(float value) {
    curr_resolution_.y = value;
    RefreshResolution();
}

void Resolution::SetResolution(engine::Vector2 value) {
    curr_resolution_ = value;
    RefreshResolution();
}

void Resolution::SetPixelsPerUnit(float value) {
    pixels_per_unit_ = value;
    RefreshResolution();
}

void Resolution::SetDesignResolution(float width, float height) {
    // The camera is not resized here; Start or the next detected change picks these values up.
    width_ = width;
    height_ = height;
}

ScaleType Resolution::applyScaleType() const {
    // Visible is resolved to Width or Height here, by comparing aspect ratios. For a 720x1280
    // design (0.5625), a 1080x2400 screen (0.45) gives Width and a 1536x2048 screen (0.75) gives
    // Height.
    if (auto_scale_type_ != ScaleType::Visible) return auto_scale_type_;
    const float sw = curr_scree_size_.x, sh = curr_scree_size_.y;
    const float rw = curr_resolution_.x, rh = curr_resolution_.y;
    if (sh <= 0.f || rh <= 0.f) return ScaleType::Width;
    return sw / sh >= rw / rh ? ScaleType::Height : ScaleType::Width;
}

float Resolution::realWidth() const {
    if (applyScaleType() == ScaleType::Width || curr_scree_size_.y <= 0.f) return curr_resolution_.x;
    // The design height fills the screen, so the width follows the screen's aspect: 1536x2048 with
    // a 720x1280 design gives 1536 * (1280 / 2048) = 960.
    return curr_scree_size_.x * (curr_resolution_.y / curr_scree_size_.y);
}

float Resolution::realHeight() const {
    if (applyScaleType() == ScaleType::Height || curr_scree_size_.x <= 0.f) return curr_resolution_.y;
    // The mirror case of realWidth: 1080x2400 with a 720x1280 design gives 2400 * (720 / 1080) =
    // 1600.
    return curr_scree_size_.y * (curr_resolution_.x / curr_scree_size_.x);
}

float Resolution::realSafeAreaX() const {
    return curr_scree_size_.x > 0.f ? curr_resolution_.x * (curr_safe_area_.x / curr_scree_size_.x) : 0.f;
}

float Resolution::realSafeAreaY() const {
    return curr_scree_size_.y > 0.f ? curr_resolution_.y * (curr_safe_area_.y / curr_scree_size_.y) : 0.f;
}

float Resolution::realSafeAreaWidth() const {
    if (curr_scree_size_.x <= 0.f) return realWidth();
    return realWidth() * ((curr_safe_area_.x + curr_safe_area_.width) / curr_scree_size_.x);
}

float Resolution::realSafeAreaHeight() const {
    if (curr_scree_size_.y <= 0.f) return realHeight();
    return realHeight() * ((curr_safe_area_.y + curr_safe_area_.height) / curr_scree_size_.y);
}

void Resolution::RefreshResolution() {
    // Without a camera setter nothing is computed, and cameraSize() keeps its last value.
    if (!target_camera_) return;
    const float rw = curr_resolution_.x, rh = curr_resolution_.y;
    const float sw = curr_scree_size_.x, sh = curr_scree_size_.y;
    float size = 1.f;
    switch (applyScaleType()) {
        case ScaleType::Height:
            // Half the design height in world units: 1280 * 0.5 / 100 = 6.4.
            size = rh * 0.5f / pixels_per_unit_;
            break;
        case ScaleType::Width:
            // The aspect ratio needs a real screen size; without one the camera keeps the size it
            // had.
            if (sw <= 0.f || sh <= 0.f) return;
            // Dividing the design width by the aspect gives the visible height: 720 / 0.45 = 1600
            // on a 1080x2400 screen, hence a size of 8.
            size = (rw / (sw / sh)) * 0.5f / pixels_per_unit_;
            break;
        default:
            break;
    }
    camera_size_ = size;
    target_camera_(size);
}

engine::Vector3 Resolution::MousePositionToGameLocalPosition(engine::Vector2 position) const {
    const float sw = curr_scree_size_.x, sh = curr_scree_size_.y;
    const float rw = curr_resolution_.x, rh = curr_resolution_.y;
    if (sw <= 0.f || sh <= 0.f) return {};
    // Moves the origin from the screen's corner to its center. On a 1080x2400 screen with a
    // 720x1280 design, (1080, 1200) becomes (360, 0).
    return {rw * position.x / sw - rw / 2.f, rh * position.y / sh - rh / 2.f, 0.f};
}

void Resolution::ToggleAutoRotation() {
    engine::Screen* screen = engine::Screen::Current();
    if (!screen) return;
    // Nothing is flipped: all four directions take the device's own auto-rotation setting, which
    // is read again each time the application gains focus.
    const bool on = DeviceAutoRotationIsOn();
    screen->autorotateToPortrait = on;
    screen->autorotateToPortraitUpsideDown = on;
    screen->autorotateToLandscapeLeft = on;
    screen->autorotateToLandscapeRight = on;
    screen->RequestOrientation(ScreenOrientation::AutoRotation);
}

bool Resolution::DeviceAutoRotationIsOn() {
    const engine::Screen* screen = engine::Screen::Current();
    return screen ? screen->deviceAutoRotationIsOn : true;
}

engine::Vector2 Resolution::DesignFor(ScreenOrientation orientation) const {
    // Expects a reduced orientation, since anything but Portrait gets the swapped size, such as
    // 1280x720 for a 720x1280 design.
    return orientation == ScreenOrientation::Portrait ? engine::Vector2{width_, height_}
                                                      : engine::Vector2{height_, width_};
}

bool Resolution::ReadScreen() {
    const engine::Screen* screen = engine::Screen::Current();
    if (!screen) {
        engine::Log::Once("Resolution.no-screen", engine::LogLevel::Error, "screen", "Resolution: no screen");
        return false;
    }
    if (screen->width() <= 0 || screen->height() <= 0) return false;
    curr_scree_size_ = screen->size();
    curr_safe_area_ = screen->safeArea();
    return true;
}

void Resolution::Start() {
    ReadScreen();
    curr_resolution_ = {width_, height_};
    RefreshResolution();
    // The orientation here is the stored one, not the screen's. A portrait start raises no event,
    // so listeners must read the initial state themselves.
    if (curr_orientation_ != ScreenOrientation::Portrait) {
        ReadScreen();
        curr_resolution_ = {height_, width_};
        RefreshResolution();
        onChangeOrientation.Raise(curr_orientation_);
    }
}

void Resolution::Update() {
    // A fixed orientation also stops the tracking of size and safe area changes.
    if (fixed_orientation_) return;
    const engine::Screen* screen = engine::Screen::Current();
    // A zero-sized screen is ignored before the comparison, so it never counts as a change.
    if (!screen || screen->width() <= 0 || screen->height() <= 0) return;
    const ScreenOrientation orientation = ReduceOrientation(screen->orientation());
    if (orientation == curr_orientation_ && screen->size().x == curr_scree_size_.x &&
        screen->size().y == curr_scree_size_.y && screen->safeArea() == curr_safe_area_) {
        return;
    }
    ReadScreen();
    curr_orientation_ = orientation;
    // This overwrites whatever SetWidth, SetHeight or SetResolution had put in place.
    curr_resolution_ = DesignFor(orientation);
    RefreshResolution();
    // Raised last, so listeners read the new screen values, design size and orientation.
    onChangeOrientation.Raise(curr_orientation_);
}

void Resolution::OnApplicationFocus(bool focused) {
    if (focused) ToggleAutoRotation();
}

}  // namespace Client::Base
