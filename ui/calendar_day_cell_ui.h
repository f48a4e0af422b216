#pragma once

#include "core/base/mono_cache.h"
#include "core/info/date_time.h"
#include "engine/canvas_group.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "ui/month_grid.h"

namespace Client::UI {

// One day of a calendar grid, shared by the daily challenge and daily result popups' cells: the day
// number twice, the background, the three completion marks, the selection ring and the today marker,
// and a canvas group for its opacity and interactivity.
class CalendarDayCellUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "CalendarDayCellUI";
    static void DescribeFields(engine::ComponentTypeBuilder<CalendarDayCellUI>& type);

    // Shows `date` in `state`; the selection is left as it is.
    void Show(const Info::DateTime& date, const DayCellState& state);
    // Outside the month: no date, texts empty, every part off, the opacity left as it was.
    void Empty();
    void SetSelect(bool select);
    // The completion marks off (a day highlighted before its win is shown).
    void HideMarks();

    const Info::DateTime& dayTime() const { return day_time_; }
    bool isSelect() const;
    bool isEmpty() const { return day_time_ == Info::DateTime::MinValue(); }
    engine::CanvasGroup* canvasGroup() const { return canvas_group_.get(); }
    engine::Object* todayComplete() const { return today_complete_.get(); }
    engine::Object* todayCompleteBg() const { return today_complte_bg_.get(); }
    engine::Object* otherdayComplete() const { return otherday_complete_.get(); }
    engine::Object* todayImage() const { return today_image_.get(); }
    engine::Text* dayText() const { return day_text_.get(); }

private:
    engine::Ref<engine::CanvasGroup> canvas_group_;
    engine::Ref<engine::Text> day_text_;
    engine::Ref<engine::Text> day_text2_;
    engine::Ref<engine::Object> bg_;
    engine::Ref<engine::Object> today_complte_bg_;
    engine::Ref<engine::Object> today_complete_;
    engine::Ref<engine::Object> otherday_complete_;
    engine::Ref<engine::Object> select_;
    engine::Ref<engine::Object> today_image_;
    Info::DateTime day_time_ = Info::DateTime::MinValue();
};

}  // namespace Client::UI
