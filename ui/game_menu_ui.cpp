/*
 * Keeps the bottom menu in step with the game by polling: each Refresh picks the live or grey twin
 * of the hint and undo buttons, then updates the hint count and the games highlight.
 * ShowGameMenuHighlight takes over the highlight for a set time, and Refresh leaves it alone until
 * that ends. ShowMenu only slides the root and changes none of those states.
 */
#include "ui/game_menu_ui.h"

#include "core/base/resolution.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"
#include "ui/screen_queries.h"

namespace Client::UI {

namespace {
void Show(const engine::Ref<engine::Object>& object, bool show) {
    if (engine::Object* o = object.get()) o->SetActive(show);
}
}  // namespace

void Game_MenuUI::DescribeFields(engine::ComponentTypeBuilder<Game_MenuUI>& type) {
    type.Reference("hint_button", &Game_MenuUI::hint_button_)
        .Reference("hint_button_disable", &Game_MenuUI::hint_button_disable_)
        .Reference("undo_button", &Game_MenuUI::undo_button_)
        .Reference("undo_button_disable", &Game_MenuUI::undo_button_disable_)
        .Reference("root", &Game_MenuUI::root_)
        .Reference("game_highlight", &Game_MenuUI::game_highlight_)
        .Reference("hint_count_text", &Game_MenuUI::hint_count_text_)
        .Reference("hint_add_icon", &Game_MenuUI::hint_add_icon_);
}

void Game_MenuUI::Refresh() {
    const ScreenQueries& queries = ScreenQueries::Current();
    const bool hint_live = ScreenQueries::Ask(queries.inGamePlay);
    Show(hint_button_, hint_live);
    Show(hint_button_disable_, !hint_live);
    SetHintCount();
    const auto* actions = Info::GameInfo<Info::Game::CardActionInfoManager>::instance();
    const bool undoable = actions && actions->IsUndoable();
    Show(undo_button_, undoable);
    Show(undo_button_disable_, !undoable);
    // A timed highlight is running, and its own callback will end it; going on would let the next
    // refresh switch it off early.
    if (show_game_highlight_) return;
    const auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    const Info::GameInfoManager* games = Info::GameInfoManager::instance();
    // A current or already created game rules the highlight out; otherwise the inPlayReady query
    // decides.
    if ((plays && plays->hasCurrGamePlayInfo()) || (games && games->isCreated())) {
        Show(game_highlight_, false);
    } else {
        Show(game_highlight_, ScreenQueries::Ask(queries.inPlayReady));
    }
}

void Game_MenuUI::SetHintCount() {
    const int count = ScreenQueries::Current().HintCount();
    if (engine::Text* text = hint_count_text_.get()) {
        text->SetText(std::to_string(count));
        // The badge is the text's parent object and trades places with the add icon: a count of 3
        // shows the badge, a count of 0 the icon.
        if (engine::Object* badge = text->object().parent()) badge->SetActive(count != 0);
    }
    Show(hint_add_icon_, count == 0);
}

void Game_MenuUI::ShowGameMenuHighlight(float time) {
    // Returning before the flag is set leaves Refresh in charge of the highlight while the menu is
    // inactive.
    if (!isActiveAndEnabled()) return;
    show_game_highlight_ = true;
    Show(game_highlight_, true);
    Invoke(time, [this] {
        Show(game_highlight_, false);
        show_game_highlight_ = false;
    });
}

// A safe inset of 34 gives -(34 + 203) = -237; with no resolution object the inset counts as 0,
// giving -203.
float Game_MenuUI::HiddenY() {
    const Base::Resolution* resolution = Base::Resolution::instance();
    const float safe = resolution ? resolution->realSafeAreaY() : 0.f;
    return -(safe + kHiddenDrop);
}

void Game_MenuUI::ShowMenu(bool show) {
    engine::Object* root = root_.get();
    if (!root) return;
    const engine::Vector3 to{0.f, show ? 0.f : HiddenY(), 0.f};
    // Ends the previous slide, so that a hide followed quickly by a show does not leave two tweens
    // moving the root.
    slide_.Kill();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        root->transform().SetLocalPosition(to);
        return;
    }
    slide_ = tweens->MoveLocal(engine::Ref<engine::Object>(root), to, kSlideTime).SetEase(engine::Ease::OutQuad);
}

}  // namespace Client::UI
