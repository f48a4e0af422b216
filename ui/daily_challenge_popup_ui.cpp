/*
 * Runs the daily calendar popup: it picks the layout for the screen's orientation, fills its parts
 * for one selected day and ties them together with callbacks. Connect wires a layout when it is
 * adopted. A tapped cell then reports to the grid, and the grid to the day panel and the popup; a
 * month change goes from the selector to the grid, the trophies and the records. The popup keeps
 * the selected day itself, which is how the choice passes from one layout to another.
 */
#include "ui/daily_challenge_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/daily_challenge_dates.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Calling an empty std::function throws, so an event without a listener is skipped here.
void Call(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

void DailyChallenge_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_OrientationUI>& type) {
    // The names are given apart from the C++ members, so renaming a member leaves them as they
    // are.
    type.Field<engine::ScreenOrientation>("orientation", &DailyChallenge_OrientationUI::orientation_)
        .Reference("select_month_ui", &DailyChallenge_OrientationUI::select_month_ui_)
        .Reference("calender_ui", &DailyChallenge_OrientationUI::calender_ui_)
        .Reference("trophy_info_ui", &DailyChallenge_OrientationUI::trophy_info_ui_)
        .Reference("select_day_info_ui", &DailyChallenge_OrientationUI::select_day_info_ui_);
}

// The order matters. The selector settles the month first, and the grid, the trophies and the
// record lookup take its answer rather than `day`. Without a selector or a grid nothing is filled;
// the trophies and the panel are optional.
void DailyChallenge_OrientationUI::Active(const Info::DateTime& day) {
    DailyChallenge_SelectMonthUI* selector = select_month_ui_.get();
    DailyChallenge_CalendarUI* calendar = calender_ui_.get();
    if (!selector || !calendar) return;
    selector->Init(day);
    calendar->SetMonthTime(selector->selectMonth());
    calendar->Refresh();
    calendar->SelectDayUI(day);
    if (DailyChallenge_TrophyInfoUI* trophy = trophy_info_ui_.get()) trophy->Init(selector->selectMonth());
    if (DailyChallenge_SelectDayInfoUI* panel = select_day_info_ui_.get()) {
        // Read back from the grid, so the panel describes the day the grid holds as selected.
        panel->SetDayTime(calendar->selectDayTime());
        panel->Refresh();
    }
    OnChangeMonth(selector->selectMonth());
}

void DailyChallenge_OrientationUI::Deactive() {
    // The other parts need no teardown, as the next Active fills them anew.
    if (DailyChallenge_CalendarUI* calendar = calender_ui_.get()) calendar->UnInit();
}

void DailyChallenge_OrientationUI::Refresh() {
    if (DailyChallenge_SelectMonthUI* selector = select_month_ui_.get()) selector->Refresh();
    if (DailyChallenge_CalendarUI* calendar = calender_ui_.get()) calendar->Refresh();
    if (DailyChallenge_TrophyInfoUI* trophy = trophy_info_ui_.get()) trophy->Refresh();
    if (DailyChallenge_SelectDayInfoUI* panel = select_day_info_ui_.get()) panel->Refresh();
}

void DailyChallenge_OrientationUI::OnChangeMonth(const Info::DateTime& month) {
    if (auto* records = DailyDates::Records()) records->GetDailyChallengeMonthInfoByMonthTime(month);
}

void DailyChallengePopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void DailyChallengePopupUI::Active(const Base::Params&) {
    SetActive(true);
    // The day held by the records wins over the one kept here. Without records the kept day stays,
    // which at first is the date this popup was constructed.
    if (auto* records = DailyDates::Records()) selected_day_time_ = records->selectedDayTime().Date();
    ActiveUI(UIManager::CurrentOrientation());
}

void DailyChallengePopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    DailyChallenge_OrientationUI* next = layouts_.Find(orientation);
    // Leaves before the old layout is touched, so with no layout for this orientation the present
    // one stays on screen.
    if (!next) return;
    // The old layout is closed even when it is the same object as `next`, so a repeated call
    // restarts it in full.
    if (DailyChallenge_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    // The day comes from the popup because the old grid has just been uninitialised.
    next->Active(selected_day_time_);
}

void DailyChallengePopupUI::Deactive() {
    if (DailyChallenge_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
    }
    // Has to follow the block above, which still needs active() to find the layout.
    layouts_.Forget();
    SetActive(false);
}

void DailyChallengePopupUI::Refresh() {
    if (DailyChallenge_OrientationUI* layout = layouts_.active()) layout->Refresh();
}

void DailyChallengePopupUI::OnPlayClick() {
    // The listener gets a reference to the popup's own field, so it should copy the day if it may
    // cause another selection.
    if (onPlay) onPlay(selected_day_time_);
}

