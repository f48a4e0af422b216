#pragma once

#include "core/base/mono_cache.h"
#include "core/base/resolution.h"
#include "engine/base/math.h"
#include "engine/handle.h"

namespace Client::Base {

// The nine anchor points: upper, middle, lower × left, center, right.
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Places its object at an anchor point of the design area (or of the visible area), inside the
// safe area, plus an offset in design pixels.
class Anchor : public MonoCache {
public:
    void CalcAnchorPosition();

    TextAnchor anchorType() const { return anchor_type_; }
    void SetAnchorType(TextAnchor type) { anchor_type_ = type; }
    engine::Vector2 size() const { return size_; }
    void SetSize(engine::Vector2 size) { size_ = size; }
    engine::Vector3 offset() const { return offset_; }
    void SetOffset(engine::Vector3 offset) { offset_ = {offset.x, offset.y, 0.f}; }
    bool isRealResolution() const { return real_resolution_; }
    void SetRealResolution(bool real) { real_resolution_ = real; }
    bool reverseX() const { return reverse_x_; }
    void SetReverseX(bool reverse);
    bool reverseY() const { return reverse_y_; }
    void SetReverseY(bool reverse);
    void SetResolution(Resolution* resolution) { resolution_ = resolution; }

    int UpdatePriority() const override { return -100; }

protected:
    void Start() override { CalcAnchorPosition(); }
    void Update() override { CalcAnchorPosition(); }

private:
    TextAnchor anchor_type_ = TextAnchor::MiddleCenter;
    engine::Vector3 offset_{};
    bool real_resolution_ = false;
    bool reverse_x_ = false;
    bool reverse_y_ = false;
    engine::Ref<Resolution> resolution_;
    engine::Vector2 size_{};
};

}  // namespace Client::Base
