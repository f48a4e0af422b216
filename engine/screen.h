#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"

namespace engine {

// Insets of the unsafe borders (notch, rounded corners) in pixels.
struct ScreenInsets {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

// The screen as the game sees it: drawable size in pixels, orientation and safe area.
// The back end reports sizes, insets and overrides as they arrive; ApplyChanges (once a frame, at the
// start) commits them and notifies the change handlers once when anything the game reads changed.
class Screen {
public:
    using ChangedHandler = std::function<void(const Screen&)>;

    Screen(int width = 1080, int height = 1920);

    // Committed values.
    int width() const { return width_; }    // never 0
    int height() const { return height_; }  // never 0
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The override when set, else LandscapeLeft for a wide screen and Portrait otherwise (a square too).
    ScreenOrientation orientation() const { return orientation_; }
    // In pixels, origin bottom left: the screen minus the insets.
    Rect safeArea() const { return safe_area_; }
    const ScreenInsets& insets() const { return insets_; }

    // Reported by the back end. A zero or negative dimension (a minimised window) keeps the last one.
    void SetSize(int width, int height);
    void SetInsets(ScreenInsets insets);
    // Forces the reported orientation (headless, tests, a dev hotkey); none restores the rule.
    // AutoRotation is write-only and refused.
    void SetOrientationOverride(std::optional<ScreenOrientation> orientation);
    // Commits what was reported since the last call; true (and handlers called once) when the size,
    // orientation or safe area changed.
    bool ApplyChanges();

    // Orientation requests and auto-rotation permissions: stored, no effect on a desktop window.
    void RequestOrientation(ScreenOrientation orientation) { requested_orientation_ = orientation; }
    ScreenOrientation requestedOrientation() const { return requested_orientation_; }
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    // The device's auto-rotation setting, from config.
    bool deviceAutoRotationIsOn = true;

    // Handlers run after the new values are committed, in the order added. Adds and removes made
    // while they run take effect from the next change.
    int AddChangedHandler(ChangedHandler handler);
    void RemoveChangedHandler(int id);

    // The instance the running program uses; set by the application or a test.
    static Screen* Current();
    static void SetCurrent(Screen* screen);

private:
    ScreenOrientation OrientationFor(int width, int height) const;
    Rect SafeAreaFor(int width, int height, const ScreenInsets& insets) const;

    int width_;
    int height_;
    ScreenOrientation orientation_;
    ScreenInsets insets_;
    Rect safe_area_;

    int pending_width_;
    int pending_height_;
    ScreenInsets pending_insets_;
    std::optional<ScreenOrientation> override_;

    ScreenOrientation requested_orientation_ = ScreenOrientation::Portrait;
    std::vector<std::pair<int, ChangedHandler>> handlers_;
    int next_handler_id_ = 1;
};

}  // namespace engine
