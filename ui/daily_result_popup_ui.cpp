/*
 * Plays the popup that follows a daily win: the calendar panel grows in, a crown flies to the won
 * day, the panel fades away and the popup closes. The steps form a chain of callbacks joined in
 * AdoptLayout: DoOpenSeq waits, the panel reports the day's position, the crown lands and reports,
 * the panel fades and reports, and OnCloseClick ends it. A broken link can stall that chain, so a
 * watchdog routine closes the popup after a fixed time. Active restores the look the last run
 * changed before it starts a new one, which lets one popup object be shown again and again.
 */
#include "ui/daily_result_popup_ui.h"

#include <string>

#include "core/base/game_sound_manager.h"
#include "core/base/trace.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "records/daily_challenge_info_manager.h"
#include "ui/month_grid.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Info::DateTime;
using Days = Info::User::DailyChallengeInfoManager;

// Can be null, which the callers test; they then treat the day or month as having no wins.
Days* DailyRecords() { return Info::UserInfo<Days>::instance(); }

// Worked out at the call, so a date stops being today once midnight passes.
DateTime Today() { return DateTime::Now().Date(); }


// A float tween on a canvas group's alpha, killed with the group.
engine::Tween FadeGroup(engine::TweenManager& tweens, engine::CanvasGroup& group, float to, float time) {
    // The tween outlives this call, so it captures a handle and not the reference. It is tied to
    // the group's own handle rather than the game object's: stopping a panel's tweens takes a kill
    // for both, as in ResetLook and Deactive.
    engine::Ref<engine::CanvasGroup> target(&group);
    return tweens.Float([target] { return target.get() ? target.get()->alpha : 0.f; },
                        [target](float v) {
                            if (engine::CanvasGroup* g = target.get()) g->alpha = v;
                        },
                        to, time, group.handle());
}

}  // namespace

// ---- Month title

void DailyResult_MonthUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_MonthUI>& type) {
    type.Reference("month_param", &DailyResult_MonthUI::month_param_);
}

void DailyResult_MonthUI::Init(const DateTime& day) {
    select_month_ = day.FirstOfMonth();
    Refresh();
}

void DailyResult_MonthUI::Refresh() {
    engine::LocalizedText* title = month_param_.get();
    if (!title) return;
    // The month has no leading zero, so March gives KEY_MONTH_3. Without a localization the key
    // itself is shown.
    const std::string key = "KEY_MONTH_" + std::to_string(select_month_.month);
    const engine::Localization* texts = engine::Localization::Current();
    title->SetParam("YEAR", std::to_string(select_month_.year));
    title->SetParam("MONTH", texts ? texts->Text(key) : key);
}

// ---- Calendar

void DailyResult_CalendarUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_CalendarUI>& type) {
    type.References("day_list_ui", &DailyResult_CalendarUI::day_list_ui_)
        .Reference("crown_finish_ps", &DailyResult_CalendarUI::crown_finish_ps_);
}

CalendarDayCellUI* DailyResult_CalendarUI::Cell(size_t index) const {
    // An index past the end and an empty handle both give null, so the caller needs one test.
    return index < day_list_ui_.size() ? day_list_ui_[index].get() : nullptr;
}

void DailyResult_CalendarUI::ShowDay(CalendarDayCellUI& cell, const DateTime& date) {
    // The lookup goes from manager to month to day. A null at any level leaves both win flags
    // false, so the cell is drawn as not won.
    Days* days = DailyRecords();
    Info::User::DailyChallengeMonthInfo* month = days ? days->GetDailyChallengeMonthInfoByMonthTime(date) : nullptr;
    const Info::User::DailyChallengeDayInfo* day = month ? month->GetDailyChallengeDayInfoByDayTime(date) : nullptr;
    DayCellState state = DayCellState::Of(day && day->isClear(), day && day->isDayClear(),
                                          days && days->IsInvalidDay(date), date.Date() == Today());
    // These cells take no taps: a dimmed day keeps the interactivity it had.
    if (const engine::CanvasGroup* group = cell.canvasGroup()) state.interactive = group->interactable;
    cell.Show(date, state);
}

