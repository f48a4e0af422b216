/*
 * Shows the daily-challenge trophies of a year, month by month, with details for the selected
 * month. The popup activates the layout for the current orientation, which starts the year
 * selector at today, fills the month list from it and then fills the detail panel. After that,
 * control runs through callbacks wired in Connect: a year change goes to the list, an item click
 * goes to the list, and the list's selection goes to the detail panel. Refreshes look the month
 * records up again rather than keeping them, so what is shown follows the records at that moment.
 */
#include "ui/collection_popup_ui.h"

#include <string>

#include "core/base/extend_method.h"
#include "core/base/resolution.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/daily_challenge_dates.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Info::User::DailyChallengeTrophyType;

// A year is passed around as its first of January at midnight, so month offsets can be added to it
// directly.
Info::DateTime FirstOfYear(int year) { return Info::DateTime{year, 1, 1, 0, 0, 0}; }

// Gives null when there are no records or the month is MinValue. Callers differ on null: a list
// item shows no trophy, while the detail panel keeps its present content.
Info::User::DailyChallengeMonthInfo* MonthRecord(const Info::DateTime& month) {
    auto* records = DailyDates::Records();
    return records && month != Info::DateTime::MinValue() ? records->GetDailyChallengeMonthInfoByMonthTime(month) : nullptr;
}

// One picture of four by the trophy.
void ShowTrophy(DailyChallengeTrophyType trophy, const engine::Ref<engine::Image>& none, const engine::Ref<engine::Image>& bronze,
                const engine::Ref<engine::Image>& silver, const engine::Ref<engine::Image>& gold) {
    const std::pair<const engine::Ref<engine::Image>*, DailyChallengeTrophyType> pictures[] = {
        {&none, DailyChallengeTrophyType::None},
        {&bronze, DailyChallengeTrophyType::Bronze},
        {&silver, DailyChallengeTrophyType::Silver},
        {&gold, DailyChallengeTrophyType::Gold}};
    // Every picture is set, not just the matching one, so the one from an earlier call goes off.
    // For Silver, the silver picture goes on and the other three go off.
    for (const auto& [picture, kind] : pictures) {
        if (engine::Image* image = picture->get()) image->object().SetActive(kind == trophy);
    }
}

// Reads the trophy back from the pictures' active flags, not from the records. None is the answer
// both when the empty picture shows and when no picture is on.
DailyChallengeTrophyType ShownTrophy(const engine::Ref<engine::Image>& bronze, const engine::Ref<engine::Image>& silver,
                                     const engine::Ref<engine::Image>& gold) {
    const auto on = [](const engine::Ref<engine::Image>& image) { return image.get() && image->object().activeSelf(); };
    if (on(gold)) return DailyChallengeTrophyType::Gold;
    if (on(silver)) return DailyChallengeTrophyType::Silver;
    if (on(bronze)) return DailyChallengeTrophyType::Bronze;
    return DailyChallengeTrophyType::None;
}

}  // namespace

void Collection_SelectYearUI::DescribeFields(engine::ComponentTypeBuilder<Collection_SelectYearUI>& type) {
    type.Reference("prev_button", &Collection_SelectYearUI::prev_button_)
        .Reference("next_button", &Collection_SelectYearUI::next_button_)
        .Reference("year_text", &Collection_SelectYearUI::year_text_);
}

// Only the year of the day counts. No callback is raised, so the month list has to be initialised
// separately, as Collection_OrientationUI::Active does.
void Collection_SelectYearUI::Init(const Info::DateTime& day) {
    select_year_ = FirstOfYear(day.year);
    Refresh();
}

void Collection_SelectYearUI::Refresh() {
    // Each button depends on the first of January of the neighbouring year: with 2024 selected,
    // the checks are for 2023-01-01 and 2025-01-01.
    if (engine::Button* prev = prev_button_.get()) prev->SetInteractable(!DailyDates::IsInvalid(FirstOfYear(select_year_.year - 1)));
    if (engine::Button* next = next_button_.get()) next->SetInteractable(!DailyDates::IsInvalid(FirstOfYear(select_year_.year + 1)));
    if (engine::Text* text = year_text_.get()) text->SetText(std::to_string(select_year_.year));
}

