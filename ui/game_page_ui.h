/*
 * Declares the game page, its per-orientation layout and the listener it reports to. The page owns
 * the menu state and chooses the layout; the layout holds references to its widgets and runs the
 * fades. Input goes the other way, from a named handler through `Tell` to the listener. The
 * layout's Active and Deactive must come in pairs, because the play info it opens subscribes to
 * events.
 */
#pragma once

#include <functional>
#include <string_view>

#include "core/base/mono_cache.h"
#include "engine/base/event.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/tween.h"
#include "ui/game_menu_ui.h"
#include "ui/game_play_info_ui.h"
#include "ui/game_table_effects_ui.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// What the game page reports: the touch surface and every button.
class GamePageEventListener : public Base::UI::PageEventListener {
public:
    virtual void OnScreenTouchDown() = 0;
    // Sent for an ordinary lift. A lost touch goes to OnScreenTouchCancel instead, whose empty
    // default lets a listener ignore it.
    virtual void OnScreenTouchUp() = 0;
    virtual void OnOption() = 0;
    virtual void OnTheme() = 0;
    virtual void OnGames() = 0;
    virtual void OnHint() = 0;
    virtual void OnUndo() = 0;
    virtual void OnAutoPlay() = 0;
    virtual void OnHelp() = 0;
    virtual void OnOtherGame() = 0;
    // A release cancelled by a focus loss; it never counts as a tap.
    virtual void OnScreenTouchCancel() {}
};

// The touch surface below the bars; the layout binds its pointer area to the page.
class Game_GameInputUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Game_GameInputUI";
    void Init() {}
    void UnInit() {}
    void MoveFrame() {}
    void Refresh() {}
};


// One layout of the game page.
class Game_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Game_OrientationUI";
    static constexpr float kTopBarFadeTime = 0.5f;
    static constexpr float kOtherGameFadeTime = 0.3f;
    static void DescribeFields(engine::ComponentTypeBuilder<Game_OrientationUI>& type);

    void Init() {}
    void UnInit() {}
    void Active();
    void Deactive();
    void MoveFrame();
    void Refresh();
    void CheckNotiTheme();
    void RefreshSeed();
    // Accepts every position, so a caller gets no hit test from it.
    bool ContainPoint(engine::Vector2 /*position*/) const { return true; }
    void ShowGameMenuHighlight(float time);
    // `show` is the state to reach, not a toggle. Calling it again with the same value starts the
    // fade anew towards the same alpha.
    void ShowMenu(bool show);
    void PlayFadeOutTopBarUI();
    void PlayFadeInTopBarUI();
    bool isFadedCanvas() const;

    // These getters return null when the layout leaves the reference empty, so callers must check.
    Game_MenuUI* menuUI() const { return menu_ui_.get(); }
    Game_PlayInfoUI* playInfoUI() const { return play_info_ui_.get(); }
    engine::CanvasGroup* topbarCanvasGroup() const { return topbar_canvas_group_.get(); }
    engine::Button* otherGameButton() const { return other_game_button_.get(); }
    engine::Object* themeNoticeIcon() const { return theme_notice_icon_.get(); }

private:
    void FadeTopBar(float alpha);

    engine::Ref<Game_PlayInfoUI> play_info_ui_;
    engine::Ref<Game_MenuUI> menu_ui_;
    engine::Ref<Game_GameInputUI> game_input_ui_;
    engine::Ref<Game_MoveCardToTrashUI> move_card_to_trash_ui_;
    engine::Ref<engine::CanvasGroup> topbar_canvas_group_;
    engine::Ref<engine::Button> other_game_button_;
    engine::Ref<engine::Text> seed_text_;
    engine::Ref<engine::Object> theme_notice_icon_;
    // Kept so that a new top bar fade can stop the one before it.
    engine::Tween topbar_fade_;
    // Completed, not killed, by the next ShowMenu, so that one always starts from a finished
    // state.
    engine::Tween other_game_fade_;
};

// The page over the table during play. It changes no game state: every button and the touch
// surface pass to the listener.
class GamePageUI : public ListenerPageUI<GamePageEventListener>, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "GamePageUI";

    PageUIType Type() const override { return PageUIType::Game; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(Base::UI::PageEventListener* listener) override;
    void Deactive() override;
    void MoveFrame() override;
    void Refresh() override;
    // A turn takes the same path as opening, but keeps the listener that is already set.
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void TouchBackBoard();
    void HideMenu();
    void ShowGameMenuHighlight(float time);
    void PlayFadeOutTopBarUI();
    void PlayFadeInTopBarUI();
    // The state asked for, not what is on screen: it turns false when a hide starts, while the
    // button is still fading.
    bool isShowMenu() const { return show_menu_; }

    void OnScreenTouchDown();
    void OnScreenTouchUp();
    void OnScreenTouchCancel();
    void OnOptionClick();
    void OnThemeClick();
    void OnGamesClick();
    void OnHintClick();
    void OnUndoClick();
    void OnAutoPlayClick();
    void OnHelpClick();
    void OnOtherGameClick();

    // Raised with the new menu state whenever the menu is toggled or hidden.
    engine::Event<bool> onShowMenu;

    // May be null, as when the page has not been opened yet.
    Game_OrientationUI* activedUI() const { return layouts_.active(); }
    std::vector<Game_OrientationUI*> layouts() const { return layouts_.all(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;
    // Static, so the names can be listed without a page.
    static std::vector<std::string_view> HandlerNames();

private:
    // Sends one parameterless call to the listener. With no listener set the input is dropped, so
    // a late tap on a closed page needs no check in the handlers.
    template <class F>
    void Tell(F call) {
        if (GamePageEventListener* l = listener_) (l->*call)();
    }

    OrientationLayouts<Game_OrientationUI> layouts_;
    // Starts as shown. Only TouchBackBoard and HideMenu change it, so a page closed with its menu
    // hidden opens again with it hidden.
    bool show_menu_ = true;
};

}  // namespace Client::UI
