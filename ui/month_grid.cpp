/*
 * Turns calendar dates into cells of a Sunday-first month grid and back by counting whole days,
 * and derives a day cell's look from its flags.
 */
#include "ui/month_grid.h"

namespace Client::UI {

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

int64_t DayNumber(const Info::DateTime& date) { return date.Date().TotalSeconds() / kSecondsPerDay; }

}  // namespace

// The offset is computed from first_, so first_ must stay declared before offset_ in the class.
MonthGrid::MonthGrid(const Info::DateTime& month)
    : first_{month.year, month.month, 1, 0, 0, 0},
      offset_(DayOfWeek(first_)),
      days_(DaysInMonth(month.year, month.month)) {}

int MonthGrid::DayOfWeek(const Info::DateTime& date) {
    // Day 0 (0001-01-01) was a Monday.
    return static_cast<int>((DayNumber(date) + 1) % 7);
}

int MonthGrid::DaysInMonth(int year, int month) {
    const Info::DateTime first{year, month, 1, 0, 0, 0};
    // December rolls over to January of the next year. February 2024 gives 29, the days between
    // its 1st and 1 March.
    const Info::DateTime next = month == 12 ? Info::DateTime{year + 1, 1, 1, 0, 0, 0} : Info::DateTime{year, month + 1, 1, 0, 0, 0};
    return static_cast<int>(DayNumber(next) - DayNumber(first));
}

std::optional<Info::DateTime> MonthGrid::DateOfCell(int cell) const {
    // With offset 3, cell 3 is day 1, while cell 2 gives 0 and yields none.
    const int day = cell - offset_ + 1;
    if (day < 1 || day > days_) return std::nullopt;
    return Info::DateTime{first_.year, first_.month, day, 0, 0, 0};
}

std::optional<int> MonthGrid::CellOfDate(const Info::DateTime& date) const {
    if (date.year != first_.year || date.month != first_.month || date.day < 1 || date.day > days_) return std::nullopt;
    return offset_ + date.day - 1;
}

DayCellState DayCellState::Of(bool is_clear, bool is_day_clear, bool invalid, bool is_today) {
    DayCellState s;
    // is_day_clear counts only when is_clear is set.
    if (is_clear) s.mark = is_day_clear ? Mark::WonOnItsDay : Mark::WonLater;
    if (invalid) {
        s.opacity = kDimmedOpacity;
        s.interactive = false;
    }
    s.today = is_today;
    return s;
}

}  // namespace Client::UI