void DailyResult_CalendarUI::Refresh() {
    // MinValue means no month has been set, so there is no grid to lay out.
    if (month_time_ == DateTime::MinValue()) return;
    const MonthGrid grid(month_time_);
    for (size_t i = 0; i < day_list_ui_.size(); ++i) {
        CalendarDayCellUI* cell = day_list_ui_[i].get();
        if (!cell) continue;
        // A cell the month does not cover gets no date and is emptied, which also removes what an
        // earlier month left in it.
        if (const auto date = grid.DateOfCell(static_cast<int>(i))) {
            ShowDay(*cell, *date);
            // The mark is cleared but select_day_ui_ is kept, so a caller that wants a day marked
            // has to call SelectDayUI after Refresh, as Init does.
            cell->SetSelect(false);
        } else {
            cell->Empty();
        }
    }
}

void DailyResult_CalendarUI::SelectDayUI(const DateTime& day) {
    for (const auto& ref : day_list_ui_) {
        CalendarDayCellUI* cell = ref.get();
        // Compares dates without their time. If no cell matches, the loop ends and the former
        // selection stands.
        if (!cell || cell->isEmpty() || cell->dayTime() != day.Date()) continue;
        if (CalendarDayCellUI* old = select_day_ui_.get(); old && old != cell) old->SetSelect(false);
        select_day_ui_ = cell;
        cell->SetSelect(true);
        // The crown has yet to land here, so the cell's own marks are hidden. RefreshSelectDayUI
        // draws the cell again after the landing.
        cell->HideMarks();
        return;
    }
}

void DailyResult_CalendarUI::RefreshSelectDayUI() {
    CalendarDayCellUI* cell = select_day_ui_.get();
    if (!cell || cell->isEmpty()) return;
    // Draws the same date from the records again and leaves the selection as it is.
    ShowDay(*cell, cell->dayTime());
}

void DailyResult_CalendarUI::Init(const DateTime& month, const DateTime& day) {
    // The month gives the cells their dates, and the search for the day needs those dates, so the
    // three calls can't change places.
    SetMonthTime(month);
    Refresh();
    SelectDayUI(day);
}

DateTime DailyResult_CalendarUI::selectDayTime() const {
    const CalendarDayCellUI* cell = select_day_ui_.get();
    // With nothing selected this falls back to the month's own date, so the listener still
    // receives a date.
    return cell && !cell->isEmpty() ? cell->dayTime() : month_time_;
}

engine::Vector3 DailyResult_CalendarUI::selectDayPosition() const {
    const CalendarDayCellUI* cell = select_day_ui_.get();
    // The target of the crown's flight; the zero vector when no cell is selected.
    return cell ? cell->position() : engine::Vector3{};
}

engine::Vector3 DailyResult_CalendarUI::selectDayLocalPosition() const {
    const CalendarDayCellUI* cell = select_day_ui_.get();
    // Used to place the burst by its local position, which fits as long as the burst and the cells
    // share a parent space.
    return cell ? cell->localPosition() : engine::Vector3{};
}

void DailyResult_CalendarUI::ShowCrownEffect() {
    engine::ParticleBurst* burst = crown_finish_ps_.get();
    if (!burst) return;
    const engine::Vector3 at = selectDayLocalPosition();
    burst->object().SetActive(true);
    burst->transform().SetLocalPosition({at.x, at.y - kCrownEffectDrop, at.z});
    // Stop before Play makes a burst that is still running start over.
    burst->Stop();
    burst->Play();
}

void DailyResult_CalendarUI::UnInit() {
    for (const auto& ref : day_list_ui_) {
        if (CalendarDayCellUI* cell = ref.get()) cell->Empty();
    }
    // Dropped so that the next selection has no cell of an earlier showing to unmark.
    select_day_ui_.Reset();
    if (engine::ParticleBurst* burst = crown_finish_ps_.get()) burst->Stop();
}

// ---- Counter

void DailyResult_TrophyInfoUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_TrophyInfoUI>& type) {
    type.Reference("params_manager", &DailyResult_TrophyInfoUI::params_manager_)
        .Reference("progress", &DailyResult_TrophyInfoUI::progress_)
        .Reference("max_day_text", &DailyResult_TrophyInfoUI::max_day_text_)
        .Field("progress_delay", &DailyResult_TrophyInfoUI::progress_delay_)
        .Field("progress_time", &DailyResult_TrophyInfoUI::progress_time_);
}

