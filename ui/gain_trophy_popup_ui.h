#pragma once

#include <vector>

#include "engine/handle.h"
#include "ui/timed_popup_ui.h"

namespace Client::UI {

// Announces a month's daily-challenge trophy: its picture and name for a few seconds.
class GainTrophyPopupUI : public TimedPopupUI {
public:
    static constexpr const char* kTypeName = "GainTrophyPopupUI";
    GainTrophyPopupUI() { show_time_ = 3.f; }

    PopupUIType Type() const override { return PopupUIType::GainTrophy; }
    // "TROPHY_TYPE": the trophy; a value outside 1..count shows no entry of that list.
    void Active(const Base::Params& param) override;
    bool AdoptLayout(engine::Object& root) override;

    const std::vector<engine::Ref<engine::Object>>& trophyImages() const { return trophy_image_list_; }
    const std::vector<engine::Ref<engine::Object>>& nameTexts() const { return name_text_list_; }

private:
    std::vector<engine::Ref<engine::Object>> trophy_image_list_;
    std::vector<engine::Ref<engine::Object>> name_text_list_;
};

}  // namespace Client::UI
