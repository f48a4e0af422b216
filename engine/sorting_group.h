#pragma once

#include <cstdint>

#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// Sorts its renderers as one item at its order; inside, they sort by their own orders.
class SortingGroup : public Component {
public:
    static constexpr const char* kTypeName = "SortingGroup";
    static void DescribeFields(ComponentTypeBuilder<SortingGroup>& type);

    int32_t sortingOrder() const { return sorting_order_; }
    void SetSortingOrder(int32_t order) { sorting_order_ = order; }

private:
    int32_t sorting_order_ = 0;
};

}  // namespace engine
