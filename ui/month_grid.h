#pragma once

#include <optional>

#include "core/info/date_time.h"

namespace Client::UI {

// A month laid out in a calendar grid of seven columns, Sunday first: day d of the month sits in
// cell offset + d - 1, where offset is the weekday of the 1st (Sunday 0 .. Saturday 6). A month
// needs at most 37 cells; layouts author kCellCount.
class MonthGrid {
public:
    static constexpr int kCellCount = 42;

    // Any date of the month.
    explicit MonthGrid(const Info::DateTime& month);

    const Info::DateTime& firstDay() const { return first_; }
    int offset() const { return offset_; }
    int dayCount() const { return days_; }
    // The date in `cell`; none for a cell outside the month.
    std::optional<Info::DateTime> DateOfCell(int cell) const;
    // The cell of a date of this month; none for another month.
    std::optional<int> CellOfDate(const Info::DateTime& date) const;

    // Sunday 0 .. Saturday 6.
    static int DayOfWeek(const Info::DateTime& date);
    static int DaysInMonth(int year, int month);

private:
    Info::DateTime first_;
    int offset_ = 0;
    int days_ = 0;
};

// How one day cell looks, from its day record and the clock.
struct DayCellState {
    enum class Mark { None, WonOnItsDay, WonLater };
    Mark mark = Mark::None;
    // 1, or kDimmedOpacity for a day that cannot be played (before the calendar began or later than now).
    float opacity = 1.f;
    bool interactive = true;
    bool today = false;

    static constexpr float kDimmedOpacity = 0.35f;

    // `invalid`: the records' IsInvalidDay for the date.
    static DayCellState Of(bool is_clear, bool is_day_clear, bool invalid, bool is_today);
};

}  // namespace Client::UI
