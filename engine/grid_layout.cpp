/*
 * Keeps a growing pool of cells copied from a template and places the first count_ of them in a
 * grid. SetCount makes what is lacking, switches cells on or off and then calls Layout, which can
 * also be called alone after a field change.
 */
#include "engine/grid_layout.h"

#include <algorithm>
#include <string>

#include "engine/base/math_json.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

void GridLayout::DescribeFields(ComponentTypeBuilder<GridLayout>& type) {
    type.Reference("cellTemplate", &GridLayout::cellTemplate)
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("padding", &GridLayout::padding)
        .Field("columns", &GridLayout::columns)
        .Field("fitHeight", &GridLayout::fitHeight);
}

size_t GridLayout::SetCount(size_t count) {
    // Without a template no cell is made, but those already in the pool are still shown and
    // placed.
    const Object* tpl = cellTemplate.get();
    while (cells_.size() < count && tpl) {
        Object* cell = object().world().Instantiate(*tpl, &object());
        // The pool did not grow, so going on would loop forever.
        if (!cell) break;
        cell->SetName(tpl->name() + "_" + std::to_string(cells_.size()));
        cells_.emplace_back(cell);
        // Raised before the cell is placed or its active state set, which happens further down.
        onCellMade.Raise(*cell, cells_.size() - 1);
    }
    count_ = std::min(count, cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
        // A destroyed cell keeps its index and still counts; it is skipped here and not replaced.
        if (Object* cell = cells_[i].get()) cell->SetActive(i < count_);
    }
    Layout();
    return count_;
}

void GridLayout::Layout() {
    const size_t cols = static_cast<size_t>(std::max(columns, 1));
    for (size_t i = 0; i < count_; ++i) {
        Object* cell = cells_[i].get();
        RectTransform* rt = cell ? cell->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // With 3 columns, index 4 lands in column 1, row 1.
        const float col = static_cast<float>(i % cols);
        const float row = static_cast<float>(i / cols);
        // Anchored to the parent's top-left corner with a centred pivot, hence the half cell added
        // below and the negated y. Size 100, spacing 10 and padding 5 put column 1 at x = 5 + 110
        // + 50 = 165.
        rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(cellSize);
        rt->SetAnchoredPosition({padding.x + col * (cellSize.x + spacing.x) + cellSize.x / 2.f,
                                 -(padding.y + row * (cellSize.y + spacing.y) + cellSize.y / 2.f)});
    }
    if (!fitHeight) return;
    if (RectTransform* own = object().GetComponent<RectTransform>()) {
        // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
        const size_t rows = (count_ + cols - 1) / cols;
        // Spacing lies only between rows, and no rows leave just the padding.
        const float height = 2.f * padding.y + static_cast<float>(rows) * cellSize.y +
                             static_cast<float>(rows > 0 ? rows - 1 : 0) * spacing.y;
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
}

}  // namespace engine
