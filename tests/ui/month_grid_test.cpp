/*
 * Checks the calendar arithmetic that places a month's days in a grid of cells, and the rule that
 * turns a day's record into how its cell looks. Cells count from zero with Sunday first, so a
 * day's cell is the month's offset plus the day minus one. Both tests run tables of cases against
 * pure functions, with no scene or fixture.
 */
#include "ui/month_grid.h"

#include <gtest/gtest.h>

namespace Client::UI {
namespace {

using Info::DateTime;

TEST(MonthGridTest, TheFirstSitsUnderItsWeekdaySundayFirst) {
    struct Case {
        int year, month, offset, last_cell;
    };
    // October 2022 starts on a Saturday, so its offset is 6 and its last cell is 6 + 31 - 1 = 36.
    // October 2023 starts on a Sunday, which makes the cell before the first -1, and that must
    // give no date either.
    for (const Case& c : {Case{2023, 10, 0, 30}, Case{2022, 10, 6, 36}, Case{2021, 2, 1, 28}, Case{2024, 2, 4, 32},
                          Case{2024, 3, 5, 35}, Case{2018, 1, 1, 31}}) {
        const MonthGrid grid(DateTime{c.year, c.month, 17, 10, 0, 0});
        EXPECT_EQ(grid.offset(), c.offset) << c.year << "-" << c.month;
        EXPECT_EQ(grid.offset() + grid.dayCount() - 1, c.last_cell) << c.year << "-" << c.month;
        EXPECT_FALSE(grid.DateOfCell(c.offset - 1)) << c.year << "-" << c.month;
        EXPECT_EQ(grid.DateOfCell(c.offset), (DateTime{c.year, c.month, 1, 0, 0, 0}));
        EXPECT_EQ(grid.DateOfCell(c.last_cell)->day, grid.dayCount());
        EXPECT_FALSE(grid.DateOfCell(c.last_cell + 1));
        EXPECT_EQ(grid.CellOfDate(DateTime{c.year, c.month, 1}), c.offset);
        // The same month and day in another year is outside the grid.
        EXPECT_FALSE(grid.CellOfDate(DateTime{c.year + 1, c.month, 1}));
    }
    // The widest month needs 6 + 31 = 37 cells, which must fit.
    EXPECT_LE(MonthGrid(DateTime{2022, 10, 1}).offset() + 31, MonthGrid::kCellCount);
    EXPECT_EQ(MonthGrid::DaysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so it has no leap day.
    EXPECT_EQ(MonthGrid::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(MonthGrid::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(MonthGrid::DayOfWeek(DateTime{2024, 3, 15, 23, 59, 59}), 5);  // a Friday
}

TEST(MonthGridTest, DayStatesFollowTheRecordAndTheClock) {
    using Mark = DayCellState::Mark;
    struct Case {
        bool clear, day_clear, invalid, today;
        Mark mark;
        float opacity;
        bool interactive;
    };
    // Today changes neither mark nor opacity. An invalid day is dimmed and takes no input.
    for (const Case& c : {Case{true, true, false, false, Mark::WonOnItsDay, 1.f, true},
                          Case{true, false, false, false, Mark::WonLater, 1.f, true},
                          Case{false, false, false, false, Mark::None, 1.f, true},
                          Case{false, false, false, true, Mark::None, 1.f, true},
                          Case{false, false, true, false, Mark::None, 0.35f, false}}) {
        const DayCellState s = DayCellState::Of(c.clear, c.day_clear, c.invalid, c.today);
        EXPECT_EQ(s.mark, c.mark);
        EXPECT_FLOAT_EQ(s.opacity, c.opacity);
        EXPECT_EQ(s.interactive, c.interactive);
        EXPECT_EQ(s.today, c.today);
    }
}

}  // namespace
}  // namespace Client::UI
