#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/ease.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "rule/hint_result.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::Object {
class Card;
}

namespace Client::UI {

// One hint as the popup keeps it: the run's cards (head first) and the target pile, by unique id,
// so that a table changed under an open popup leaves ids that find nothing instead of stale cards.
struct HintMove {
    std::vector<int> card_uids;
    int target_slot_uid = 0;

    static std::vector<HintMove> From(const std::vector<Rule::HintResult>& hints);
};

// One flying copy of a card: its face (picture, rank, suit) or its back over a shared background.
class Hint_CardItemUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Hint_CardItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Hint_CardItemUI>& type);

    bool isMove() const { return move_; }
    engine::Ease ease() const { return ease_; }
    void SetEase(engine::Ease ease) { ease_ = ease; }
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }

    // Placed over the card, at its on-screen size, showing its face or its back.
    void Init(const Object::Card& card, bool front);
    void RefreshCardFrontSkin(const Object::Card* card);
    void RefreshCardBackSkin(const Object::Card* card);
    // Flies to the UI position of the world point over `time` with `ease`.
    void MoveToTarget(engine::Vector3 world_target);
    // The background and the back fade to half and back, `time` each way, until UnInit.
    void FadeOutBackImage();
    // Stops the flight where it is (isMove stays as it was) and rewinds the fades.
    void UnInit();
    void MoveFrame() {}

    engine::Image* bgImage() const { return bg_image_.get(); }
    engine::Image* backImage() const { return back_image_.get(); }
    engine::Image* mainImage() const { return main_image_.get(); }
    engine::Object* frontObject() const { return front_obj_.get(); }
    engine::Object* backObject() const { return back_obj_.get(); }

private:
    engine::Ref<engine::Object> front_obj_;
    engine::Ref<engine::Object> back_obj_;
    engine::Ref<engine::Image> main_image_;
    engine::Ref<engine::Image> number_image_;
    engine::Ref<engine::Image> type_image_;
    engine::Ref<engine::Image> back_image_;
    engine::Ref<engine::Image> bg_image_;
    bool move_ = false;
    engine::Ease ease_ = engine::Ease::Linear;
    float time_ = 0.f;
    engine::TweenHandle move_tween_{};
    engine::TweenHandle bg_fade_{};
    engine::TweenHandle back_fade_{};
};

// The hint animator: plays the hints one after another (each run's copies fly to where the run
// would land), then raises onFinish; with no hint it pulses the back of the next stock row.
class Hint_CardAttachHintUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Hint_CardAttachHintUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Hint_CardAttachHintUI>& type);
    static constexpr float kDeckPulseTime = 0.7f;

    // Starts from the first hint; an empty list pulses the stock.
    void Init(const std::vector<HintMove>& list);
    // Every image stopped and hidden.
    void UnInit();
    void MoveFrame();
    // Image `index`; one more is made from the template when `index` equals the count made.
    Hint_CardItemUI* GetCardItemUIByIndex(int index);
    void ShowDeckHint();

    float moveTime() const { return move_time_; }
    engine::Ease easeType() const { return ease_type_; }
    // The layout's binding of onFinish: a handler name of the popup ("" for none).
    const std::string& onFinishHandler() const { return on_finish_; }
    const std::vector<engine::Ref<Hint_CardItemUI>>& cardItems() const { return card_item_ui_list_; }

    std::function<void()> onFinish;

private:
    engine::Routine DoShowHintList(std::vector<HintMove> list);
    engine::Routine DoShowHint(HintMove hint);

    engine::Ref<Hint_CardItemUI> item_template_;
    std::vector<engine::Ref<Hint_CardItemUI>> card_item_ui_list_;
    engine::Ease ease_type_ = engine::Ease::InOutQuart;
    float move_time_ = 1.f;
    std::string on_finish_;
    engine::RoutineHandle routine_{};
};

// One layout: the animator and the full-screen tap catcher (a button bound to the popup's close).
class Hint_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Hint_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Hint_OrientationUI>& type);
    void Init() {}
    void UnInit() {}
    void Active(const std::vector<HintMove>& list);
    void Deactive();
    void MoveFrame();
    Hint_CardAttachHintUI* hintUI() const { return hint_ui_.get(); }

private:
    engine::Ref<Hint_CardAttachHintUI> hint_ui_;
};

// The hints over the table. A turn restarts them from the first in the other layout.
class HintPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "HintPopupUI";

    PopupUIType Type() const override { return PopupUIType::Hint; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    // "hint_list": the hints (std::vector<Rule::HintResult>); missing, the stock pulses.
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void MoveFrame() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnCloseClick();
    void OnNotFoundHint();

    std::function<void()> onClose;
    std::function<void()> onNotFoundHint;

    Hint_OrientationUI* activedUI() const { return layouts_.active(); }
    const std::vector<HintMove>& hintList() const { return hint_result_list_; }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    OrientationLayouts<Hint_OrientationUI> layouts_;
    std::vector<HintMove> hint_result_list_;
};

}  // namespace Client::UI