void Collection_SelectYearUI::OnPrevClick() {
    const Info::DateTime prev = FirstOfYear(select_year_.year - 1);
    // Checked again because the popup's OnPrevClick calls this without looking at the button's
    // state.
    if (DailyDates::IsInvalid(prev)) return;
    select_year_ = prev;
    Refresh();
    // Raised last, so a listener that reads the selector already finds the new year and its text
    // in place.
    if (onChangePrevMonth) onChangePrevMonth(select_year_);
}

void Collection_SelectYearUI::OnNextClick() {
    const Info::DateTime next = FirstOfYear(select_year_.year + 1);
    if (DailyDates::IsInvalid(next)) return;
    select_year_ = next;
    Refresh();
    if (onChangeNextMonth) onChangeNextMonth(select_year_);
}

// These keys spell "tropy" while the picture keys of Collection_SelectMonthInfoUI spell "trophy".
// They are plain strings, so the compiler will not notice a changed spelling.
void Collection_MonthListItemUI::DescribeFields(engine::ComponentTypeBuilder<Collection_MonthListItemUI>& type) {
    type.Reference("disable_tropy_image", &Collection_MonthListItemUI::disable_tropy_image_)
        .Reference("bronze_tropy_image", &Collection_MonthListItemUI::bronze_tropy_image_)
        .Reference("silver_tropy_image", &Collection_MonthListItemUI::silver_tropy_image_)
        .Reference("gold_tropy_image", &Collection_MonthListItemUI::gold_tropy_image_)
        .Reference("select", &Collection_MonthListItemUI::select_)
        .Reference("twinkle_obj", &Collection_MonthListItemUI::twinkle_obj_);
}

// Clears the selection mark too, so whoever refills the items has to select a month again
// afterwards.
void Collection_MonthListItemUI::Init(const Info::DateTime& month) {
    month_time_ = month.FirstOfMonth();
    Select(false);
    Refresh();
}

void Collection_MonthListItemUI::Refresh() {
    const Info::User::DailyChallengeMonthInfo* record = MonthRecord(month_time_);
    // A month without a record counts as None, which shows the empty picture and turns the twinkle
    // off.
    const DailyChallengeTrophyType trophy = record ? record->GetAchieveTrophyOfChallenge() : DailyChallengeTrophyType::None;
    ShowTrophy(trophy, disable_tropy_image_, bronze_tropy_image_, silver_tropy_image_, gold_tropy_image_);
    if (engine::Object* twinkle = twinkle_obj_.get()) twinkle->SetActive(trophy != DailyChallengeTrophyType::None);
}

void Collection_MonthListItemUI::Select(bool select) {
    if (engine::Object* mark = select_.get()) mark->SetActive(select);
}

bool Collection_MonthListItemUI::isSelect() const {
    const engine::Object* mark = select_.get();
    return mark && mark->activeSelf();
}

DailyChallengeTrophyType Collection_MonthListItemUI::shownTrophy() const {
    return ShownTrophy(bronze_tropy_image_, silver_tropy_image_, gold_tropy_image_);
}

// The item does not mark itself. It reports its month, and the list moves the mark so that the
// previous item loses it.
void Collection_MonthListItemUI::OnPointerClick(const engine::PointerEventData&) {
    if (onSelectMonthTime) onSelectMonthTime(month_time_);
}

void Collection_MonthListUI::DescribeFields(engine::ComponentTypeBuilder<Collection_MonthListUI>& type) {
    type.References("month_list_ui", &Collection_MonthListUI::month_list_ui_);
}

// Null stands for an index past the end as well as for an empty slot, so callers need a single
// check.
Collection_MonthListItemUI* Collection_MonthListUI::Item(size_t index) const {
    return index < month_list_ui_.size() ? month_list_ui_[index].get() : nullptr;
}

void Collection_MonthListUI::Init(const Info::DateTime& year) {
    year_time_ = FirstOfYear(year.year);
    Refresh();
    // Selects today's month whatever year was passed, so an item can only be marked if that year
    // is the current one. Collection_OrientationUI::Active passes today's year.
    SelectMonthUI(DailyDates::Today().FirstOfMonth());
}

