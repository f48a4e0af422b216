/*
 * Fills a grid of calendar day cells with March 2024 and checks the parts, opacity and input state
 * of each kind of day, then a few drawn pixels. The fixture parses one cell from JSON and gives it
 * to the grid as its template; LayOutMarch then calls Show on the cells that have a date and Empty
 * on the rest. The expectations depend on that fixed month, with the 15th as today and the 10th
 * selected.
 */
#include "ui/calendar_day_cell_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/grid_layout.h"
#include "engine/object_template.h"
#include "tests/engine/ui_widget_fixture.h"
#include "ui/month_grid.h"
#include "ui/popup_component_types.h"

namespace Client::UI {
namespace {

using Info::DateTime;

// A day cell: background, the marks as coloured squares, the selection ring and the day number.
constexpr const char* kCell = R"({
  "name": "Day", "active": false,
  "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                 {"type": "CalendarDayCellUI", "refs": {"canvas_group": ":CanvasGroup", "day_text": "Number:Text", "day_text2": "Number2:Text",
                   "bg": "Bg", "today_complte_bg": "WonBg", "today_complete": "Won", "otherday_complete": "WonLater",
                   "select": "Select", "today_image": "Today"}}],
  "children": [
    {"name": "Bg", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                  {"type": "Image", "fields": {"color": [0.9, 0.9, 0.9, 1]}}]},
    {"name": "WonBg", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 120]}}, {"type": "Image", "fields": {"color": [1, 0.9, 0.5, 1]}}]},
    {"name": "Won", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "Image", "fields": {"color": [0.95, 0.75, 0.2, 1]}}]},
    {"name": "WonLater", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, {"type": "Image", "fields": {"color": [0.2, 0.5, 0.9, 1]}}]},
    {"name": "Select", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [20, 20]}}, {"type": "Image", "fields": {"color": [0.9, 0.2, 0.2, 1]}}]},
    {"name": "Today", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [130, 12]}}, {"type": "Image", "fields": {"color": [0.2, 0.8, 0.3, 1]}}]},
    {"name": "Number", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 60]}}, {"type": "Text", "fields": {"color": [0, 0, 0, 1], "raycastTarget": false}}]},
    {"name": "Number2", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "Text", "fields": {"raycastTarget": false}}]}]})";

class CalendarDayCellTest : public engine::testing::UiWidgetTest {
protected:
    CalendarDayCellTest() {
        // The template names CalendarDayCellUI by type, so the popup types are registered before
        // it is parsed and instantiated.
        RegisterPopupComponentTypes();
        engine::Object* node = Node("Month", nullptr, {0.f, 0.f}, {7 * 140.f, 6 * 140.f}, {0.f, 0.f, 0.f, 0.f});
        grid = node->AddComponent<engine::GridLayout>();
        grid->cellTemplate = engine::ObjectTemplate::Parse(kCell, "day")->Instantiate(harness.world(), node);
        // A 130 cell plus 10 of spacing repeats every 140, which is how a node of 7 * 140 by 6 *
        // 140 holds seven columns and six rows.
        grid->cellSize = {130.f, 130.f};
        grid->spacing = {10.f, 10.f};
        grid->columns = 7;
        grid->SetCount(MonthGrid::kCellCount);
    }
    CalendarDayCellUI* Cell(int i) const { return grid->Cell(static_cast<size_t>(i))->GetComponent<CalendarDayCellUI>(); }

    // March 2024 with "today" the 15th: the 1st won on its day, the 5th won on the 7th.
    void LayOutMarch() {
        const MonthGrid month(DateTime{2024, 3, 1});
        const DateTime today{2024, 3, 15};
        for (int i = 0; i < MonthGrid::kCellCount; ++i) {
            const auto date = month.DateOfCell(i);
            if (!date) {
                Cell(i)->Empty();
                continue;
            }
            const bool won = date->day == 1 || date->day == 5;
            // Won and won on its day are passed separately. The 5th gives Of(true, false, false,
            // false), the later win; the 16th gives Of(false, false, true, false), a future day,
            // which comes out dimmed and not interactable.
            Cell(i)->Show(*date, DayCellState::Of(won, date->day == 1, *date > today, *date == today));
        }
        // CellOfDate returns an optional; the 10th lies in the month, so it has a cell to
        // dereference, number 14.
        Cell(*month.CellOfDate(DateTime{2024, 3, 10}))->SetSelect(true);
    }

