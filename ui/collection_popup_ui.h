#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/info/date_time.h"
#include "engine/button.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/localized_text.h"
#include "engine/pointer_handler.h"
#include "engine/tween.h"
#include "records/daily_challenge_info_manager.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// The year of the trophy list, from 2018 to this year; a press at a limit does nothing.
class Collection_SelectYearUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Collection_SelectYearUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Collection_SelectYearUI>& type);

    void Init(const Info::DateTime& day);
    void Refresh();
    void OnPrevClick();
    void OnNextClick();

    const Info::DateTime& selectYear() const { return select_year_; }
    engine::Button* prevButton() const { return prev_button_.get(); }
    engine::Button* nextButton() const { return next_button_.get(); }

    // Both carry the new year as its 1 January.
    std::function<void(const Info::DateTime&)> onChangePrevMonth;
    std::function<void(const Info::DateTime&)> onChangeNextMonth;

private:
    engine::Ref<engine::Button> prev_button_;
    engine::Ref<engine::Button> next_button_;
    engine::Ref<engine::Text> year_text_;
    Info::DateTime select_year_{Info::DateTime::Now().year, 1, 1, 0, 0, 0};
};

// A month of the list: the picture of its trophy; a tap selects it.
class Collection_MonthListItemUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Collection_MonthListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Collection_MonthListItemUI>& type);

    void Init(const Info::DateTime& month);
    void Refresh();
    void Select(bool select);
    void OnPointerClick(const engine::PointerEventData& event) override;

    const Info::DateTime& monthTime() const { return month_time_; }
    bool isSelect() const;
    // The trophy picture shown: none, bronze, silver or gold.
    Info::User::DailyChallengeTrophyType shownTrophy() const;

    std::function<void(const Info::DateTime&)> onSelectMonthTime;

private:
    engine::Ref<engine::Image> disable_tropy_image_;
    engine::Ref<engine::Image> bronze_tropy_image_;
    engine::Ref<engine::Image> silver_tropy_image_;
    engine::Ref<engine::Image> gold_tropy_image_;
    engine::Ref<engine::Object> select_;
    engine::Ref<engine::Object> twinkle_obj_;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

// The twelve months of a year, January first, and the selected month. A year change slides the
// old year out and the new one in.
class Collection_MonthListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Collection_MonthListUI";
    static constexpr float kSlideTime = 0.15f;
    static void DescribeFields(engine::ComponentTypeBuilder<Collection_MonthListUI>& type);

    // The year's months, the current month of today selected.
    void Init(const Info::DateTime& year);
    void Refresh();
    // Marks the item of `month`, when there is one, and raises onChangeSelectMonth(month) in any case.
    void SelectMonthUI(const Info::DateTime& month);
    void OnSelectMonthUI(const Info::DateTime& month) { SelectMonthUI(month); }
    void OnChangePrevYear(const Info::DateTime& year) { Slide(year, 1.f); }
    void OnChangeNextYear(const Info::DateTime& year) { Slide(year, -1.f); }
    void UnInit();

    // The selected item's month, else the 1st of the year's month.
    Info::DateTime selectMonthTime() const;
    const Info::DateTime& yearTime() const { return year_time_; }
    Collection_MonthListItemUI* Item(size_t index) const;
    size_t itemCount() const { return month_list_ui_.size(); }
    bool sliding() const { return scroll_seq_.alive(); }

    std::function<void(const Info::DateTime&)> onChangeSelectMonth;

protected:
    void OnDisable() override;

private:
    // `out`: +1 moves the old year off to the right (the previous year comes in from the left).
    void Slide(const Info::DateTime& year, float out);

    std::vector<engine::Ref<Collection_MonthListItemUI>> month_list_ui_;
    engine::Ref<Collection_MonthListItemUI> select_ui_;
    Info::DateTime year_time_ = Info::DateTime::MinValue();
    engine::Tween scroll_seq_;
    float rest_x_ = 0.f;
    bool rest_known_ = false;
};

// The selected month: its trophy, its won days of all, and the days still needed for the next
// trophy ("TARGET_TROPHY" takes the trophy's name as it stands).
class Collection_SelectMonthInfoUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Collection_SelectMonthInfoUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Collection_SelectMonthInfoUI>& type);

    void Init(const Info::DateTime& month) { OnChangeSelectMonth(month); }
    void OnChangeSelectMonth(const Info::DateTime& month);
    void SetMonthTime(const Info::DateTime& month) { month_time_ = month.FirstOfMonth(); }
    void Refresh();

    const Info::DateTime& monthTime() const { return month_time_; }
    engine::Object* leftTrophyObject() const { return left_trophy_obj_.get(); }
    engine::Object* leftMaxTrophyObject() const { return left_max_trophy_obj_.get(); }
    engine::LocalizedText* leftCountOfTrophyParam() const { return left_count_of_tropy_param_.get(); }
    engine::LocalizedText* leftCountParam() const { return left_count_param_.get(); }
    Info::User::DailyChallengeTrophyType shownTrophy() const;

private:
    engine::Ref<engine::Image> disable_trophy_image_;
    engine::Ref<engine::Image> bronze_trophy_image_;
    engine::Ref<engine::Image> silver_trophy_image_;
    engine::Ref<engine::Image> gold_trophy_image_;
    engine::Ref<engine::LocalizedText> month_param_;
    engine::Ref<engine::LocalizedText> left_count_param_;
    engine::Ref<engine::LocalizedText> left_count_of_tropy_param_;
    engine::Ref<engine::Object> left_trophy_obj_;
    engine::Ref<engine::Object> left_max_trophy_obj_;
    Info::DateTime month_time_ = Info::DateTime::MinValue();
};

// One layout of the collection: the year, the month list and the detail panel.
class Collection_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Collection_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Collection_OrientationUI>& type);

    // This year, the current month selected.
    void Active();
    void Deactive();

    Collection_SelectYearUI* yearUI() const { return year_ui_.get(); }
    Collection_MonthListUI* monthListUI() const { return month_list_ui_.get(); }
    Collection_SelectMonthInfoUI* selectMonthInfoUI() const { return select_month_info_ui_.get(); }

private:
    engine::Ref<Collection_SelectYearUI> year_ui_;
    engine::Ref<Collection_MonthListUI> month_list_ui_;
    engine::Ref<Collection_SelectMonthInfoUI> select_month_info_ui_;
};

// The daily-challenge trophies by month, from 2018 to this year. It changes nothing.
class CollectionPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "CollectionPopupUI";

    PopupUIType Type() const override { return PopupUIType::Collection; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnCloseClick();
    void OnPrevClick();
    void OnNextClick();

    std::function<void()> onClose;

    Collection_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void Connect(Collection_OrientationUI& layout);

    OrientationLayouts<Collection_OrientationUI> layouts_;
};

}  // namespace Client::UI
