/*
 * Shows the play statistics in tabbed pages, with a separate layout for each screen orientation.
 * Opening or turning the screen leads to ActiveUI, which closes the old layout and initialises
 * every page of the new one. A page reads its figures from the statistics manager and hands them
 * to its row list, which turns them into text. Toggles show and refresh single pages, while resets
 * and closing are passed to the opener as callbacks.
 */
#include "ui/statistics_popup_ui.h"

#include "core/base/extend_method.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/record_text.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Info::User::GameStatisticsInfoManager;

// Asked for afresh on each use and not stored; the result can be null, so callers test it before
// reading.
const GameStatisticsInfoManager* Statistics() { return Info::UserInfo<GameStatisticsInfoManager>::instance(); }

// An event the opener has not bound is ignored.
void Call(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

void Statistics_RecordListItemUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_RecordListItemUI>& type) {
    type.Reference("record_text", &Statistics_RecordListItemUI::record_text_);
}

void Statistics_RecordListItemUI::SetRecordValue(const std::string& text) {
    if (engine::Text* value = record_text_.get()) value->SetText(text);
}

void Statistics_RecordListUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_RecordListUI>& type) {
    type.References("item_ui_list", &Statistics_RecordListUI::item_ui_list_);
}

// Returns null both for an index past the end and for an empty reference, so callers need a single
// test.
Statistics_RecordListItemUI* Statistics_RecordListUI::Row(size_t index) const {
    return index < item_ui_list_.size() ? item_ui_list_[index].get() : nullptr;
}

void Statistics_RecordListUI::SetValues(const StatisticsRecordValues& values) {
    // The position in this array decides the row, so it must match the order of the rows in the
    // layout. The best time, for example, is texts[3] and goes to the fourth row.
    const std::string texts[kRowCount] = {RecordText::Count(values.play_count),      RecordText::Count(values.clear_count),
                                          RecordText::Rate(values.clear_rate),       RecordText::Time(values.best_clear_time),
                                          RecordText::Moves(values.best_clear_move), RecordText::Count(values.best_score)};
    for (size_t i = 0; i < kRowCount; ++i) {
        // A list with only four rows shows the first four values and skips the rest.
        if (Statistics_RecordListItemUI* row = Row(i)) row->SetRecordValue(texts[i]);
    }
}

void Statistics_TabPageUI::OnChangeToggle(bool active) {
    // The page is switched on before Active, so its refresh runs on a visible page.
    SetActive(active);
    if (active) {
        Active();
    } else {
        Deactive();
    }
}

void Statistics_OverviewPageUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_OverviewPageUI>& type) {
    // The field is protected in the base class, so C++ lets this class form the member pointer
    // only through its own name. The pointer still has the base's type, which is why the template
    // argument is written out. The suit pages do the same.
    type.Reference<Statistics_RecordListUI>("record_list_ui", &Statistics_OverviewPageUI::record_list_ui_);
}

void Statistics_OverviewPageUI::Init() {
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->Init();
    // Toggles keep their state between openings and need not fire, so the page fills itself here
    // without waiting for a tab change.
    Refresh();
}

void Statistics_OverviewPageUI::UnInit() {
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->UnInit();
}

void Statistics_OverviewPageUI::MoveFrame() {
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->MoveFrame();
}

void Statistics_OverviewPageUI::Refresh() {
    Statistics_RecordListUI* list = record_list_ui_.get();
    const GameStatisticsInfoManager* statistics = Statistics();
    // Without a list or a manager the rows keep the text they had.
    if (!list || !statistics) return;
    // The values are matched by position to the fields of StatisticsRecordValues. Several share a
    // type, so two swapped counts would still compile.
    list->SetValues({statistics->GetCountOfTotalPlay(), statistics->GetCountOfTotalClear(),
                     statistics->GetRateOfTotalClear(), statistics->GetTimeOfBestClear(),
                     statistics->GetCountOfBestClearMove(), statistics->GetScoreOfBestClear()});
}