void Collection_MonthListUI::Refresh() {
    for (size_t i = 0; i < month_list_ui_.size(); ++i) {
        // The slot index is the month offset from January: slot 0 is January and slot 3 is April.
        // The order of the references therefore decides which month an item shows.
        if (Collection_MonthListItemUI* item = month_list_ui_[i].get()) item->Init(DailyDates::AddMonths(year_time_, static_cast<int>(i)));
    }
}

void Collection_MonthListUI::SelectMonthUI(const Info::DateTime& month) {
    const Info::DateTime first = month.FirstOfMonth();
    for (const auto& ref : month_list_ui_) {
        Collection_MonthListItemUI* item = ref.get();
        if (!item || item->monthTime() != first) continue;
        // The old mark goes off before the new one goes on. In the other order, selecting the same
        // item twice would leave it unmarked.
        if (Collection_MonthListItemUI* old = select_ui_.get()) old->Select(false);
        select_ui_ = item;
        item->Select(true);
    }
    // Raised even if no item matched or the month was already selected, so the detail panel is
    // refreshed in those cases too.
    if (onChangeSelectMonth) onChangeSelectMonth(first);
}

Info::DateTime Collection_MonthListUI::selectMonthTime() const {
    const Collection_MonthListItemUI* item = select_ui_.get();
    // The mark is tested as well as the reference, because Refresh() clears the marks but leaves
    // select_ui_ set. Without a marked item the answer is January of the list's year.
    if (item && item->isSelect()) return item->monthTime();
    return year_time_.FirstOfMonth();
}

// Moves the list out by one screen width, refills it out of sight and brings it in from the
// opposite side. With a rest position of 0, a width of 1080 and out = 1, x runs from 0 to 1080,
// jumps to -1080 and returns to 0; out = -1 mirrors this.
void Collection_MonthListUI::Slide(const Info::DateTime& year, float out) {
    // Finishes a slide still under way, so that two sequences never move the list at once.
    if (scroll_seq_.alive()) scroll_seq_.Complete();
    engine::Transform& transform = gameObject().transform();
    // The rest position is measured once, before the first slide. Measuring it again later could
    // pick up a position in mid-slide and shift the list for good.
    if (!rest_known_) {
        rest_x_ = transform.localPosition().x;
        rest_known_ = true;
    }
    // Set before the animation starts, because refill reads year_time_ only when it runs, halfway
    // through the slide.
    year_time_ = FirstOfYear(year.year);
    const auto refill = [this] {
        Refresh();
        // After a year change January becomes the selected month, unlike Init(), which selects
        // today's month.
        SelectMonthUI(year_time_);
    };
    engine::TweenManager* tweens = engine::TweenManager::Current();
    const Base::Resolution* resolution = Base::Resolution::instance();
    // Without tweens or a known screen width the year still changes, only without movement.
    if (!tweens || !resolution) {
        refill();
        return;
    }
    const float w = resolution->realWidth();
    // The tweens and the callback hold a reference instead of a pointer, and the callback tests it
    // before moving the object.
    const engine::Ref<engine::Object> self(&gameObject());
    const float rest = rest_x_;
    scroll_seq_ = tweens->Sequence();
    scroll_seq_.Append(tweens->MoveLocalX(self, rest + out * w, kSlideTime))
        .AppendCallback([refill, self, rest, out, w] {
            refill();
            if (engine::Object* o = self.get()) {
                engine::Vector3 p = o->transform().localPosition();
                p.x = rest - out * w;
                o->transform().SetLocalPosition(p);
            }
        })
        .Append(tweens->MoveLocalX(self, rest, kSlideTime));
}

void Collection_MonthListUI::OnDisable() {
    // Stops the callback from refilling a disabled list. A slide killed before its midpoint never
    // refills, but the next Collection_OrientationUI::Active() initialises the list anew.
    scroll_seq_.Kill();
    // Until the first slide there is no measured rest position, and the list has not been moved by
    // this class. Afterwards x is put back, since a killed slide can leave the list off screen.
    if (!rest_known_) return;
    engine::Vector3 p = gameObject().transform().localPosition();
    p.x = rest_x_;
    gameObject().transform().SetLocalPosition(p);
}