Info::User::DailyChallengeMonthInfo* DailyResult_TrophyInfoUI::monthInfo() {
    // Looked up each time: the records may be replaced between two openings.
    Days* days = DailyRecords();
    return days && month_time_ != DateTime::MinValue() ? days->GetDailyChallengeMonthInfoByMonthTime(month_time_) : nullptr;
}

void DailyResult_TrophyInfoUI::Init(const DateTime& month) {
    month_time_ = month.FirstOfMonth();
    // Just this number is animated; MoveFrame turns it into text and bar. Without a tween manager
    // the method ends here and the count stays at 0.
    clear_count_ = 0.f;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // Two live tweens would write the same number in turn, so the earlier one goes first.
    tweens->Kill(count_tween_);
    const Info::User::DailyChallengeMonthInfo* info = monthInfo();
    const float count = info ? static_cast<float>(info->GetCountOfClearDay()) : 0.f;
    engine::Tween seq = tweens->Sequence();
    seq.AppendInterval(progress_delay_);
    // The callbacks capture a plain `this`; passing handle() ties the tween to this component.
    seq.Append(tweens->Float([this] { return clear_count_; }, [this](float v) { clear_count_ = v; }, count, progress_time_, handle())
                   .SetEase(ease_type_));
    count_tween_ = seq.handle();
    // Draws the zero count at once, so the last showing's numbers are not seen during the delay.
    MoveFrame();
}

void DailyResult_TrophyInfoUI::UnInit() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(count_tween_);
    count_tween_ = {};
    // With MinValue set, MoveFrame returns at once and a closed popup stops writing its counter.
    month_time_ = DateTime::MinValue();
}

void DailyResult_TrophyInfoUI::MoveFrame() {
    if (month_time_ == DateTime::MinValue()) return;
    // The year is needed for February: 29 days in 2024, 28 in 2023. The test below keeps a zero
    // out of the division.
    const int days = MonthGrid::DaysInMonth(month_time_.year, month_time_.month);
    if (days <= 0) return;
    if (engine::LocalizedText* counter = params_manager_.get()) {
        // The cast drops the fraction, so the text moves in whole days while the bar glides: at
        // 7.9 of 31 the text says 7 and the bar stands near 0.25.
        counter->SetParam("COUNT", std::to_string(static_cast<int>(clear_count_)));
        counter->SetParam("MAX_COUNT", std::to_string(days));
    }
    if (engine::Slider* bar = progress_.get()) bar->SetValue(clear_count_ / static_cast<float>(days));
    if (engine::Text* max = max_day_text_.get()) max->SetText(std::to_string(days));
}

// ---- Calendar panel

void DailyResult_DailyUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_DailyUI>& type) {
    type.Reference("canvas_group", &DailyResult_DailyUI::canvas_group_)
        .Reference("month_ui", &DailyResult_DailyUI::month_ui_)
        .Reference("calendar_ui", &DailyResult_DailyUI::calendar_ui_)
        .Reference("trophy_ui", &DailyResult_DailyUI::trophy_ui_)
        .Reference("bg_image", &DailyResult_DailyUI::bg_image_)
        .Field("fade_out_duration", &DailyResult_DailyUI::fade_out_duration_)
        .Field("fade_out_delay", &DailyResult_DailyUI::fade_out_delay_);
}

void DailyResult_DailyUI::Init(const DateTime& day) {
    DailyResult_MonthUI* month = month_ui_.get();
    if (month) month->Init(day);
    // Both branches give the first of the day's month, so a layout without a title still works.
    const DateTime first = month ? month->selectMonth() : day.FirstOfMonth();
    if (DailyResult_CalendarUI* calendar = calendar_ui_.get()) {
        calendar->SetMonthTime(first);
        calendar->Refresh();
        // Has to follow Refresh, which clears the selection marks.
        calendar->SelectDayUI(day);
    }
    if (DailyResult_TrophyInfoUI* trophy = trophy_ui_.get()) trophy->Init(first);
    Days* days = DailyRecords();
    const Info::User::DailyChallengeMonthInfo* record = days ? days->GetDailyChallengeMonthInfoByMonthTime(first) : nullptr;
    // Without a record the background is left as it is. A record without a picture switches the
    // image off, so a former month's picture does not stay on view.
    if (engine::Image* bg = bg_image_.get(); bg && record) {
        auto picture = record->bgTexture();
        bg->SetEnabled(picture.has_value());
        bg->SetSprite(std::move(picture));
    }
}