void DailyChallengePopupUI::OnNotMovePrevMonthClick() { Call(onNotMovePrevMonth); }
void DailyChallengePopupUI::OnNotMoveNextMonthClick() { Call(onNotMoveNextMonth); }
void DailyChallengePopupUI::OnCollectionClick() { Call(onCollection); }
void DailyChallengePopupUI::OnRankingClick() { Call(onRanking); }
void DailyChallengePopupUI::OnCloseClick() { Call(onClose); }

void DailyChallengePopupUI::OnPrevClick() {
    const DailyChallenge_OrientationUI* layout = layouts_.active();
    // The month belongs to the shown layout's selector, so the tap is passed on; with no active
    // layout it does nothing. The selector answers through the callbacks set in Connect.
    if (DailyChallenge_SelectMonthUI* selector = layout ? layout->selectMonthUI() : nullptr) selector->OnPrevClick();
}

void DailyChallengePopupUI::OnNextClick() {
    const DailyChallenge_OrientationUI* layout = layouts_.active();
    if (DailyChallenge_SelectMonthUI* selector = layout ? layout->selectMonthUI() : nullptr) selector->OnNextClick();
}

void DailyChallengePopupUI::Connect(DailyChallenge_OrientationUI& layout) {
    DailyChallenge_CalendarUI* calendar = layout.calendarUI();
    DailyChallenge_SelectMonthUI* selector = layout.selectMonthUI();
    DailyChallenge_TrophyInfoUI* trophy = layout.trophyInfoUI();
    DailyChallenge_SelectDayInfoUI* panel = layout.selectDayInfoUI();
    // The callbacks hold handles to the layout's parts and test them when they run, so a part that
    // is gone by then is skipped. The popup is captured as a plain `this` and has to outlive them.
    const engine::Ref<DailyChallenge_OrientationUI> self(&layout);
    if (calendar) {
        const engine::Ref<DailyChallenge_CalendarUI> grid(calendar);
        // Wires the cells present now; a cell added later would stay silent.
        for (size_t i = 0; i < calendar->cellCount(); ++i) {
            if (DailyChallenge_CalendarDayUI* cell = calendar->Cell(i)) {
                cell->onSelectDay = [grid](const Info::DateTime& day) {
                    if (DailyChallenge_CalendarUI* c = grid.get()) c->OnSelectDayUI(day);
                };
            }
        }
        const engine::Ref<DailyChallenge_SelectDayInfoUI> day_panel(panel);
        calendar->onChangeSelectDay = [this, day_panel](const Info::DateTime& day) {
            // The panel is updated first, then the popup's copy, which onPlay and the next layout
            // use.
            if (DailyChallenge_SelectDayInfoUI* p = day_panel.get()) p->OnChangeSelectDay(day);
            OnChangeSelectDay(day);
        };
    }
    if (selector) {
        const engine::Ref<DailyChallenge_CalendarUI> grid(calendar);
        const engine::Ref<DailyChallenge_TrophyInfoUI> info(trophy);
        // One function serves both directions, because it receives the month arrived at and not a
        // step.
        const auto change = [grid, info, self](const Info::DateTime& month) {
            if (DailyChallenge_CalendarUI* c = grid.get()) c->OnChangeMonth(month);
            if (DailyChallenge_TrophyInfoUI* t = info.get()) t->OnChangeMonth(month);
            if (DailyChallenge_OrientationUI* l = self.get()) l->OnChangeMonth(month);
        };
        selector->onChangePrevMonth = change;
        selector->onChangeNextMonth = change;
        selector->onNotMovePrevMonth = [this] { OnNotMovePrevMonthClick(); };
        selector->onNotMoveNextMonth = [this] { OnNotMoveNextMonthClick(); };
    }
    if (DailyChallenge_TrophyProgressUI* progress = trophy ? trophy->progressUI() : nullptr) {
        progress->onCollection = [this] { OnCollectionClick(); };
    }
}

bool DailyChallengePopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<DailyChallenge_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    Connect(*layout);
    return true;
}

std::function<void()> DailyChallengePopupUI::FindHandler(std::string_view name) {
    // The collection tap and the two refused month moves are absent because they arrive through
    // the callbacks set in Connect, not by name.
    static const HandlerTable<DailyChallengePopupUI> kHandlers{
        {"OnPrevClick", &DailyChallengePopupUI::OnPrevClick},       {"OnNextClick", &DailyChallengePopupUI::OnNextClick},
        {"OnPlayClick", &DailyChallengePopupUI::OnPlayClick},       {"OnPlayingClick", &DailyChallengePopupUI::OnPlayingClick},
        {"OnRankingClick", &DailyChallengePopupUI::OnRankingClick}, {"OnCloseClick", &DailyChallengePopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