void Collection_MonthListUI::UnInit() {}

void Collection_SelectMonthInfoUI::DescribeFields(engine::ComponentTypeBuilder<Collection_SelectMonthInfoUI>& type) {
    type.Reference("disable_trophy_image", &Collection_SelectMonthInfoUI::disable_trophy_image_)
        .Reference("bronze_trophy_image", &Collection_SelectMonthInfoUI::bronze_trophy_image_)
        .Reference("silver_trophy_image", &Collection_SelectMonthInfoUI::silver_trophy_image_)
        .Reference("gold_trophy_image", &Collection_SelectMonthInfoUI::gold_trophy_image_)
        .Reference("month_param", &Collection_SelectMonthInfoUI::month_param_)
        .Reference("left_count_param", &Collection_SelectMonthInfoUI::left_count_param_)
        .Reference("left_count_of_tropy_param", &Collection_SelectMonthInfoUI::left_count_of_tropy_param_)
        .Reference("left_trophy_obj", &Collection_SelectMonthInfoUI::left_trophy_obj_)
        .Reference("left_max_trophy_obj", &Collection_SelectMonthInfoUI::left_max_trophy_obj_);
}

void Collection_SelectMonthInfoUI::OnChangeSelectMonth(const Info::DateTime& month) {
    // Must come before Refresh(), which takes the month from month_time_.
    SetMonthTime(month);
    Refresh();
}

void Collection_SelectMonthInfoUI::Refresh() {
    const Info::User::DailyChallengeMonthInfo* record = MonthRecord(month_time_);
    // Without a record the texts and pictures stay as they are.
    if (!record) return;
    if (engine::LocalizedText* text = month_param_.get()) {
        text->SetParam("YEAR", std::to_string(month_time_.year));
        text->SetParam("MONTH", DailyDates::MonthText(month_time_.month));
    }
    if (engine::LocalizedText* text = left_count_param_.get()) {
        text->SetParam("TOTAL_COUNT", std::to_string(record->countOfDay()));
        text->SetParam("COUNT", std::to_string(record->GetCountOfClearDay()));
    }
    const auto [next, left] = record->GetNextTrophyInfoOfChallenge();
    if (engine::LocalizedText* text = left_count_of_tropy_param_.get()) {
        text->SetParam("TARGET_TROPHY", ExtendMethod::EnumText(next));
        text->SetParam("COUNT", std::to_string(left));
    }
    // A remainder of 0 means there is no further trophy to reach, so exactly one of the two
    // objects is on: with 5 left it is left_trophy_obj_, with 0 it is left_max_trophy_obj_.
    if (engine::Object* o = left_trophy_obj_.get()) o->SetActive(left != 0);
    if (engine::Object* o = left_max_trophy_obj_.get()) o->SetActive(left == 0);
    ShowTrophy(record->GetAchieveTrophyOfChallenge(), disable_trophy_image_, bronze_trophy_image_, silver_trophy_image_,
               gold_trophy_image_);
}

DailyChallengeTrophyType Collection_SelectMonthInfoUI::shownTrophy() const {
    return ShownTrophy(bronze_trophy_image_, silver_trophy_image_, gold_trophy_image_);
}

void Collection_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Collection_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Collection_OrientationUI::orientation_)
        .Reference("year_ui", &Collection_OrientationUI::year_ui_)
        .Reference("month_list_ui", &Collection_OrientationUI::month_list_ui_)
        .Reference("select_month_info_ui", &Collection_OrientationUI::select_month_info_ui_);
}

// The order matters: the list takes its year from the selector, and the detail panel takes its
// month from the list. Each activation starts again from today, so an earlier choice of year or
// month is not kept.
void Collection_OrientationUI::Active() {
    Collection_SelectYearUI* year = year_ui_.get();
    Collection_MonthListUI* list = month_list_ui_.get();
    if (!year || !list) return;
    year->Init(DailyDates::Today());
    list->Init(year->selectYear());
    if (Collection_SelectMonthInfoUI* detail = select_month_info_ui_.get()) {
        // The list's Init() may already have reached the panel through onChangeSelectMonth.
        // Setting it here also fills the panel when that callback is not wired, and uses January
        // if no item is marked.
        detail->SetMonthTime(list->selectMonthTime());
        detail->Refresh();
    }
}

