/*
 * Shows the result of a finished game in a popup, with one layout per screen orientation. Opening
 * takes a result id from the parameters, reports the total of wins once, then opens the layout for
 * the current orientation, which looks the result up and fills its rows and the theme progress.
 * The id is kept while the popup is open, so a turn can fill the other layout from the same
 * result. Closing stops the bar animation and clears the id. The buttons only call the callbacks
 * set from outside.
 */
#include "ui/game_result_popup_ui.h"

#include <string>

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/particle_burst.h"
#include "records/game_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/theme_unlock_table.h"
#include "table/records/game_result.h"
#include "ui/record_text.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Without statistics the total counts as 0, so the popup can still open.
int TotalClear() {
    using Statistics = Info::User::GameStatisticsInfoManager;
    const Statistics* statistics = Info::UserInfo<Statistics>::instance();
    return statistics ? statistics->GetCountOfTotalClear() : 0;
}

}  // namespace

void GameResult_RecordListItemUI::DescribeFields(engine::ComponentTypeBuilder<GameResult_RecordListItemUI>& type) {
    type.Reference("record_text", &GameResult_RecordListItemUI::record_text_)
        .Reference("best_tag_image", &GameResult_RecordListItemUI::best_tag_image_);
}

void GameResult_RecordListItemUI::ShowBestTagImage(bool show) {
    if (engine::Object* tag = best_tag_image_.get()) tag->SetActive(show);
}

void GameResult_RecordListItemUI::SetRecordValue(const std::string& value) {
    if (engine::Text* text = record_text_.get()) text->SetText(value);
}

void GameResult_RecordListUI::DescribeFields(engine::ComponentTypeBuilder<GameResult_RecordListUI>& type) {
    type.References("item_ui_list", &GameResult_RecordListUI::item_ui_list_)
        .Reference("theme_unlock_progress_bar", &GameResult_RecordListUI::theme_unlock_progress_bar_)
        .Reference("new_theme_icon", &GameResult_RecordListUI::new_theme_icon_)
        .Reference("new_theme_icon_particle", &GameResult_RecordListUI::new_theme_icon_particle_)
        .Reference("theme_unlock_progress_text", &GameResult_RecordListUI::theme_unlock_progress_text_);
}

// Null for an index past the list as well as for an empty entry, so a layout may have fewer rows.
// The setters use fixed places: 0 score, 1 play time, 2 best play time, 3 moves. The layout's list
// must keep that order.
GameResult_RecordListItemUI* GameResult_RecordListUI::Row(size_t index) const {
    return index < item_ui_list_.size() ? item_ui_list_[index].get() : nullptr;
}

// Stops the bar when the layout closes, so it does not go on filling out of sight.
void GameResult_RecordListUI::UnInit() { bar_tween_.Kill(); }

void GameResult_RecordListUI::SetScore(int score, bool new_record) {
    if (auto* row = Row(0)) {
        row->SetRecordValue(RecordText::Count(score));
        row->ShowBestTagImage(new_record);
    }
}

void GameResult_RecordListUI::SetPlayTime(Info::TimeSpan play_time, bool new_record) {
    if (auto* row = Row(1)) {
        row->SetRecordValue(RecordText::Time(play_time));
        row->ShowBestTagImage(new_record);
    }
}

void GameResult_RecordListUI::SetBestPlayTime(Info::TimeSpan play_time) {
    // This row's best tag is not touched, as the value is itself the best time.
    if (auto* row = Row(2)) row->SetRecordValue(RecordText::Time(play_time));
}

void GameResult_RecordListUI::SetMoveCount(int move_count, bool new_record) {
    if (auto* row = Row(3)) {
        row->SetRecordValue(RecordText::Moves(move_count));
        row->ShowBestTagImage(new_record);
    }
}

// Shows how far the total is towards the next theme. If the goal is 10, a total of 4 fills the bar
// to 0.4 and writes 4/10 after the word for wins; a total of 10 fills it and also turns on the new
// theme icon.
void GameResult_RecordListUI::SetThemeProgress(int total) {
    engine::Slider* bar = theme_unlock_progress_bar_.get();
    // The bar is shown whenever a goal is still ahead (also after a reset brought the total back).
    if (bar) bar->object().SetActive(total <= kLastGoal);
    const bool reached = [&] {
        // Past the last goal there is nothing to count towards: the bar is hidden, the caption is
        // left alone and the icon stays off.
        if (total > kLastGoal) return false;
        static const Halvane::Common::ThemeUnlockTable kTable;
        const Halvane::Common::GameManager* manager = Halvane::Common::GameManager::Instance();
        // The manager's answer comes first; the local table, built once, stands in when there is
        // no manager.
        const int goal = manager ? manager->CurrentProgressGoal(total) : kTable.CurrentProgressGoal(total);
        // Must come before the reset to 0, or an older animation could write its own value over
        // it.
        bar_tween_.Kill();
        if (bar) {
            bar->SetValue(0.f);
            // The goal is tested because it is the divisor below; at 0 the bar simply stays empty.
            if (engine::TweenManager* tweens = engine::TweenManager::Current(); tweens && goal > 0) {
                engine::Ref<engine::Slider> target(bar);
                bar_tween_ = tweens->Float([target] { return target.get() ? target.get()->value() : 0.f; },
                                           [target](float v) {
                                               if (engine::Slider* s = target.get()) s->SetValue(v);
                                           },
                                           static_cast<float>(total) / static_cast<float>(goal), kBarTime);
            }
        }
        if (engine::Text* caption = theme_unlock_progress_text_.get()) {
            const engine::Localization* localization = engine::Localization::Current();
            // With no localization the key itself is shown.
            const std::string wins = localization ? localization->Text("KEY_WINS") : std::string("KEY_WINS");
            caption->SetText(wins + " " + std::to_string(total) + "/" + std::to_string(goal));
        }
        // Equality, not "at least": the icon marks the very win that meets the goal, and the next
        // win turns it off again.
        return total == goal;
    }();
    if (engine::Object* icon = new_theme_icon_.get()) icon->SetActive(reached);
    if (engine::Object* particle = new_theme_icon_particle_.get()) {
        particle->SetActive(reached);
        // Played after the object is made active, and only when the goal is met.
        if (auto* burst = particle->GetComponent<engine::ParticleBurst>(); burst && reached) burst->Play();
    }
}

