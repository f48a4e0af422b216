#pragma once

#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Object;

// Multiplies its alpha into every graphic below it; `blocksRaycasts` false lets hits pass through
// its subtree, `interactable` false keeps hits but sends no press or click.
class CanvasGroup : public Component {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void DescribeFields(ComponentTypeBuilder<CanvasGroup>& type);

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Product of the alphas of the groups on `object` and above it.
float GroupAlpha(const Object& object);

}  // namespace engine
