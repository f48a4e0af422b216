#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/data/definition_enums.h"
#include "core/info/time_span.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/toggle.h"
#include "records/game_statistics_info_manager.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One row of a statistics page: the value's text (its label is the layout's).
class Statistics_RecordListItemUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Statistics_RecordListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_RecordListItemUI>& type);
    void SetRecordValue(const std::string& text);
    engine::Text* recordText() const { return record_text_.get(); }

private:
    engine::Ref<engine::Text> record_text_;
};

// The six values a page shows, resettable tier only.
struct StatisticsRecordValues {
    int play_count = 0;
    int clear_count = 0;
    float clear_rate = 0.f;
    Info::TimeSpan best_clear_time;
    int best_clear_move = 0;
    int best_score = 0;
};

// The rows of a page in their fixed order: plays, wins, rate, best time, fewest moves, best score.
class Statistics_RecordListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Statistics_RecordListUI";
    static constexpr size_t kRowCount = 6;
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_RecordListUI>& type);

    void Init() {}
    void UnInit() {}
    void MoveFrame() {}
    void Refresh() {}
    // Writes each row the list has; the rows beyond its length are left out.
    void SetValues(const StatisticsRecordValues& values);
    Statistics_RecordListItemUI* Row(size_t index) const;
    size_t rowCount() const { return item_ui_list_.size(); }

private:
    std::vector<engine::Ref<Statistics_RecordListItemUI>> item_ui_list_;
};

// A tab page: its toggle shows it (and refreshes it) or hides it.
class Statistics_TabPageUI : public Base::MonoCache {
public:
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual void Refresh() {}
    void OnChangeToggle(bool active);
    Statistics_RecordListUI* recordList() const { return record_list_ui_.get(); }

protected:
    engine::Ref<Statistics_RecordListUI> record_list_ui_;
};

// The totals over every suit count.
class Statistics_OverviewPageUI : public Statistics_TabPageUI {
public:
    static constexpr const char* kTypeName = "Statistics_OverviewPageUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_OverviewPageUI>& type);
    void Init() override;
    void UnInit() override;
    void Active() override { Refresh(); }
    void MoveFrame() override;
    void Refresh() override;
};

// One suit count's record, looked up at Init and kept until UnInit; without it nothing is written.
class Statistics_SuitPageUI : public Statistics_TabPageUI {
public:
    void Init() override;
    void UnInit() override;
    void Active() override { Refresh(); }
    void MoveFrame() override;
    void Refresh() override;
    const Info::User::GameStatisticsInfo* info() const { return info_; }

protected:
    explicit Statistics_SuitPageUI(Info::User::StatisticsType type) : type_(type) {}

private:
    Info::User::StatisticsType type_;
    // Reached through the manager, which owns it; kept only while the page is initialised, and
    // looked up again at each refresh.
    const Info::User::GameStatisticsInfo* info_ = nullptr;
};

class Statistics_Suit1PageUI : public Statistics_SuitPageUI {
public:
    static constexpr const char* kTypeName = "Statistics_Suit1PageUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit1PageUI>& type);
    Statistics_Suit1PageUI() : Statistics_SuitPageUI(Info::User::StatisticsType::Suit1) {}
};

class Statistics_Suit2PageUI : public Statistics_SuitPageUI {
public:
    static constexpr const char* kTypeName = "Statistics_Suit2PageUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit2PageUI>& type);
    Statistics_Suit2PageUI() : Statistics_SuitPageUI(Info::User::StatisticsType::Suit2) {}
};

class Statistics_Suit4PageUI : public Statistics_SuitPageUI {
public:
    static constexpr const char* kTypeName = "Statistics_Suit4PageUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit4PageUI>& type);
    Statistics_Suit4PageUI() : Statistics_SuitPageUI(Info::User::StatisticsType::Suit4) {}
};

// One layout: the tab toggles and their pages, paired by position. The toggles keep their state
// between openings (the tab is not reset); each layout has its own.
class Statistics_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Statistics_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Statistics_OrientationUI>& type);

    void Active();
    void Deactive();
    void MoveFrame();
    void Refresh();
    // Switches the toggle at `index` on; an index outside the list does nothing.
    void ChangeTabPageByIndex(int index);

    const std::vector<engine::Ref<engine::Toggle>>& tabs() const { return tab_button_list_; }
    Statistics_TabPageUI* Page(size_t index) const;
    // The page whose toggle is on, or none.
    Statistics_TabPageUI* ShownPage() const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Toggle>> tab_button_list_;
    std::vector<engine::Ref<Statistics_TabPageUI>> tab_page_ui_list_;
};

// The statistics: an overview and a page per suit count, the reset buttons and a close. It changes
// nothing itself: the resets and the close are raised to the opener.
class StatisticsPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "StatisticsPopupUI";
    using SpiderSuitType = Data::Definition::SpiderSuitType;

    PopupUIType Type() const override { return PopupUIType::Statistics; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void MoveFrame() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnResetRecordAll();
    void OnResetRecordSuit1();
    void OnResetRecordSuit2();
    void OnResetRecordSuit4();
    void OnCloseClick();

    std::function<void()> onAllResetRecord;
    std::function<void(SpiderSuitType)> onResetRecord;
    std::function<void()> onClose;

    Statistics_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void RaiseReset(SpiderSuitType suit);

    OrientationLayouts<Statistics_OrientationUI> layouts_;
};

}  // namespace Client::UI