// Empties the rows when there is no result, so the values of an earlier game do not remain.
void GameResult_RecordListUI::Clear() {
    for (const auto& ref : item_ui_list_) {
        if (auto* row = ref.get()) {
            row->SetRecordValue("");
            row->ShowBestTagImage(false);
        }
    }
    if (engine::Object* icon = new_theme_icon_.get()) icon->SetActive(false);
    if (engine::Object* particle = new_theme_icon_particle_.get()) particle->SetActive(false);
}

void GameResult_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<GameResult_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &GameResult_OrientationUI::orientation_)
        .Reference("record_list_ui", &GameResult_OrientationUI::record_list_ui_);
}

void GameResult_OrientationUI::Active(int unique_id) {
    GameResult_RecordListUI* list = record_list_ui_.get();
    if (!list) return;
    const Object::GameResultManager* results = Object::GameResultManager::instance();
    const Object::GameResult* result = results ? results->GetGameResultByUniqueID(unique_id) : nullptr;
    // An unknown id is logged and leaves empty rows; the popup itself stays open.
    if (!result) {
        engine::Log::Error("ui", "GameResultPopupUI: no game result " + std::to_string(unique_id) + "; rows emptied");
        list->Clear();
        return;
    }
    list->Init();
    list->SetScore(result->score(), result->isNewScore());
    list->SetPlayTime(result->playTime(), result->isNewPlayTime());
    list->SetBestPlayTime(result->bestPlayTime());
    list->SetMoveCount(result->moveCount(), result->isNewMoveCount());
    // The total comes from the statistics as they are now, not from the result, so the bar shows
    // the present count even for an older result.
    list->SetThemeProgress(TotalClear());
}

void GameResult_OrientationUI::Deactive() {
    if (GameResult_RecordListUI* list = record_list_ui_.get()) list->UnInit();
}

void GameResultPopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void GameResultPopupUI::Active(const Base::Params& param) {
    SetActive(true);
    if (auto uid = param.TryGet<int>("result_uid")) {
        result_uid_ = *uid;
    } else {
        engine::Log::Error("ui", "GameResultPopupUI: no int under \"result_uid\"; rows emptied");
        // A missing id does not stop the opening: 0 goes through the same lookup as any other id.
        result_uid_ = 0;
    }
    // The milestone of this opening, before the rows (a turn refills them, and reports nothing).
    if (onWinMilestone) onWinMilestone(TotalClear());
    ActiveUI(UIManager::CurrentOrientation());
}

void GameResultPopupUI::Deactive() {
    // The layout is closed while `layouts_` can still name it; after Forget there would be no way
    // to reach it here.
    if (GameResult_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
    }
    layouts_.Forget();
    result_uid_ = 0;
    SetActive(false);
}

// Used for opening and for a turn. If no layout fits, the present one stays. Otherwise the old one
// stops its bar first, and the new one reads the stored id and runs its bar from 0 again.
void GameResultPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    GameResult_OrientationUI* next = layouts_.Find(orientation);
    if (!next) return;
    if (GameResult_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active(result_uid_);
}

void GameResultPopupUI::OnConfirmClick() {
    // Does not close the popup; that is left to the callback. The test is needed because calling
    // an empty std::function throws.
    if (onConfirm) onConfirm();
}

void GameResultPopupUI::OnCloseClick() {
    if (onClose) onClose();
}

// False means the root has no result layout and was not added.
bool GameResultPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<GameResult_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

std::function<void()> GameResultPopupUI::FindHandler(std::string_view name) {
    // One table serves all popups; the popup is joined to the method only in Find, through
    // `*this`.
    static const HandlerTable<GameResultPopupUI> kHandlers{{"OnConfirmClick", &GameResultPopupUI::OnConfirmClick},
                                                           {"OnCloseClick", &GameResultPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