void DailyResult_DailyUI::UnInit() {
    // The title needs no teardown, as the next Init overwrites it.
    if (DailyResult_CalendarUI* calendar = calendar_ui_.get()) calendar->UnInit();
    if (DailyResult_TrophyInfoUI* trophy = trophy_ui_.get()) trophy->UnInit();
}

void DailyResult_DailyUI::MoveFrame() {
    if (DailyResult_CalendarUI* calendar = calendar_ui_.get()) calendar->MoveFrame();
    // The counter needs this per-frame call because its tween changes a number and draws nothing.
    if (DailyResult_TrophyInfoUI* trophy = trophy_ui_.get()) trophy->MoveFrame();
}

void DailyResult_DailyUI::Refresh() {
    if (DailyResult_MonthUI* month = month_ui_.get()) month->Refresh();
    // The counter is left out: MoveFrame redraws it, and its target was fixed in Init.
    if (DailyResult_CalendarUI* calendar = calendar_ui_.get()) calendar->Refresh();
}

void DailyResult_DailyUI::OnFinishOpenSeq() {
    Base::Trace::Write("sound KEY_RESULT_GAIN_CROWN_KLONDIKE");
    if (auto* sound = Base::GameSoundManager::instance()) sound->PlayFXSound("KEY_RESULT_GAIN_CROWN_KLONDIKE");
    const DailyResult_CalendarUI* calendar = calendar_ui_.get();
    // The position is read now and not in Init, because the panel has been scaled since and its
    // cells moved with it. With no calendar or listener the chain stops here and the watchdog
    // closes the popup.
    if (onSelectDay && calendar) onSelectDay(calendar->selectDayTime(), calendar->selectDayPosition());
}

void DailyResult_DailyUI::OnFinishFadeCrown() {
    if (DailyResult_CalendarUI* calendar = calendar_ui_.get()) {
        // The crown has landed, so the cell is drawn with its win before the burst plays over it.
        calendar->RefreshSelectDayUI();
        calendar->ShowCrownEffect();
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    engine::CanvasGroup* group = canvas_group_.get();
    if (!tweens) {
        // With no animation to wait for, the end is reported at once.
        if (onFinishFadeOut) onFinishFadeOut();
        return;
    }
    engine::Tween seq = tweens->Sequence();
    seq.AppendInterval(fade_out_delay_);
    const engine::Vector3 at = localPosition();
    seq.Append(tweens->MoveLocal(&gameObject(), {at.x, kFadeOutY, at.z}, fade_out_duration_).SetEase(fade_out_ease_));
    // Join runs the fade beside the move, with the same time and easing, where Append would start
    // it afterwards. Without a group the panel still moves, at full opacity.
    if (group) seq.Join(FadeGroup(*tweens, *group, 0.f, fade_out_duration_).SetEase(fade_out_ease_));
    seq.OnComplete([this] {
        if (onFinishFadeOut) onFinishFadeOut();
    });
}

// ---- Crown

void DailyResult_CrownUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_CrownUI>& type) {
    type.Reference("today_image", &DailyResult_CrownUI::today_image_)
        .Reference("other_day_image", &DailyResult_CrownUI::other_day_image_)
        .Field("fade_out_time", &DailyResult_CrownUI::fade_out_time_)
        .Field("fade_out_delay", &DailyResult_CrownUI::fade_out_delay_);
}

void DailyResult_CrownUI::Init(const DateTime& clear_day) {
    SetActive(true);
    // Compares with the current date, so a win dated 5 May that is shown after midnight gets the
    // other-day picture.
    const bool today = clear_day.Date() == Today();
    if (engine::Object* o = today_image_.get()) o->SetActive(today);
    if (engine::Object* o = other_day_image_.get()) o->SetActive(!today);
}

void DailyResult_CrownUI::OnFinishOpenCalendar(const DateTime&, engine::Vector3 position) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // No flight means onFinishFade is not raised here, which leaves the closing to the popup's
    // watchdog.
    if (!tweens) return;
    engine::Tween seq = tweens->Sequence();
    seq.AppendInterval(fade_out_delay_);
    seq.Append(tweens->Move(&gameObject(), position, fade_out_time_).SetEase(fade_out_ease_));
    // Shrinks during the flight: both tweens share their time and easing, so the crown reaches its
    // landed size on arrival.
    seq.Join(tweens->Scale(&gameObject(), kLandedScale, fade_out_time_).SetEase(fade_out_ease_));
    seq.OnComplete([this] {
        // The listener runs first, so the cell is redrawn while the crown still covers it; hiding
        // the crown first would leave a gap.
        if (onFinishFade) onFinishFade();
        SetActive(false);
    });
}

