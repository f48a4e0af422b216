/*
 * Paints one calendar cell from a date and a DayCellState, or blanks it for a slot outside the
 * month. Show and Empty set the date and the visible parts, while SetSelect and HideMarks change
 * single aspects afterwards. Selection is not stored in a field: it lives in the active flag of
 * the select object.
 */
#include "ui/calendar_day_cell_ui.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Client::UI {

namespace {

// An unset reference is skipped, so a layout may leave out parts.
void Show(const engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* o = part.get()) o->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void CalendarDayCellUI::DescribeFields(engine::ComponentTypeBuilder<CalendarDayCellUI>& type) {
    type.Reference("canvas_group", &CalendarDayCellUI::canvas_group_)
        .Reference("day_text", &CalendarDayCellUI::day_text_)
        .Reference("day_text2", &CalendarDayCellUI::day_text2_)
        .Reference("bg", &CalendarDayCellUI::bg_)
        .Reference("today_complte_bg", &CalendarDayCellUI::today_complte_bg_)
        .Reference("today_complete", &CalendarDayCellUI::today_complete_)
        .Reference("otherday_complete", &CalendarDayCellUI::otherday_complete_)
        .Reference("select", &CalendarDayCellUI::select_)
        .Reference("today_image", &CalendarDayCellUI::today_image_);
}

void CalendarDayCellUI::Show(const Info::DateTime& date, const DayCellState& state) {
    day_time_ = date.Date();
    using Mark = DayCellState::Mark;
    // The UI:: prefix is needed because the member Show hides the free function. WonOnItsDay
    // lights two parts, WonLater one, and any other mark none.
    UI::Show(today_complete_, state.mark == Mark::WonOnItsDay);
    UI::Show(today_complte_bg_, state.mark == Mark::WonOnItsDay);
    UI::Show(otherday_complete_, state.mark == Mark::WonLater);
    if (engine::CanvasGroup* group = canvas_group_.get()) {
        group->alpha = state.opacity;
        group->interactable = state.interactive;
    }
    // Empty() switches the background off, so a reused cell must switch it on again.
    UI::Show(bg_, true);
    const std::string day = std::to_string(date.day);
    Write(day_text_, day);
    Write(day_text2_, day);
    UI::Show(today_image_, state.today);
}

void CalendarDayCellUI::Empty() {
    // MinValue is the marker that isEmpty() tests for.
    day_time_ = Info::DateTime::MinValue();
    Write(day_text_, "");
    Write(day_text2_, "");
    for (const auto* part : {&bg_, &today_complte_bg_, &today_complete_, &otherday_complete_, &select_, &today_image_}) {
        UI::Show(*part, false);
    }
}

void CalendarDayCellUI::SetSelect(bool select) { UI::Show(select_, select); }

void CalendarDayCellUI::HideMarks() {
    UI::Show(today_complete_, false);
    UI::Show(today_complte_bg_, false);
    UI::Show(otherday_complete_, false);
}

// Without a select object this is false even after SetSelect(true).
bool CalendarDayCellUI::isSelect() const {
    const engine::Object* o = select_.get();
    return o && o->activeSelf();
}

}  // namespace Client::UI
