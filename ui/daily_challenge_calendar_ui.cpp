/*
 * Shows one month of the daily challenge as a titled grid and tracks the picked day. A press steps
 * the month only when the records accept the 1st of the new one, then raises an event carrying
 * that 1st. OnChangeMonth takes such a month, lays its days over the cells, picks a day and
 * announces it through onChangeSelectDay. A tap on a cell only raises onSelectDay; the mark itself
 * is moved by SelectDayUI. The title and the grid keep separate months, so a press reaches the
 * grid only through these events.
 */
#include "ui/daily_challenge_calendar_ui.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/daily_challenge_dates.h"
#include "ui/month_grid.h"

namespace Client::UI {

void DailyChallenge_SelectMonthUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectMonthUI>& type) {
    type.Reference("month_param", &DailyChallenge_SelectMonthUI::month_param_)
        .Reference("prev_button", &DailyChallenge_SelectMonthUI::prev_button_)
        .Reference("next_button", &DailyChallenge_SelectMonthUI::next_button_);
}

void DailyChallenge_SelectMonthUI::Init(const Info::DateTime& day) {
    select_month_ = day.FirstOfMonth();
    Refresh();
}

void DailyChallenge_SelectMonthUI::Refresh() {
    engine::LocalizedText* title = month_param_.get();
    if (!title) return;
    title->SetParam("YEAR", std::to_string(select_month_.year));
    title->SetParam("MONTH", DailyDates::MonthText(select_month_.month));
}

void DailyChallenge_SelectMonthUI::OnPrevClick() {
    const Info::DateTime prev = DailyDates::AddMonths(select_month_, -1);
    // The new month is tested before anything is stored, so a refused press leaves month and title
    // unchanged. Without records every day is invalid and both directions are refused.
    if (DailyDates::IsInvalid(prev)) {
        if (onNotMovePrevMonth) onNotMovePrevMonth();
        return;
    }
    select_month_ = prev;
    Refresh();
    if (onChangePrevMonth) onChangePrevMonth(select_month_);
}

void DailyChallenge_SelectMonthUI::OnNextClick() {
    // AddMonths returns the 1st, so a month can be entered once its 1st is valid, whatever its
    // later days are.
    const Info::DateTime next = DailyDates::AddMonths(select_month_, 1);
    if (DailyDates::IsInvalid(next)) {
        if (onNotMoveNextMonth) onNotMoveNextMonth();
        return;
    }
    select_month_ = next;
    // Month and title change before the event, so a handler that reads selectMonth() already gets
    // the new month.
    Refresh();
    if (onChangeNextMonth) onChangeNextMonth(select_month_);
}

void DailyChallenge_CalendarDayUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_CalendarDayUI>& type) {
    type.Reference("cell", &DailyChallenge_CalendarDayUI::cell_);
}

void DailyChallenge_CalendarDayUI::Init(const Info::DateTime& date) {
    CalendarDayCellUI* cell = cell_.get();
    if (!cell) return;
    // MinValue stands for no day; the cell is emptied before any record is looked up.
    if (date == Info::DateTime::MinValue()) {
        UnInit();
        return;
    }
    auto* records = DailyDates::Records();
    const Info::User::DailyChallengeDayInfo* info = records ? records->GetDailyChallengeDayInfoByDayTime(date) : nullptr;
    // A day without a record counts as not won, so both flags stay false.
    const bool clear = info && info->isClear();
    const bool day_clear = info && info->isDayClear();
    cell->Show(date, DayCellState::Of(clear, day_clear, DailyDates::IsInvalid(date), date.Date() == DailyDates::Today()));
}

void DailyChallenge_CalendarDayUI::UnInit() {
    if (CalendarDayCellUI* cell = cell_.get()) cell->Empty();
}

void DailyChallenge_CalendarDayUI::Select(bool select) {
    if (CalendarDayCellUI* cell = cell_.get()) cell->SetSelect(select);
}

void DailyChallenge_CalendarDayUI::OnPointerClick(const engine::PointerEventData&) {
    const CalendarDayCellUI* cell = cell_.get();
    // Validity is asked again at the tap rather than taken from the look the cell got in Init.
    if (!cell || cell->isEmpty() || DailyDates::IsInvalid(cell->dayTime())) return;
    if (onSelectDay) onSelectDay(cell->dayTime());
}

Info::DateTime DailyChallenge_CalendarDayUI::dayTime() const {
    const CalendarDayCellUI* cell = cell_.get();
    return cell ? cell->dayTime() : Info::DateTime::MinValue();
}

bool DailyChallenge_CalendarDayUI::isSelect() const {
    const CalendarDayCellUI* cell = cell_.get();
    return cell && cell->isSelect();
}

void DailyChallenge_CalendarUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_CalendarUI>& type) {
    type.References("day_list_ui", &DailyChallenge_CalendarUI::day_list_ui_);
}

DailyChallenge_CalendarDayUI* DailyChallenge_CalendarUI::Cell(size_t index) const {
    return index < day_list_ui_.size() ? day_list_ui_[index].get() : nullptr;
}

void DailyChallenge_CalendarUI::Refresh() {
    const MonthGrid grid(month_time_);
    for (size_t i = 0; i < day_list_ui_.size(); ++i) {
        DailyChallenge_CalendarDayUI* cell = day_list_ui_[i].get();
        if (!cell) continue;
        if (const auto date = grid.DateOfCell(static_cast<int>(i))) {
            cell->Init(*date);
        } else {
            cell->UnInit();
        }
    }
}

void DailyChallenge_CalendarUI::SelectDayUI(const Info::DateTime& day) {
    const Info::DateTime date = day.Date();
    for (const auto& ref : day_list_ui_) {
        DailyChallenge_CalendarDayUI* cell = ref.get();
        if (!cell || cell->dayTime() != date) continue;
        // The old mark is removed first. When the same cell is picked again, old and new are one
        // cell, and the reverse order would leave it unmarked.
        if (DailyChallenge_CalendarDayUI* old = select_day_ui_.get()) old->Select(false);
        select_day_ui_ = cell;
        cell->Select(true);
    }
    if (onChangeSelectDay) onChangeSelectDay(date);
}

void DailyChallenge_CalendarUI::OnChangeMonth(const Info::DateTime& month) {
    month_time_ = month.FirstOfMonth();
    // The cells must hold the new month's dates before SelectDayUI runs, because it finds its cell
    // by comparing those dates.
    Refresh();
    auto* records = DailyDates::Records();
    SelectDayUI(records ? records->GetDateTimeOfNotClearAtLast(month_time_) : month_time_);
}

Info::DateTime DailyChallenge_CalendarUI::selectDayTime() const {
    const DailyChallenge_CalendarDayUI* cell = select_day_ui_.get();
    // A cell emptied by UnInit may still be referenced here, so its day is checked too before it
    // is returned.
    if (cell && cell->isSelect() && cell->dayTime() != Info::DateTime::MinValue()) return cell->dayTime();
    return month_time_.FirstOfMonth();
}

void DailyChallenge_CalendarUI::UnInit() {
    for (const auto& ref : day_list_ui_) {
        if (DailyChallenge_CalendarDayUI* cell = ref.get()) cell->UnInit();
    }
}

}  // namespace Client::UI
