/*
 * Declares the panels beside the daily calendar's grid: the month's progress bar, the count of
 * wins that holds that bar, and the selected day's mark, date and buttons. The popup and its
 * layout push dates into the outer panels, which keep handles to the inner ones. Setting a date
 * and drawing it are separate steps in the progress bar and the day panel, so a caller can store
 * first and draw once. Months are stored as their first day and days without a time, which lets
 * two dates be compared directly.
 */
#pragma once

#include <functional>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/info/date_time.h"
#include "engine/handle.h"
#include "engine/localized_text.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/image.h"

namespace Client::UI {

// The month's progress bar: "COUNT" won days of "MAX_COUNT", the bar at their ratio, a mark at
// each trophy's count of days (10, 20, all) along it; a tap on it raises onCollection.
class DailyChallenge_TrophyProgressUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "DailyChallenge_TrophyProgressUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_TrophyProgressUI>& type);

    void Init(const Info::DateTime& month);
    // Stores the month without drawing it, so a Refresh has to follow. Any day of the month will
    // do: 17 March is kept as 1 March.
    void SetMonthTime(const Info::DateTime& month) { month_time_ = month.FirstOfMonth(); }
    void Refresh();
    void OnPointerClick(const engine::PointerEventData& event) override;

    // A reference to the field, so it follows a later SetMonthTime; copy it to keep the month.
    const Info::DateTime& monthTime() const { return month_time_; }
    // These getters read the handle at the moment of the call and can give null, so test the
    // pointer before use.
    engine::Slider* progress() const { return progress_.get(); }
    engine::LocalizedText* paramsManager() const { return params_manager_.get(); }
    engine::Text* maxDayText() const { return max_day_text_.get(); }
    const std::vector<engine::Ref<engine::RectTransform>>& trophyTicks() const { return trophy_tick_list_; }

    // Set by the popup's Connect, which sends the tap on to its own onCollection. There is one
    // slot, so a second assignment replaces the first.
    std::function<void()> onCollection;

private:
    engine::Ref<engine::LocalizedText> params_manager_;
    engine::Ref<engine::Slider> progress_;
    engine::Ref<engine::Text> max_day_text_;
    std::vector<engine::Ref<engine::RectTransform>> trophy_tick_list_;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

// "CLEAR_COUNT": the days won over every month; and the progress of the month shown.
class DailyChallenge_TrophyInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_TrophyInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_TrophyInfoUI>& type);

    // Called by the layout's Active, at opening and after a turn of the screen, with the month the
    // selector settled on. Later month changes come through OnChangeMonth.
    void Init(const Info::DateTime& month);
    void OnChangeMonth(const Info::DateTime& month);
    void Refresh();

    DailyChallenge_TrophyProgressUI* progressUI() const { return progress_ui_.get(); }
    engine::LocalizedText* paramsManager() const { return params_manager_.get(); }

private:
    void SetMonth(const Info::DateTime& month);

    engine::Ref<engine::LocalizedText> params_manager_;
    engine::Ref<DailyChallenge_TrophyProgressUI> progress_ui_;
    // A second copy of the month, next to the one in the progress bar: both have to move when the
    // month changes.
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

// Won on its day, won later, or not won.
class DailyChallenge_SelectDayCollectIconUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_SelectDayCollectIconUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectDayCollectIconUI>& type);

    // Both arguments are bool, so a swapped pair still compiles: the win comes first.
    void Collect(bool collect, bool today);

    engine::Object* todayCollect() const { return today_collect_.get(); }
    engine::Object* otherdayCollect() const { return otherday_collect_.get(); }
    engine::Object* nonCollect() const { return non_collect_.get(); }

private:
    engine::Ref<engine::Object> today_collect_;
    engine::Ref<engine::Object> otherday_collect_;
    engine::Ref<engine::Object> non_collect_;
};

// The selected day's "MONTH" and "DAY", on the today text or the other-day text.
class DailyChallenge_SelectDayDayInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_SelectDayDayInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectDayDayInfoUI>& type);

    void SetDatTime(const Info::DateTime& day);

    engine::Object* todayObject() const { return today_object_.get(); }
    engine::Object* otherdayObject() const { return otherday_object_.get(); }

private:
    engine::Ref<engine::Object> today_object_;
    engine::Ref<engine::Object> otherday_object_;
    engine::Ref<engine::LocalizedText> today_param_;
    engine::Ref<engine::LocalizedText> otherday_param_;
};

// The selected day: its win, its date, and play (not won), play again (won) or, while that day's
// deal runs, the in-progress button alone.
class DailyChallenge_SelectDayInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyChallenge_SelectDayInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectDayInfoUI>& type);

    // Opening and a later tap take the same path, so setup added for one has to suit the other.
    void Init(const Info::DateTime& day) { OnChangeSelectDay(day); }
    // Runs from the grid's day change before the popup stores the day, so the popup's
    // selectedDayTime still has the old day here. Use the argument.
    void OnChangeSelectDay(const Info::DateTime& day);
    // Stores without drawing; the layout's Active calls Refresh next. The time is dropped: 5 May
    // 14:30 becomes 5 May 00:00.
    void SetDayTime(const Info::DateTime& day) { day_time_ = day.Date(); }
    void Refresh();

    const Info::DateTime& dayTime() const { return day_time_; }
    DailyChallenge_SelectDayCollectIconUI* collectIconUI() const { return collect_icon_ui_.get(); }
    DailyChallenge_SelectDayDayInfoUI* dayInfoUI() const { return day_info_ui_.get(); }
    engine::Object* playButton() const { return play_button_.get(); }
    engine::Object* replayButton() const { return replay_button_.get(); }
    engine::Object* playingButton() const { return playing_button_.get(); }

private:
    engine::Ref<DailyChallenge_SelectDayCollectIconUI> collect_icon_ui_;
    engine::Ref<DailyChallenge_SelectDayDayInfoUI> day_info_ui_;
    engine::Ref<engine::Object> play_button_;
    engine::Ref<engine::Object> replay_button_;
    engine::Ref<engine::Object> playing_button_;
    Info::DateTime day_time_ = Info::DateTime::MinValue();
};

}  // namespace Client::UI
