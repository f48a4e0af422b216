#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/rect_transform.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// A display-only bar: its value (0 to 1) sets how far the fill node spans its parent from the left.
class Slider : public Component {
public:
    static constexpr const char* kTypeName = "Slider";
    static void DescribeFields(ComponentTypeBuilder<Slider>& type);

    float value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float value);
    RectTransform* fill() const { return fill_.get(); }
    void SetFill(RectTransform* fill);

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    float value_ = 0.f;
    Ref<RectTransform> fill_;
};

}  // namespace engine