// ---- The unused holder

void DailyResult_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<DailyResult_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &DailyResult_OrientationUI::orientation_)
        .Reference("daily_ui", &DailyResult_OrientationUI::daily_ui_)
        .Reference("crown_ui", &DailyResult_OrientationUI::crown_ui_);
}

void DailyResult_OrientationUI::Active(const DateTime& day) {
    // Fills the same two parts as the popup's Active but starts no opening routine, so the crown
    // does not fly from here.
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->Init(day);
    if (DailyResult_CrownUI* crown = crown_ui_.get()) crown->Init(day);
}

void DailyResult_OrientationUI::Deactive() {
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->UnInit();
    if (DailyResult_CrownUI* crown = crown_ui_.get()) crown->UnInit();
}

void DailyResult_OrientationUI::MoveFrame() {
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->MoveFrame();
}

void DailyResult_OrientationUI::Refresh() {
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->Refresh();
}

// ---- Popup

void DailyResultPopupUI::Active(const Base::Params& param) {
    SetActive(true);
    // Rearms the close. The last close or Deactive left this true, and OnCloseClick would return
    // at once.
    closed_ = false;
    if (auto day = param.TryGet<DateTime>("CLEAR_DAY_TIME")) {
        selected_day_time_ = day->Date();
    } else {
        engine::Log::Error("ui", "DailyResultPopupUI: no date under \"CLEAR_DAY_TIME\"; today is shown");
        selected_day_time_ = Today();
    }
    // Comes before DoOpenSeq, whose fresh tweens the kills in here would otherwise end too.
    ResetLook();
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->Init(selected_day_time_);
    if (DailyResult_CrownUI* crown = crown_ui_.get()) crown->Init(selected_day_time_);
    ChangedOrientation(UIManager::CurrentOrientation());
    // Active can be called again without a Deactive between, and two opening routines would send
    // the crown off twice.
    StopRoutine(open_seq_);
    StopRoutine(watchdog_);
    open_seq_ = StartRoutine(DoOpenSeq());
    watchdog_ = StartRoutine(DoWatchdog());
}

// Whatever the last opening left (a faded, lowered panel; a small, hidden crown) is put back.
void DailyResultPopupUI::ResetLook() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (DailyResult_DailyUI* daily = daily_ui_.get()) {
        if (tweens) {
            // Tweens are killed before the values are written, since a live one would overwrite
            // them at its next step.
            tweens->KillTweens(daily->gameObject().handle());
            if (engine::CanvasGroup* group = daily->canvasGroup()) tweens->KillTweens(group->handle());
        }
        const engine::Vector3 at = daily->localPosition();
        // The fade-out moved y alone, so x and z are kept.
        daily->SetLocalPosition({at.x, 0.f, at.z});
        daily->SetLocalScale({1.f, 1.f, 1.f});
        if (engine::CanvasGroup* group = daily->canvasGroup()) group->alpha = 1.f;
    }
    if (DailyResult_CrownUI* crown = crown_ui_.get()) {
        if (tweens) tweens->KillTweens(crown->gameObject().handle());
        crown->SetLocalScale({1.f, 1.f, 1.f});
        // Back to the origin of its parent, where the next flight starts.
        crown->SetLocalPosition({});
        crown->SetActive(true);
    }
}

void DailyResultPopupUI::Deactive() {
    StopRoutine(open_seq_);
    StopRoutine(watchdog_);
    open_seq_ = {};
    watchdog_ = {};
    // Hiding from outside counts as closed but raises no onClose. A late call of OnCloseClick then
    // does nothing.
    closed_ = true;
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        if (DailyResult_DailyUI* daily = daily_ui_.get()) {
            // Stops the motion of the panel and the crown before their parts are torn down below.
            tweens->KillTweens(daily->gameObject().handle());
            if (engine::CanvasGroup* group = daily->canvasGroup()) tweens->KillTweens(group->handle());
        }
        if (DailyResult_CrownUI* crown = crown_ui_.get()) tweens->KillTweens(crown->gameObject().handle());
    }
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->UnInit();
    if (DailyResult_CrownUI* crown = crown_ui_.get()) crown->UnInit();
    SetActive(false);
}