void Collection_OrientationUI::Deactive() {
    if (Collection_MonthListUI* list = month_list_ui_.get()) list->UnInit();
}

void CollectionPopupUI::Init() {
    // Layouts are registered before Deactive(), which then leaves the popup hidden until Active().
    layouts_.Register();
    Deactive();
}

void CollectionPopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void CollectionPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Collection_OrientationUI* next = layouts_.Find(orientation);
    // If no layout fits the orientation, the current one stays active and untouched.
    if (!next) return;
    // This also runs when the old layout is the new one, which is then switched off and started
    // afresh.
    if (Collection_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active();
}

void CollectionPopupUI::Deactive() {
    if (Collection_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
    }
    // Comes after the block above, which still needs the active layout in order to switch it off.
    layouts_.Forget();
    SetActive(false);
}

void CollectionPopupUI::OnCloseClick() {
    // Closing is left to the listener; the popup does not hide itself here.
    if (onClose) onClose();
}

void CollectionPopupUI::OnPrevClick() {
    const Collection_OrientationUI* layout = layouts_.active();
    // The click goes to the active layout's selector alone. With no active layout, or one without
    // a selector, it is ignored.
    if (Collection_SelectYearUI* year = layout ? layout->yearUI() : nullptr) year->OnPrevClick();
}

void CollectionPopupUI::OnNextClick() {
    const Collection_OrientationUI* layout = layouts_.active();
    if (Collection_SelectYearUI* year = layout ? layout->yearUI() : nullptr) year->OnNextClick();
}

// Wires one layout internally, so each orientation's selector drives its own list and panel. The
// callbacks capture references and test them on each call, so they do nothing once the target is
// gone.
void CollectionPopupUI::Connect(Collection_OrientationUI& layout) {
    Collection_MonthListUI* list = layout.monthListUI();
    // The list is the hub of all the wiring, so without it the year selector is left unconnected
    // too.
    if (!list) return;
    const engine::Ref<Collection_MonthListUI> months(list);
    if (Collection_SelectYearUI* year = layout.yearUI()) {
        year->onChangePrevMonth = [months](const Info::DateTime& y) {
            if (Collection_MonthListUI* l = months.get()) l->OnChangePrevYear(y);
        };
        year->onChangeNextMonth = [months](const Info::DateTime& y) {
            if (Collection_MonthListUI* l = months.get()) l->OnChangeNextYear(y);
        };
    }
    for (size_t i = 0; i < list->itemCount(); ++i) {
        if (Collection_MonthListItemUI* item = list->Item(i)) {
            item->onSelectMonthTime = [months](const Info::DateTime& m) {
                if (Collection_MonthListUI* l = months.get()) l->OnSelectMonthUI(m);
            };
        }
    }
    const engine::Ref<Collection_SelectMonthInfoUI> detail(layout.selectMonthInfoUI());
    // A layout without a detail panel still gets this callback, which then finds an empty
    // reference and does nothing.
    list->onChangeSelectMonth = [detail](const Info::DateTime& m) {
        if (Collection_SelectMonthInfoUI* d = detail.get()) d->OnChangeSelectMonth(m);
    };
}

bool CollectionPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Collection_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    // Wired on adoption, so that the selection made during the layout's Active() can already reach
    // the detail panel.
    Connect(*layout);
    return true;
}

std::function<void()> CollectionPopupUI::FindHandler(std::string_view name) {
    // Static, so the table is built on the first call and shared by all instances; the instance is
    // supplied at lookup. A new click handler needs an entry here to be found by name.
    static const HandlerTable<CollectionPopupUI> kHandlers{{"OnPrevClick", &CollectionPopupUI::OnPrevClick},
                                                           {"OnNextClick", &CollectionPopupUI::OnNextClick},
                                                           {"OnCloseClick", &CollectionPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
