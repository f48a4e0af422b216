/*
 * Fills two panels of the daily challenge: the trophy progress of a month and the state of the
 * selected day. For the month, the trophy info stores the 1st, hands it to its progress bar and
 * then refreshes both from the records. For the day, the record decides the icon and, together
 * with the current game, which button is offered. The views only read records and raise events.
 * Each one stores its month or day first and refreshes afterwards, since Refresh works from the
 * stored value.
 */
#include "ui/daily_challenge_day_info_ui.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "table/records/game_play_info.h"
#include "ui/daily_challenge_dates.h"

namespace Client::UI {

namespace {

// A part that is not set is skipped, so a layout may leave some of them out.
void Show(const engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* o = part.get()) o->SetActive(shown);
}

}  // namespace

void DailyChallenge_TrophyProgressUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_TrophyProgressUI>& type) {
    type.Reference("params_manager", &DailyChallenge_TrophyProgressUI::params_manager_)
        .Reference("progress", &DailyChallenge_TrophyProgressUI::progress_)
        .Reference("max_day_text", &DailyChallenge_TrophyProgressUI::max_day_text_)
        .References("trophy_tick_list", &DailyChallenge_TrophyProgressUI::trophy_tick_list_);
}

void DailyChallenge_TrophyProgressUI::Init(const Info::DateTime& month) {
    SetMonthTime(month);
    Refresh();
}

void DailyChallenge_TrophyProgressUI::Refresh() {
    auto* records = DailyDates::Records();
    // With no month set or no records, the texts and the bar keep what they last showed.
    if (!records || month_time_ == Info::DateTime::MinValue()) return;
    const Info::User::DailyChallengeMonthInfo* month = records->GetDailyChallengeMonthInfoByMonthTime(month_time_);
    const int count = month->GetCountOfClearDay();
    const int days = month->countOfDay();
    if (engine::LocalizedText* text = params_manager_.get()) {
        text->SetParam("COUNT", std::to_string(count));
        text->SetParam("MAX_COUNT", std::to_string(days));
    }
    // The bar takes a fraction from 0 to 1: 12 won days of 30 give 0.4. A month of no days gives 0
    // instead of a division by zero.
    if (engine::Slider* bar = progress_.get()) bar->SetValue(days > 0 ? static_cast<float>(count) / static_cast<float>(days) : 0.f);
    if (engine::Text* text = max_day_text_.get()) text->SetText(std::to_string(days));
    // The last mark is the whole month, so its place follows the month's length. Ticks beyond
    // these three are left where they are.
    const int marks[] = {Info::User::kBronzeTrophyDays, Info::User::kSilverTrophyDays, days};
    for (size_t i = 0; i < trophy_tick_list_.size() && i < std::size(marks) && days > 0; ++i) {
        engine::RectTransform* tick = trophy_tick_list_[i].get();
        if (!tick) continue;
        // The cap keeps a mark larger than the month at the bar's end. The last mark of a 31-day
        // month is 31 / 31 = 1, the end itself.
        const float x = std::min(1.f, static_cast<float>(marks[i]) / static_cast<float>(days));
        // Both anchors get the same x, which pins the tick to that fraction of its parent's width,
        // also after a resize. The heights are kept.
        tick->SetAnchors({x, tick->anchorMin().y}, {x, tick->anchorMax().y});
    }
}

void DailyChallenge_TrophyProgressUI::OnPointerClick(const engine::PointerEventData&) {
    if (onCollection) onCollection();
}

void DailyChallenge_TrophyInfoUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_TrophyInfoUI>& type) {
    type.Reference("params_manager", &DailyChallenge_TrophyInfoUI::params_manager_)
        .Reference("progress_ui", &DailyChallenge_TrophyInfoUI::progress_ui_);
}

// Only stores the month here and in the progress bar; nothing is redrawn until a Refresh follows.
void DailyChallenge_TrophyInfoUI::SetMonth(const Info::DateTime& month) {
    month_time_ = month.FirstOfMonth();
    if (DailyChallenge_TrophyProgressUI* progress = progress_ui_.get()) progress->SetMonthTime(month_time_);
}

void DailyChallenge_TrophyInfoUI::Init(const Info::DateTime& month) {
    SetMonth(month);
    if (DailyChallenge_TrophyProgressUI* progress = progress_ui_.get()) progress->Refresh();
    Refresh();
}

void DailyChallenge_TrophyInfoUI::OnChangeMonth(const Info::DateTime& month) {
    SetMonth(month);
    Refresh();
}