void DailyResultPopupUI::MoveFrame() {
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->MoveFrame();
}

void DailyResultPopupUI::Refresh() {
    if (DailyResult_DailyUI* daily = daily_ui_.get()) daily->Refresh();
}

void DailyResultPopupUI::ChangedOrientation(engine::ScreenOrientation orientation) {
    if (PopupRootUI* root = root_.get()) root->ApplyOrientation(orientation);
}

void DailyResultPopupUI::OnCloseClick() {
    // A tap, the end of the fade and the watchdog can all arrive here. The first one sets closed_
    // and the rest return, so onClose is raised once per showing.
    if (closed_ || !activeSelf()) return;
    closed_ = true;
    StopRoutine(watchdog_);
    watchdog_ = {};
    // Comes last because the listener may hide or reopen the popup, and the state is settled by
    // then.
    if (onClose) onClose();
}

engine::Routine DailyResultPopupUI::DoOpenSeq() {
    DailyResult_DailyUI* daily = daily_ui_.get();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (daily && tweens) {
        // Start values are set before the first wait, so the panel is not seen at full size first.
        // Without a panel or tweens this is skipped and the look from ResetLook stays.
        daily->SetLocalScale({open_from_scale_, open_from_scale_, 1.f});
        tweens->Scale(&daily->gameObject(), engine::Vector3{1.f, 1.f, 1.f}, open_time_).SetEase(engine::Ease::OutCubic);
        if (engine::CanvasGroup* group = daily->canvasGroup()) {
            group->alpha = 0.f;
            FadeGroup(*tweens, *group, 1.f, open_time_);
        }
    }
    // A wait separate from open_time_: made shorter than that, it would have the cell's position
    // read while the panel is still growing.
    co_await engine::WaitSeconds(finish_open_seq_time_);
    // The handle is read again, as the pointer taken before the wait may no longer be valid.
    if (DailyResult_DailyUI* now = daily_ui_.get()) now->OnFinishOpenSeq();
}

engine::Routine DailyResultPopupUI::DoWatchdog() {
    // Unscaled time keeps running while game time is slowed or halted, when the scaled wait of the
    // opening would hang.
    co_await engine::WaitSecondsUnscaled(kWatchdogSeconds);
    if (closed_) co_return;
    engine::Log::Warn("ui", "DailyResultPopupUI: the crown sequence did not end; closed by its watchdog");
    // Cleared first, because OnCloseClick stops watchdog_ and would otherwise be stopping the
    // routine that is calling it.
    watchdog_ = {};
    OnCloseClick();
}

bool DailyResultPopupUI::AdoptLayout(engine::Object& root) {
    auto* scaled = root.GetComponent<PopupRootUI>();
    if (!scaled) return false;
    root_ = scaled;
    daily_ui_ = root.GetComponentInChildren<DailyResult_DailyUI>();
    crown_ui_ = root.GetComponentInChildren<DailyResult_CrownUI>();
    DailyResult_DailyUI* daily = daily_ui_.get();
    DailyResult_CrownUI* crown = crown_ui_.get();
    if (!daily || !crown) {
        engine::Log::Error("ui", "DailyResultPopupUI: the layout has no calendar panel or no crown");
        // The root is still accepted, so the popup can be shown and closed, but the links below
        // are not set and the watchdog or a tap ends it.
        return true;
    }
    // The sequence's links: the panel's won day to the crown, the crown's landing to the panel,
    // the panel's fade to the close.
    daily->onSelectDay = [this](const DateTime& day, engine::Vector3 position) {
        // The crown is looked up through the member at the time of the call, so a layout adopted
        // later is the one used.
        if (DailyResult_CrownUI* c = crown_ui_.get()) c->OnFinishOpenCalendar(day, position);
    };
    crown->onFinishFade = [this] {
        if (DailyResult_DailyUI* d = daily_ui_.get()) d->OnFinishFadeCrown();
    };
    // Ends in the same method as a tap, so both share its guard against a second close.
    daily->onFinishFadeOut = [this] { OnCloseClick(); };
    return true;
}

std::function<void()> DailyResultPopupUI::FindHandler(std::string_view name) {
    static const HandlerTable<DailyResultPopupUI> kHandlers{{"OnCloseClick", &DailyResultPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