// Finds the record for this page's suit count before the first Refresh, which does nothing while
// info_ is null. A missing record is logged and the rest of the setup still runs.
void Statistics_SuitPageUI::Init() {
    const GameStatisticsInfoManager* statistics = Statistics();
    info_ = statistics ? statistics->GetGameStatisticsInfoByStatisticsType(type_) : nullptr;
    if (!info_) {
        engine::Log::Warn("ui", "statistics page " + ExtendMethod::EnumText(type_) + ": no record; the page stays empty");
    }
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->Init();
    Refresh();
}

void Statistics_SuitPageUI::UnInit() {
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->UnInit();
    // Clearing the pointer turns later refreshes into no-ops, so a toggle change after closing
    // cannot read an old record.
    info_ = nullptr;
}

void Statistics_SuitPageUI::MoveFrame() {
    if (Statistics_RecordListUI* list = record_list_ui_.get()) list->MoveFrame();
}

void Statistics_SuitPageUI::Refresh() {
    Statistics_RecordListUI* list = record_list_ui_.get();
    // A null record means the page is not initialised or had no record at Init. Only the next Init
    // looks for it again from that state.
    if (!list || !info_) return;
    // Looked up again: a reload of the statistics may have replaced the record since Init.
    const GameStatisticsInfoManager* statistics = Statistics();
    info_ = statistics ? statistics->GetGameStatisticsInfoByStatisticsType(type_) : nullptr;
    // If the record has gone, the rows keep their last text and the page stays idle until it is
    // initialised again.
    if (!info_) return;
    list->SetValues({info_->playCount(), info_->clearCount(), info_->clearRate(), info_->bestClearTime(),
                     info_->bestClearMove(), info_->bestScore()});
}

void Statistics_Suit1PageUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit1PageUI>& type) {
    type.Reference<Statistics_RecordListUI>("record_list_ui", &Statistics_Suit1PageUI::record_list_ui_);
}

void Statistics_Suit2PageUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit2PageUI>& type) {
    type.Reference<Statistics_RecordListUI>("record_list_ui", &Statistics_Suit2PageUI::record_list_ui_);
}

void Statistics_Suit4PageUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_Suit4PageUI>& type) {
    type.Reference<Statistics_RecordListUI>("record_list_ui", &Statistics_Suit4PageUI::record_list_ui_);
}

void Statistics_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Statistics_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Statistics_OrientationUI::orientation_)
        .References("tab_button_list", &Statistics_OrientationUI::tab_button_list_)
        .References("tab_page_ui_list", &Statistics_OrientationUI::tab_page_ui_list_);
}

void Statistics_OrientationUI::Awake() {
    // Each toggle drives the page at its position; the pages start as their toggles stand.
    for (size_t i = 0; i < tab_button_list_.size() && i < tab_page_ui_list_.size(); ++i) {
        engine::Toggle* tab = tab_button_list_[i].get();
        Statistics_TabPageUI* page = tab_page_ui_list_[i].get();
        if (!tab || !page) continue;
        // The listener holds a reference and not a bare pointer, and tests it at every change,
        // because the toggle may outlive the page.
        tab->onValueChanged.Add([ref = engine::Ref<Statistics_TabPageUI>(page)](bool on) {
            if (Statistics_TabPageUI* p = ref.get()) p->OnChangeToggle(on);
        });
        // Sets only the visibility. No figures are read here; that waits until Active initialises
        // the pages.
        page->SetActive(tab->isOn());
    }
}

Statistics_TabPageUI* Statistics_OrientationUI::Page(size_t index) const {
    return index < tab_page_ui_list_.size() ? tab_page_ui_list_[index].get() : nullptr;
}

// The first toggle that is on decides. If it has no page at its position the result is null, and
// later toggles are not tried.
Statistics_TabPageUI* Statistics_OrientationUI::ShownPage() const {
    for (size_t i = 0; i < tab_button_list_.size(); ++i) {
        const engine::Toggle* tab = tab_button_list_[i].get();
        if (tab && tab->isOn()) return Page(i);
    }
    return nullptr;
}

