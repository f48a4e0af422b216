#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/info/date_time.h"
#include "engine/base/math.h"
#include "engine/canvas_group.h"
#include "engine/ease.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/localized_text.h"
#include "engine/particle_burst.h"
#include "engine/routine.h"
#include "engine/slider.h"
#include "engine/tween.h"
#include "ui/calendar_day_cell_ui.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/popup_root_ui.h"
#include "ui/screen_ui.h"

namespace Client::Info::User {
class DailyChallengeMonthInfo;
}

namespace Client::UI {

// The month title: "YEAR" and the month's name as "MONTH".
class DailyResult_MonthUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyResult_MonthUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_MonthUI>& type);
    void Init(const Info::DateTime& day);
    void Refresh();
    const Info::DateTime& selectMonth() const { return select_month_; }

private:
    engine::Ref<engine::LocalizedText> month_param_;
    Info::DateTime select_month_ = Info::DateTime::Now().FirstOfMonth();
};

// The month's 42 cells (Sunday first) with the won day highlighted, and the burst the crown ends in.
// Its cells take no taps.
class DailyResult_CalendarUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyResult_CalendarUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_CalendarUI>& type);
    // The burst lands this far below the cell's centre.
    static constexpr float kCrownEffectDrop = 48.f;

    void SetMonthTime(const Info::DateTime& month) { month_time_ = month.FirstOfMonth(); }
    const Info::DateTime& monthTime() const { return month_time_; }
    // Lays out the month from the records and the clock; no cell stays highlighted.
    void Refresh();
    // Highlights the cell of `day` with its marks hidden (the day looks not yet won).
    void SelectDayUI(const Info::DateTime& day);
    // The highlighted cell shown from its record again (its mark comes back).
    void RefreshSelectDayUI();
    void Init(const Info::DateTime& month, const Info::DateTime& day);
    void ShowCrownEffect();
    void UnInit();
    void MoveFrame() {}

    // The highlighted day, else the 1st of the month.
    Info::DateTime selectDayTime() const;
    // The highlighted cell's world and local positions, else zero.
    engine::Vector3 selectDayPosition() const;
    engine::Vector3 selectDayLocalPosition() const;
    CalendarDayCellUI* selectDayUI() const { return select_day_ui_.get(); }
    CalendarDayCellUI* Cell(size_t index) const;
    size_t cellCount() const { return day_list_ui_.size(); }
    engine::ParticleBurst* crownFinishEffect() const { return crown_finish_ps_.get(); }

private:
    void ShowDay(CalendarDayCellUI& cell, const Info::DateTime& date);

    std::vector<engine::Ref<CalendarDayCellUI>> day_list_ui_;
    engine::Ref<engine::ParticleBurst> crown_finish_ps_;
    engine::Ref<CalendarDayCellUI> select_day_ui_;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

// The month's won-day counter: after a delay it counts from 0 to the month's won days, with the
// bar and the month's length beside it.
class DailyResult_TrophyInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyResult_TrophyInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_TrophyInfoUI>& type);

    void Init(const Info::DateTime& month);
    void UnInit();
    void MoveFrame();
    void Refresh() {}
    float clearCount() const { return clear_count_; }
    const Info::DateTime& monthTime() const { return month_time_; }
    Info::User::DailyChallengeMonthInfo* monthInfo();
    engine::Slider* progress() const { return progress_.get(); }
    engine::LocalizedText* counter() const { return params_manager_.get(); }

private:
    engine::Ref<engine::LocalizedText> params_manager_;
    engine::Ref<engine::Slider> progress_;
    engine::Ref<engine::Text> max_day_text_;
    float progress_delay_ = 1.5f;
    float progress_time_ = 0.5f;
    engine::Ease ease_type_ = engine::Ease::Linear;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
    float clear_count_ = 0.f;
    Info::User::DailyChallengeMonthInfo* month_info_ = nullptr;
    engine::TweenHandle count_tween_{};
};

// The calendar panel: title, calendar, counter and the month's picture; it reports the won day to
// the crown, and fades away once the crown has landed.
class DailyResult_DailyUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyResult_DailyUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_DailyUI>& type);
    static constexpr float kFadeOutY = -80.f;

    void Init(const Info::DateTime& day);
    void UnInit();
    void MoveFrame();
    void Refresh();
    // The opening is over: the crown sound, and the won day with its world position.
    void OnFinishOpenSeq();
    // The crown has landed: the day's mark and burst, then the panel fades away.
    void OnFinishFadeCrown();

    engine::CanvasGroup* canvasGroup() const { return canvas_group_.get(); }
    DailyResult_MonthUI* monthUI() const { return month_ui_.get(); }
    DailyResult_CalendarUI* calendarUI() const { return calendar_ui_.get(); }
    DailyResult_TrophyInfoUI* trophyUI() const { return trophy_ui_.get(); }
    engine::Image* bgImage() const { return bg_image_.get(); }

    std::function<void(const Info::DateTime&, engine::Vector3)> onSelectDay;
    std::function<void()> onFinishFadeOut;

