/*
 * Keeps two copies of the screen's state: the setters write the pending one, and ApplyChanges
 * derives orientation and safe area from it, commits the lot and calls the handlers. Size,
 * orientation and safe area therefore hold still between two ApplyChanges calls. The constructor
 * uses the same two derivations, so the starting state follows the same rules as later ones.
 */
#include "engine/screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

Screen* g_current = nullptr;

}  // namespace

Screen::Screen(int width, int height)
    : width_(width > 0 ? width : 1080),
      height_(height > 0 ? height : 1920),
      pending_width_(width_),
      pending_height_(height_) {
    if (width <= 0 || height <= 0)
        Log::Error("screen", "screen size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not usable; using 1080x1920");
    orientation_ = OrientationFor(width_, height_);
    // No insets are known yet, so the safe area starts as the whole screen.
    safe_area_ = SafeAreaFor(width_, height_, insets_);
}

void Screen::SetSize(int width, int height) {
    // Each axis is checked alone: SetSize(800, 0) changes the pending width and keeps the pending
    // height.
    if (width > 0) pending_width_ = width;
    if (height > 0) pending_height_ = height;
}

void Screen::SetInsets(ScreenInsets insets) {
    // Negative or non-finite insets count as none.
    auto clean = [](float inset) { return std::isfinite(inset) && inset > 0.f ? inset : 0.f; };
    pending_insets_ = {clean(insets.left), clean(insets.right), clean(insets.top), clean(insets.bottom)};
}

void Screen::SetOrientationOverride(std::optional<ScreenOrientation> orientation) {
    if (orientation == ScreenOrientation::AutoRotation) {
        Log::Warn("screen", "AutoRotation cannot be a reported orientation; override unchanged");
        return;
    }
    override_ = orientation;
}

bool Screen::ApplyChanges() {
    const ScreenOrientation orientation = OrientationFor(pending_width_, pending_height_);
    const Rect safe_area = SafeAreaFor(pending_width_, pending_height_, pending_insets_);
    // Compared before the commit below overwrites the old values. A size that changed and changed
    // back between two calls counts as no change.
    const bool changed = pending_width_ != width_ || pending_height_ != height_ || orientation != orientation_ ||
                         safe_area != safe_area_;
    width_ = pending_width_;
    height_ = pending_height_;
    insets_ = pending_insets_;
    orientation_ = orientation;
    safe_area_ = safe_area;
    if (!changed) return false;
    // Iterates a copy, because a handler may add or remove entries and so reallocate handlers_.
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot) handler(*this);
    return true;
}

ScreenOrientation Screen::OrientationFor(int width, int height) const {
    if (override_) return *override_;
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Rect Screen::SafeAreaFor(int width, int height, const ScreenInsets& insets) const {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float left = std::min(insets.left, w);
    const float bottom = std::min(insets.bottom, h);
    // For 1080x1920 with top 100 and bottom 50 this gives {0, 50, 1080, 1770}. Insets wider than
    // the screen leave a width of 0, not a negative one.
    return Rect{left, bottom, std::max(w - left - insets.right, 0.f), std::max(h - bottom - insets.top, 0.f)};
}

int Screen::AddChangedHandler(ChangedHandler handler) {
    const int id = next_handler_id_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void Screen::RemoveChangedHandler(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

Screen* Screen::Current() { return g_current; }
void Screen::SetCurrent(Screen* screen) { g_current = screen; }

}  // namespace engine
