#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/tween.h"

namespace Client::UI {

// The bottom menu bar: live or grey hint and undo twins, the hint credit badge, the games
// highlight, and the slide in and out.
class Game_MenuUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_MenuUI";
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kHiddenDrop = 203.f;  // below the safe inset
    static void DescribeFields(engine::ComponentTypeBuilder<Game_MenuUI>& type);

    void Init() { Refresh(); }
    void UnInit() {}
    void MoveFrame() { Refresh(); }
    void Refresh();
    void SetHintCount();
    void ShowGameMenuHighlight(float time);
    void ShowMenu(bool show);

    engine::Object* root() const { return root_.get(); }
    engine::Object* gameHighlight() const { return game_highlight_.get(); }
    engine::Object* hintButton() const { return hint_button_.get(); }
    engine::Object* hintButtonDisable() const { return hint_button_disable_.get(); }
    engine::Object* undoButton() const { return undo_button_.get(); }
    engine::Object* undoButtonDisable() const { return undo_button_disable_.get(); }
    engine::Text* hintCountText() const { return hint_count_text_.get(); }
    engine::Object* hintAddIcon() const { return hint_add_icon_.get(); }
    // Where ShowMenu(false) slides the root: (0, -(safe bottom inset + 203)).
    static float HiddenY();

private:
    engine::Ref<engine::Object> hint_button_;
    engine::Ref<engine::Object> hint_button_disable_;
    engine::Ref<engine::Object> undo_button_;
    engine::Ref<engine::Object> undo_button_disable_;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Object> game_highlight_;
    engine::Ref<engine::Text> hint_count_text_;
    engine::Ref<engine::Object> hint_add_icon_;
    bool show_game_highlight_ = false;
    engine::Tween slide_;
};

}  // namespace Client::UI