private:
    engine::Ref<engine::CanvasGroup> canvas_group_;
    engine::Ref<DailyResult_MonthUI> month_ui_;
    engine::Ref<DailyResult_CalendarUI> calendar_ui_;
    engine::Ref<DailyResult_TrophyInfoUI> trophy_ui_;
    engine::Ref<engine::Image> bg_image_;
    float fade_out_duration_ = 0.2f;
    float fade_out_delay_ = 0.1f;
    engine::Ease fade_out_ease_ = engine::Ease::OutCubic;
};

// The crown: today's or another day's, flying onto the won day.
class DailyResult_CrownUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DailyResult_CrownUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_CrownUI>& type);
    static constexpr float kLandedScale = 0.3f;

    void Init(const Info::DateTime& clear_day);
    // After a short delay, moves to `position` (world) and shrinks; then onFinishFade and hides.
    void OnFinishOpenCalendar(const Info::DateTime& day, engine::Vector3 position);
    void UnInit() { SetLocalPosition({}); }
    void MoveFrame() {}
    void Refresh() {}
    engine::Object* todayImage() const { return today_image_.get(); }
    engine::Object* otherDayImage() const { return other_day_image_.get(); }

    std::function<void()> onFinishFade;

private:
    engine::Ref<engine::Object> today_image_;
    engine::Ref<engine::Object> other_day_image_;
    float fade_out_time_ = 0.3f;
    float fade_out_delay_ = 0.1f;
    engine::Ease fade_out_ease_ = engine::Ease::Linear;
};

// A layout holder the popup does not use (it scales one root instead).
class DailyResult_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "DailyResult_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyResult_OrientationUI>& type);
    void Active(const Info::DateTime& day);
    void Deactive();
    void MoveFrame();
    void Refresh();

private:
    engine::Ref<DailyResult_DailyUI> daily_ui_;
    engine::Ref<DailyResult_CrownUI> crown_ui_;
};

// The first win of a daily-challenge day: the month with that day highlighted, the counter of won
// days, the crown flying onto the day, its mark and burst, then the panel fades and onClose is
// raised. The sequence runs from this popup's own routine; a watchdog on unscaled time raises
// onClose should it not end. Each opening raises onClose at most once, and starts fully visible.
class DailyResultPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "DailyResultPopupUI";

    PopupUIType Type() const override { return PopupUIType::DailyResult; }
    void Init() override { Deactive(); }
    // "CLEAR_DAY_TIME": the won day (Info::DateTime); missing, today.
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void MoveFrame() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override;
    void CloseEvent() override { OnCloseClick(); }
    void OnCloseClick();

    std::function<void()> onClose;

    const Info::DateTime& selectedDayTime() const { return selected_day_time_; }
    DailyResult_DailyUI* dailyUI() const { return daily_ui_.get(); }
    DailyResult_CrownUI* crownUI() const { return crown_ui_.get(); }
    PopupRootUI* root() const { return root_.get(); }
    // When the opening ends and the crown starts (seconds after opening), and the watchdog's bound.
    float finishOpenSeqTime() const { return finish_open_seq_time_; }
    void SetFinishOpenSeqTime(float seconds) { finish_open_seq_time_ = seconds; }
    static constexpr double kWatchdogSeconds = 6.0;

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    engine::Routine DoOpenSeq();
    engine::Routine DoWatchdog();
    void ResetLook();

    engine::Ref<DailyResult_DailyUI> daily_ui_;
    engine::Ref<DailyResult_CrownUI> crown_ui_;
    engine::Ref<PopupRootUI> root_;
    Info::DateTime selected_day_time_ = Info::DateTime::Now().Date();
    // The panel grows in from this scale and fades in over the time; the crown starts at the end.
    float open_from_scale_ = 0.9f;
    float open_time_ = 0.3f;
    float finish_open_seq_time_ = 2.2f;
    bool closed_ = true;
    engine::RoutineHandle open_seq_{};
    engine::RoutineHandle watchdog_{};
};

}  // namespace Client::UI
