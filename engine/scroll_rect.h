#pragma once

#include "engine/base/math.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class RectTransform;

// A content node moved inside a viewport. normalizedPosition x runs 0 (left end shown) to 1
// (right end), y 0 (bottom) to 1 (top). The viewport is this node when none is set.
class ScrollRect : public Component {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    static void DescribeFields(ComponentTypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

private:
    RectTransform* View() const;
};

}  // namespace engine