// Hidden pages are initialised too, so a suit page already has its record when its tab is first
// chosen; otherwise its refresh would write nothing.
void Statistics_OrientationUI::Active() {
    for (const auto& ref : tab_page_ui_list_) {
        if (Statistics_TabPageUI* page = ref.get()) page->Init();
    }
}

void Statistics_OrientationUI::Deactive() {
    for (const auto& ref : tab_page_ui_list_) {
        if (Statistics_TabPageUI* page = ref.get()) page->UnInit();
    }
}

void Statistics_OrientationUI::MoveFrame() {
    for (const auto& ref : tab_page_ui_list_) {
        if (Statistics_TabPageUI* page = ref.get()) page->MoveFrame();
    }
}

void Statistics_OrientationUI::Refresh() {
    for (const auto& ref : tab_page_ui_list_) {
        if (Statistics_TabPageUI* page = ref.get()) page->Refresh();
    }
}

// Works through the toggle and does not touch the page, so a tab chosen from code takes the same
// route as one chosen by hand, through the listener added in Awake.
void Statistics_OrientationUI::ChangeTabPageByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(tab_button_list_.size())) return;
    if (engine::Toggle* tab = tab_button_list_[static_cast<size_t>(index)].get()) tab->SetIsOn(true);
}

void StatisticsPopupUI::Init() {
    // Layouts are registered before the popup is put into its closed state, and ActiveUI later
    // searches among them.
    layouts_.Register();
    Deactive();
}

void StatisticsPopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void StatisticsPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Statistics_OrientationUI* next = layouts_.Find(orientation);
    // With no layout for this orientation the current one stays open and unchanged.
    if (!next) return;
    // The old layout is closed before the new one opens. When both are the same object this order
    // matters: it is switched off, then on, and its pages look up their records again. The reverse
    // order would leave it hidden.
    if (Statistics_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active();
}

// The pages drop their records before their layout is hidden. With no active layout, only the
// popup's own object is switched off.
void StatisticsPopupUI::Deactive() {
    if (Statistics_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
        layouts_.Forget();
    }
    SetActive(false);
}

void StatisticsPopupUI::MoveFrame() {
    if (Statistics_OrientationUI* layout = layouts_.active()) layout->MoveFrame();
}

void StatisticsPopupUI::Refresh() {
    if (Statistics_OrientationUI* layout = layouts_.active()) layout->Refresh();
}

// Passes on which suit count to reset. Nothing is redrawn here, so the rows show new figures only
// after a Refresh.
void StatisticsPopupUI::RaiseReset(SpiderSuitType suit) {
    if (onResetRecord) onResetRecord(suit);
}

void StatisticsPopupUI::OnResetRecordAll() { Call(onAllResetRecord); }
void StatisticsPopupUI::OnResetRecordSuit1() { RaiseReset(SpiderSuitType::Suit_1); }
void StatisticsPopupUI::OnResetRecordSuit2() { RaiseReset(SpiderSuitType::Suit_2); }
void StatisticsPopupUI::OnResetRecordSuit4() { RaiseReset(SpiderSuitType::Suit_4); }
void StatisticsPopupUI::OnCloseClick() { Call(onClose); }

// A root without the orientation component is refused and nothing is added.
bool StatisticsPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Statistics_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

std::function<void()> StatisticsPopupUI::FindHandler(std::string_view name) {
    // The table is static and holds member pointers, so one copy serves every popup and the
    // instance is supplied at lookup. The names are plain strings: renaming a method does not
    // change them.
    static const HandlerTable<StatisticsPopupUI> kHandlers{{"OnResetRecordAll", &StatisticsPopupUI::OnResetRecordAll},
                                                           {"OnResetRecordSuit1", &StatisticsPopupUI::OnResetRecordSuit1},
                                                           {"OnResetRecordSuit2", &StatisticsPopupUI::OnResetRecordSuit2},
                                                           {"OnResetRecordSuit4", &StatisticsPopupUI::OnResetRecordSuit4},
                                                           {"OnCloseClick", &StatisticsPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
