#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/info/time_span.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/tween.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One value row: its text and its best-record tag.
class GameResult_RecordListItemUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "GameResult_RecordListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<GameResult_RecordListItemUI>& type);
    void ShowBestTagImage(bool show);
    void SetRecordValue(const std::string& value);
    engine::Text* recordText() const { return record_text_.get(); }
    engine::Object* bestTag() const { return best_tag_image_.get(); }

private:
    engine::Ref<engine::Text> record_text_;
    engine::Ref<engine::Object> best_tag_image_;
};

// The four rows (score, play time, best play time, moves) and the progress toward the next theme.
class GameResult_RecordListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "GameResult_RecordListUI";
    static void DescribeFields(engine::ComponentTypeBuilder<GameResult_RecordListUI>& type);
    static constexpr float kBarTime = 1.5f;
    static constexpr int kLastGoal = 100;

    void Init() {}
    void UnInit();
    // Each setter does nothing when its row is missing.
    void SetScore(int score, bool new_record);
    void SetPlayTime(Info::TimeSpan play_time, bool new_record);
    void SetBestPlayTime(Info::TimeSpan play_time);
    void SetMoveCount(int move_count, bool new_record);
    void SetThemeProgress(int total);
    // A result that is gone: empty rows, no tags, no icon.
    void Clear();

    GameResult_RecordListItemUI* Row(size_t index) const;
    engine::Slider* bar() const { return theme_unlock_progress_bar_.get(); }
    engine::Object* newThemeIcon() const { return new_theme_icon_.get(); }
    engine::Object* newThemeIconParticle() const { return new_theme_icon_particle_.get(); }
    engine::Text* progressText() const { return theme_unlock_progress_text_.get(); }

private:
    std::vector<engine::Ref<GameResult_RecordListItemUI>> item_ui_list_;
    engine::Ref<engine::Slider> theme_unlock_progress_bar_;
    engine::Ref<engine::Object> new_theme_icon_;
    engine::Ref<engine::Object> new_theme_icon_particle_;
    engine::Ref<engine::Text> theme_unlock_progress_text_;
    engine::Tween bar_tween_;
};

class GameResult_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "GameResult_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<GameResult_OrientationUI>& type);
    // Fills the rows from the result of that id; a result that is gone empties them (one log line).
    void Active(int unique_id);
    void Deactive();
    GameResult_RecordListUI* recordList() const { return record_list_ui_.get(); }

private:
    engine::Ref<GameResult_RecordListUI> record_list_ui_;
};

// The last screen of the win sequence: the game's values, their best-record tags and the progress
// toward the next theme goal. A turn refills the other layout from the same result.
class GameResultPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "GameResultPopupUI";

    PopupUIType Type() const override { return PopupUIType::Result; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    // "result_uid": the result's id.
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnConfirmClick();
    void OnCloseClick();

    std::function<void()> onConfirm;
    std::function<void()> onClose;
    // The won-games milestone of this opening (the attribution event's count), raised once per
    // opening, never by a turn.
    std::function<void(int)> onWinMilestone;

    int resultUID() const { return result_uid_; }
    GameResult_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    OrientationLayouts<GameResult_OrientationUI> layouts_;
    int result_uid_ = 0;
};

}  // namespace Client::UI
