/*
 * Checks how a grid makes, places, hides and reuses the cells it clones from a template. The
 * fixture sets up a three-column grid under the canvas top and records the index of each cell
 * made, which tells new cells from reused ones. Tests change the count and then look at positions,
 * active flags, the fitted height or drawn pixels.
 */
#include "engine/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_widget_fixture.h"

namespace engine {
namespace {

class GridLayoutTest : public testing::UiWidgetTest {
protected:
    GridLayoutTest() {
        Object* node = Node("Grid", nullptr, {}, {700.f, 100.f}, {0.f, 0.f, 0.f, 0.f});
        auto* rt = node->GetComponent<RectTransform>();
        // Anchors and pivot at the top centre keep the upper edge in place, so a change of the
        // fitted height moves only the lower edge.
        rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rt->SetPivot({0.5f, 1.f});
        rt->SetAnchoredPosition({0.f, -100.f});
        grid = node->AddComponent<GridLayout>();
        Object* cell = Node("Cell", node, {}, {10.f, 10.f}, {0.9f, 0.5f, 0.1f, 1.f});
        cell->SetActive(false);
        grid->cellTemplate = cell;
        grid->cellSize = {200.f, 150.f};
        grid->spacing = {50.f, 20.f};
        grid->padding = {25.f, 10.f};
        grid->columns = 3;
        grid->fitHeight = true;
        grid->onCellMade.Add([this](Object&, size_t index) { made.push_back(index); });
    }
    Vector2 Position(size_t i) const { return grid->Cell(i)->GetComponent<RectTransform>()->anchoredPosition(); }

    GridLayout* grid = nullptr;
    std::vector<size_t> made;
};

TEST_F(GridLayoutTest, CellsAreMadeOnFirstNeedLaidOutRowByRowReusedAndHiddenNeverDestroyed) {
    EXPECT_EQ(grid->SetCount(5), 5u);
    EXPECT_EQ(made, (std::vector<size_t>{0, 1, 2, 3, 4}));
    // From the top-left: padding, then cell centres every cell + spacing.
    EXPECT_EQ(Position(0), (Vector2{125.f, -85.f}));
    // Columns are 200 + 50 = 250 apart, so the third centre is at 125 + 2 * 250 = 625. Rows are
    // 150 + 20 = 170 apart, which puts cell 3 at -85 - 170 = -255.
    EXPECT_EQ(Position(2), (Vector2{625.f, -85.f}));
    EXPECT_EQ(Position(3), (Vector2{125.f, -255.f}));
    EXPECT_FLOAT_EQ(grid->object().GetComponent<RectTransform>()->size().y, 10.f + 150.f + 20.f + 150.f + 10.f);

    std::vector<Ref<Object>> cells;
    for (size_t i = 0; i < 5; ++i) cells.emplace_back(grid->Cell(i));
    grid->SetCount(2);
    // A frame passes before the check, so that a destruction put off to the frame's end would show
    // as well.
    harness.Step();
    EXPECT_EQ(grid->count(), 2u);
    EXPECT_EQ(grid->madeCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(cells[i].get(), nullptr) << i;  // never destroyed
        EXPECT_EQ(cells[i].get()->activeSelf(), i < 2) << i;
    }
    // One row is left: 10 + 150 + 10.
    EXPECT_FLOAT_EQ(grid->object().GetComponent<RectTransform>()->size().y, 170.f);

    made.clear();
    grid->SetCount(7);
    // Five cells already exist, so only the last two are made.
    EXPECT_EQ(made, (std::vector<size_t>{5, 6}));
    EXPECT_EQ(grid->Cell(4), cells[4].get());  // the same cells come back
    EXPECT_TRUE(grid->Cell(4)->activeSelf());
    EXPECT_FALSE(grid->cellTemplate.get()->activeSelf());
}

TEST_F(GridLayoutTest, DrawsItsCellsWhereItLaysThemOut) {
    grid->SetCount(4);
    Shoot("grid_layout");
    // The grid hangs 100 below the canvas top (960 above the centre), 700 wide around x 0.
    const float top = 960.f - 100.f;
    // Cell positions count from the grid's left edge at -350. Red 0.9 * 255 rounds to 230, while
    // the background has none.
    EXPECT_EQ(At({-350.f + 125.f, top - 85.f}).r, 230);
    EXPECT_EQ(At({-350.f + 125.f, top - 255.f}).r, 230);
    EXPECT_EQ(At({-350.f + 375.f, top - 255.f}).r, 0);  // cell 4 is not shown
}

TEST_F(GridLayoutTest, WithoutATemplateNothingIsMade) {
    grid->cellTemplate = nullptr;
    // The result is the number of cells shown, so 0 reports that the request for three could not
    // be met.
    EXPECT_EQ(grid->SetCount(3), 0u);
    EXPECT_EQ(grid->madeCount(), 0u);
}

}  // namespace
}  // namespace engine