    engine::GridLayout* grid = nullptr;
};

TEST_F(CalendarDayCellTest, TheMonthLaysOutSundayFirstWithEveryDayState) {
    LayOutMarch();
    // March 2024 starts on a Friday: cells 0-4 and 36-41 are empty.
    for (int i : {0, 4, 36, 41}) {
        EXPECT_TRUE(Cell(i)->isEmpty()) << i;
        EXPECT_EQ(Cell(i)->dayText()->text(), "") << i;
    }
    EXPECT_EQ(Cell(5)->dayTime(), (DateTime{2024, 3, 1}));
    EXPECT_EQ(Cell(35)->dayText()->text(), "31");
    struct Case {
        int day;
        bool won_today, won_later, today;
        float opacity;
        bool interactive;
    };
    for (const Case& c : {Case{1, true, false, false, 1.f, true}, Case{5, false, true, false, 1.f, true},
                          Case{14, false, false, false, 1.f, true}, Case{15, false, false, true, 1.f, true},
                          Case{16, false, false, false, 0.35f, false}}) {
        // The 1st sits in cell 5, so day d is in cell 5 + d - 1: the 16th is in cell 20.
        CalendarDayCellUI* cell = Cell(5 + c.day - 1);
        EXPECT_EQ(cell->todayComplete()->activeSelf(), c.won_today) << c.day;
        EXPECT_EQ(cell->todayCompleteBg()->activeSelf(), c.won_today) << c.day;
        EXPECT_EQ(cell->otherdayComplete()->activeSelf(), c.won_later) << c.day;
        EXPECT_EQ(cell->todayImage()->activeSelf(), c.today) << c.day;
        EXPECT_FLOAT_EQ(cell->canvasGroup()->alpha, c.opacity) << c.day;
        EXPECT_EQ(cell->canvasGroup()->interactable, c.interactive) << c.day;
    }
    EXPECT_TRUE(Cell(5 + 9)->isSelect());
    Shoot("month_grid");
    // The 1st (cell 5: row 0, column 5) shows its gold mark; the 16th (cell 20) is dimmed.
    const auto centre = [&](int cell) {
        const engine::Rect r = grid->Cell(static_cast<size_t>(cell))->GetComponent<engine::RectTransform>()->screenRect();
        return engine::Vector2{r.x + r.width / 2.f, r.y + r.height / 2.f};
    };
    const auto at = [&](engine::Vector2 p) { return harness.engine().framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // An offset of 20 stays inside the 60-wide gold mark and outside the 20-wide selection square.
    // Blue of 0.2 * 255 = 51 tells the mark from the larger square behind it, whose 0.5 gives
    // about 128.
    EXPECT_EQ(at(centre(5) + engine::Vector2{0.f, 20.f}).b, 51);               // gold mark (0.2 blue)
    // The point is 50 from the centre both ways, inside the cell's half width of 65. At full
    // opacity its red would be about 230; the limit is 114.75, and 0.35 of 230 is about 80.
    EXPECT_LT(at(centre(20) + engine::Vector2{50.f, 50.f}).r, 0.9f * 255 * 0.5f);  // a dimmed background corner

    // Emptying keeps the opacity, switches every part off.
    Cell(20)->Empty();
    // 0.35 is what Show left for the future 16th, so an empty cell is told by isEmpty and not by
    // its opacity.
    EXPECT_FLOAT_EQ(Cell(20)->canvasGroup()->alpha, 0.35f);
    EXPECT_FALSE(Cell(20)->isSelect());
    // The mark of the 1st was on until this call, as checked above, so the expectation sees a real
    // change.
    Cell(5)->HideMarks();
    EXPECT_FALSE(Cell(5)->todayComplete()->activeSelf());
}

}  // namespace
}  // namespace Client::UI