void DailyChallenge_TrophyInfoUI::Refresh() {
    const auto* records = DailyDates::Records();
    if (engine::LocalizedText* text = params_manager_.get(); text && records) {
        // This total takes no month, so it stays the same while the user moves between months.
        text->SetParam("CLEAR_COUNT", std::to_string(records->GetCountOfTotalClearDay()));
    }
    if (DailyChallenge_TrophyProgressUI* progress = progress_ui_.get()) progress->Refresh();
}

void DailyChallenge_SelectDayCollectIconUI::DescribeFields(
    engine::ComponentTypeBuilder<DailyChallenge_SelectDayCollectIconUI>& type) {
    type.Reference("today_collect", &DailyChallenge_SelectDayCollectIconUI::today_collect_)
        .Reference("otherday_collect", &DailyChallenge_SelectDayCollectIconUI::otherday_collect_)
        .Reference("non_collect", &DailyChallenge_SelectDayCollectIconUI::non_collect_);
}

void DailyChallenge_SelectDayCollectIconUI::Collect(bool collect, bool today) {
    // Exactly one of the three icons is shown. `today` matters only for a collected day: collect
    // false with today true still shows non_collect alone.
    Show(today_collect_, collect && today);
    Show(otherday_collect_, collect && !today);
    Show(non_collect_, !collect);
}

void DailyChallenge_SelectDayDayInfoUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectDayDayInfoUI>& type) {
    type.Reference("today_object", &DailyChallenge_SelectDayDayInfoUI::today_object_)
        .Reference("otherday_object", &DailyChallenge_SelectDayDayInfoUI::otherday_object_)
        .Reference("today_param", &DailyChallenge_SelectDayDayInfoUI::today_param_)
        .Reference("otherday_param", &DailyChallenge_SelectDayDayInfoUI::otherday_param_);
}

void DailyChallenge_SelectDayDayInfoUI::SetDatTime(const Info::DateTime& day) {
    const bool today = day.Date() == DailyDates::Today();
    Show(today_object_, today);
    Show(otherday_object_, !today);
    // Both texts are filled, also the hidden one, so neither holds an older day when it is shown.
    // Looping over pointers reads the references in place.
    for (const auto* param : {&today_param_, &otherday_param_}) {
        if (engine::LocalizedText* text = param->get()) {
            text->SetParam("MONTH", DailyDates::MonthText(day.month));
            text->SetParam("DAY", std::to_string(day.day));
        }
    }
}

void DailyChallenge_SelectDayInfoUI::DescribeFields(engine::ComponentTypeBuilder<DailyChallenge_SelectDayInfoUI>& type) {
    type.Reference("collect_icon_ui", &DailyChallenge_SelectDayInfoUI::collect_icon_ui_)
        .Reference("day_info_ui", &DailyChallenge_SelectDayInfoUI::day_info_ui_)
        .Reference("play_button", &DailyChallenge_SelectDayInfoUI::play_button_)
        .Reference("replay_button", &DailyChallenge_SelectDayInfoUI::replay_button_)
        .Reference("playing_button", &DailyChallenge_SelectDayInfoUI::playing_button_);
}

void DailyChallenge_SelectDayInfoUI::OnChangeSelectDay(const Info::DateTime& day) {
    SetDayTime(day);
    Refresh();
}

void DailyChallenge_SelectDayInfoUI::Refresh() {
    auto* records = DailyDates::Records();
    // An unset day is not looked up; it then counts as not won, like a day without a record.
    const Info::User::DailyChallengeDayInfo* info =
        records && day_time_ != Info::DateTime::MinValue() ? records->GetDailyChallengeDayInfoByDayTime(day_time_) : nullptr;
    const bool clear = info && info->isClear();
    // The second flag comes from the day's record, not from comparing the day with today's date.
    if (DailyChallenge_SelectDayCollectIconUI* icon = collect_icon_ui_.get()) icon->Collect(clear, info && info->isDayClear());
    if (DailyChallenge_SelectDayDayInfoUI* text = day_info_ui_.get()) text->SetDatTime(day_time_);
    const auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    const Info::Game::GamePlayInfo* play = plays ? plays->currGamePlayInfo() : nullptr;
    // A current game without a day has MinValue, which must not match a day_time_ that is itself
    // unset. The game's time is cut to its date but day_time_ is compared as it stands, so it has
    // to be at 00:00 to match.
    const bool playing = play && play->playDayTime() != Info::DateTime::MinValue() && play->playDayTime().Date() == day_time_;
    // The three conditions exclude each other, so one button is offered at a time. A game in
    // progress comes first: a won day being played again shows the playing button, not replay.
    Show(playing_button_, playing);
    Show(play_button_, !playing && !clear);
    Show(replay_button_, !playing && clear);
}

}  // namespace Client::UI
