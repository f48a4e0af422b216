#pragma once

#include <functional>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/info/date_time.h"
#include "engine/button.h"
#include "engine/handle.h"
#include "engine/localized_text.h"
#include "engine/pointer_handler.h"
#include "ui/calendar_day_cell_ui.h"

namespace Client::UI {

// The month shown by the daily calendar: "YEAR" and "MONTH" on its title, and the previous and
// next presses, refused before January 2018 and after the current month.
class DailyChallenge_SelectMonthUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_SelectMonthUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectMonthUI>& type);

    // The month of `day`.
    void Init(const Info::DateTime& day);
    void Refresh();
    // A refused press only raises its event; the buttons stay as they are.
    void OnPrevClick();
    void OnNextClick();

    const Info::DateTime& selectMonth() const { return select_month_; }
    engine::LocalizedText* monthParam() const { return month_param_.get(); }

    std::function<void(const Info::DateTime&)> onChangePrevMonth;
    std::function<void(const Info::DateTime&)> onChangeNextMonth;
    std::function<void()> onNotMovePrevMonth;
    std::function<void()> onNotMoveNextMonth;

private:
    engine::Ref<engine::LocalizedText> month_param_;
    engine::Ref<engine::Button> prev_button_;
    engine::Ref<engine::Button> next_button_;
    Info::DateTime select_month_ = Info::DateTime::Now().FirstOfMonth();
};

// A day of the daily calendar: the shared cell's look from the day's record, and a tap that
// selects a playable day.
class DailyChallenge_CalendarDayUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "DailyChallenge_CalendarDayUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_CalendarDayUI>& type);

    // Shows `date` by its record and the clock; the selection is left as it is.
    void Init(const Info::DateTime& date);
    // Outside the month.
    void UnInit();
    void Select(bool select);
    // Raises onSelectDay for a day that can be played; dimmed and empty cells do nothing.
    void OnPointerClick(const engine::PointerEventData& event) override;

    Info::DateTime dayTime() const;
    bool isSelect() const;
    CalendarDayCellUI* cell() const { return cell_.get(); }

    std::function<void(const Info::DateTime&)> onSelectDay;

private:
    engine::Ref<CalendarDayCellUI> cell_;
};

// The month's grid of day cells, Sunday first, and the selected day.
class DailyChallenge_CalendarUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_CalendarUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_CalendarUI>& type);

    void SetMonthTime(const Info::DateTime& month) { month_time_ = month.FirstOfMonth(); }
    // Lays the month out over the cells.
    void Refresh();
    // Marks the cell of `day`, when there is one, and raises onChangeSelectDay(day) in any case.
    void SelectDayUI(const Info::DateTime& day);
    void OnSelectDayUI(const Info::DateTime& day) { SelectDayUI(day); }
    // The month shown becomes `month`; its latest playable day not won is selected (else the 1st).
    void OnChangePrevMonth(const Info::DateTime& month) { OnChangeMonth(month); }
    void OnChangeNextMonth(const Info::DateTime& month) { OnChangeMonth(month); }
    void OnChangeMonth(const Info::DateTime& month);
    void UnInit();

    // The selected cell's day, else the 1st of the month shown.
    Info::DateTime selectDayTime() const;
    const Info::DateTime& monthTime() const { return month_time_; }
    DailyChallenge_CalendarDayUI* Cell(size_t index) const;
    size_t cellCount() const { return day_list_ui_.size(); }
    DailyChallenge_CalendarDayUI* selectedCell() const { return select_day_ui_.get(); }

    std::function<void(const Info::DateTime&)> onChangeSelectDay;

private:
    std::vector<engine::Ref<DailyChallenge_CalendarDayUI>> day_list_ui_;
    engine::Ref<DailyChallenge_CalendarDayUI> select_day_ui_;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

}  // namespace Client::UI
