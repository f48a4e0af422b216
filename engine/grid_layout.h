#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Object;

// Cells made from `cellTemplate` (any object, usually an inactive child) as children of this
// node, laid out row by row from the top-left in `columns` columns of `cellSize` with `spacing`
// between them and `padding` (x left and right, y top and bottom) around them. Cells are made on
// first need and reused; those beyond the count are hidden, never destroyed. With `fitHeight` the
// node's height follows its rows, so a scroll view over it scrolls exactly its cells.
class GridLayout : public Component {
public:
    static constexpr const char* kTypeName = "GridLayout";
    static void DescribeFields(ComponentTypeBuilder<GridLayout>& type);

    GridLayout() = default;
    // A copy (Instantiate) makes cells of its own.
    GridLayout& operator=(const GridLayout& other) {
        cellTemplate = other.cellTemplate;
        cellSize = other.cellSize;
        spacing = other.spacing;
        padding = other.padding;
        columns = other.columns;
        fitHeight = other.fitHeight;
        return *this;
    }

    Ref<Object> cellTemplate;
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{};
    Vector2 padding{};
    int columns = 1;
    bool fitHeight = false;

    // Shows `count` cells (making the missing ones) and lays them out; the count made when the
    // template is missing.
    size_t SetCount(size_t count);
    size_t count() const { return count_; }
    // Cells made so far, shown or not.
    size_t madeCount() const { return cells_.size(); }
    Object* Cell(size_t index) const { return index < cells_.size() ? cells_[index].get() : nullptr; }
    // Re-places the shown cells (after a change of the fields).
    void Layout();

    // Once per cell, right after it is made: (cell, index).
    Event<Object&, size_t> onCellMade;

private:
    std::vector<Ref<Object>> cells_;
    size_t count_ = 0;
};

}  // namespace engine
