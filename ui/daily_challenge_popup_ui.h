#pragma once

#include <functional>
#include <string_view>

#include "core/info/date_time.h"
#include "engine/handle.h"
#include "ui/daily_challenge_calendar_ui.h"
#include "ui/daily_challenge_day_info_ui.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One layout of the daily calendar: the month selector, the grid, the trophy progress and the
// selected day's panel.
class DailyChallenge_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "DailyChallenge_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_OrientationUI>& type);

    // Shows the month of `day` with `day` selected.
    void Active(const Info::DateTime& day);
    void Deactive();
    void Refresh();
    // Makes sure the month's record exists.
    void OnChangeMonth(const Info::DateTime& month);

    DailyChallenge_SelectMonthUI* selectMonthUI() const { return select_month_ui_.get(); }
    DailyChallenge_CalendarUI* calendarUI() const { return calender_ui_.get(); }
    DailyChallenge_TrophyInfoUI* trophyInfoUI() const { return trophy_info_ui_.get(); }
    DailyChallenge_SelectDayInfoUI* selectDayInfoUI() const { return select_day_info_ui_.get(); }

private:
    engine::Ref<DailyChallenge_SelectMonthUI> select_month_ui_;
    engine::Ref<DailyChallenge_CalendarUI> calender_ui_;
    engine::Ref<DailyChallenge_TrophyInfoUI> trophy_info_ui_;
    engine::Ref<DailyChallenge_SelectDayInfoUI> select_day_info_ui_;
};

// The daily-challenge calendar. Play raises onPlay with the selected day, which the opener checks;
// the in-progress button closes the popup, back to the deal. The selected day outlives a turn and
// a close.
class DailyChallengePopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "DailyChallengePopupUI";

    PopupUIType Type() const override { return PopupUIType::DailyChallenge; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnChangeSelectDay(const Info::DateTime& day) { selected_day_time_ = day.Date(); }
    void OnPlayClick();
    void OnPlayingClick() { OnCloseClick(); }
    void OnNotMovePrevMonthClick();
    void OnNotMoveNextMonthClick();
    void OnCollectionClick();
    void OnRankingClick();
    void OnCloseClick();
    void OnPrevClick();
    void OnNextClick();

    std::function<void()> onNotMovePrevMonth;
    std::function<void()> onNotMoveNextMonth;
    std::function<void()> onCollection;
    std::function<void(const Info::DateTime&)> onPlay;
    std::function<void()> onRanking;
    std::function<void()> onClose;

    const Info::DateTime& selectedDayTime() const { return selected_day_time_; }
    DailyChallenge_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void Connect(DailyChallenge_OrientationUI& layout);

    OrientationLayouts<DailyChallenge_OrientationUI> layouts_;
    Info::DateTime selected_day_time_ = Info::DateTime::Now().Date();
};

}  // namespace Client::UI
