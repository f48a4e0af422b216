/*
 * Shows the page over the table through one layout per screen orientation and passes its touches
 * and button presses to a listener. Opening the page or turning the screen picks the matching
 * layout, closes the old one, opens the new one and then gives it the page's menu state. The page
 * itself holds that state, so it outlives a turn and a closing. Menu changes reach the open layout
 * alone, while frame updates, refreshes and top bar fades run over all of `layouts_`. Button
 * handlers are looked up by name in a static table.
 */
#include "ui/game_page_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/screen_queries.h"
#include "ui/ui_manager.h"

namespace Client::UI {

// Nothing in the class assigns these references itself; they are filled by the names given here.
// One may stay empty, which is why the methods below test each before using it.
void Game_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Game_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Game_OrientationUI::orientation_)
        .Reference("play_info_ui", &Game_OrientationUI::play_info_ui_)
        .Reference("menu_ui", &Game_OrientationUI::menu_ui_)
        .Reference("game_input_ui", &Game_OrientationUI::game_input_ui_)
        .Reference("move_card_to_trash_ui", &Game_OrientationUI::move_card_to_trash_ui_)
        .Reference("topbar_canvas_group", &Game_OrientationUI::topbar_canvas_group_)
        .Reference("other_game_button", &Game_OrientationUI::other_game_button_)
        .Reference("seed_text", &Game_OrientationUI::seed_text_)
        .Reference("theme_notice_icon", &Game_OrientationUI::theme_notice_icon_);
}

namespace {
void ShowOtherGameButton(engine::Button* button, bool show) {
    if (button) button->object().SetActive(show);
}
}  // namespace

// The info bar's Init subscribes to record events, so each Active needs a matching Deactive. The
// menu state is not applied here; the page calls ShowMenu right after.
void Game_OrientationUI::Active() {
    if (auto* info = play_info_ui_.get()) info->Init();
    if (auto* menu = menu_ui_.get()) menu->Refresh();
    ShowOtherGameButton(other_game_button_.get(), ScreenQueries::Ask(ScreenQueries::Current().otherGameShowable));
    CheckNotiTheme();
    RefreshSeed();
}

void Game_OrientationUI::Deactive() {
    if (auto* info = play_info_ui_.get()) info->UnInit();
}

void Game_OrientationUI::MoveFrame() {
    if (auto* info = play_info_ui_.get()) info->MoveFrame();
    if (auto* menu = menu_ui_.get()) menu->Refresh();
}

void Game_OrientationUI::Refresh() {
    if (auto* info = play_info_ui_.get()) info->Refresh();
    if (auto* menu = menu_ui_.get()) menu->Refresh();
    ShowOtherGameButton(other_game_button_.get(), ScreenQueries::Ask(ScreenQueries::Current().otherGameShowable));
    CheckNotiTheme();
    RefreshSeed();
}

void Game_OrientationUI::CheckNotiTheme() {
    if (engine::Object* icon = theme_notice_icon_.get()) icon->SetActive(ScreenQueries::Ask(ScreenQueries::Current().notiTheme));
}

void Game_OrientationUI::RefreshSeed() {
    if (engine::Text* seed = seed_text_.get()) seed->object().SetActive(false);
}

void Game_OrientationUI::ShowGameMenuHighlight(float time) {
    if (auto* menu = menu_ui_.get()) menu->ShowGameMenuHighlight(time);
}

// Slides the menu and fades the other-game button along with it. A missing button ends the work
// after the menu part.
void Game_OrientationUI::ShowMenu(bool show) {
    if (auto* menu = menu_ui_.get()) menu->ShowMenu(show);
    engine::Button* button = other_game_button_.get();
    // Finish the earlier fade before anything else, so that a hide still running cannot switch the
    // button off after this call has switched it on.
    other_game_fade_.Complete();
    if (!button) return;
    // Mend: the button follows the cross-promotion list, not only the menu.
    const bool showable = ScreenQueries::Ask(ScreenQueries::Current().otherGameShowable);
    engine::Image* image = button->object().GetComponent<engine::Image>();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    const float alpha = show ? 1.f : 0.f;
    // For a show the object must be active before the fade, or the fade would run unseen. A hide
    // does the reverse and switches it off at the end. If the button is not showable, even a show
    // leaves it inactive.
    if (show) ShowOtherGameButton(button, showable);
    // Without an image or a tween manager there is nothing to animate, so the final state is set
    // at once.
    if (!image || !tweens) {
        if (image) image->SetAlpha(alpha);
        if (!show) ShowOtherGameButton(button, false);
        return;
    }
    const engine::Ref<engine::Button> ref(button);
    other_game_fade_ = tweens->Fade({engine::Ref<engine::Component>(image)}, alpha, kOtherGameFadeTime);
    if (!show) {
        // The callback runs after this method has returned, so it holds a Ref and asks it again
        // instead of keeping the raw pointer.
        other_game_fade_.OnComplete([ref] { ShowOtherGameButton(ref.get(), false); });
    }
}

void Game_OrientationUI::FadeTopBar(float alpha) {
    engine::CanvasGroup* group = topbar_canvas_group_.get();
    if (!group) return;
    // Two fades writing the same alpha would fight, so the old one is stopped before the new one
    // starts.
    topbar_fade_.Kill();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        group->alpha = alpha;
        return;
    }
    const engine::Ref<engine::CanvasGroup> ref(group);
    // The getter reads the group's present alpha, so a fade in that cuts off a fade out at 0.4
    // goes from 0.4 to 1, not from 0.
    topbar_fade_ = tweens->Float([ref] { return ref.get() ? ref.get()->alpha : 0.f; },
                                 [ref](float a) {
                                     if (auto* g = ref.get()) g->alpha = a;
                                 },
                                 alpha, kTopBarFadeTime, group->handle());
}

void Game_OrientationUI::PlayFadeOutTopBarUI() { FadeTopBar(0.f); }
void Game_OrientationUI::PlayFadeInTopBarUI() { FadeTopBar(1.f); }

// True only at exactly 0, which means the fade out has ended: at 0.01 it is still false. A layout
// without the group counts as not faded.
bool Game_OrientationUI::isFadedCanvas() const {
    const engine::CanvasGroup* group = topbar_canvas_group_.get();
    return group && group->alpha == 0.f;
}

void GamePageUI::Init() {
    layouts_.Register();
    Deactive();
}

void GamePageUI::Active(Base::UI::PageEventListener* listener) {
    ListenerPageUI::Active(listener);
    SetActive(true);
    // The orientation is read at opening, so a turn made while the page was closed is taken into
    // account.
    ActiveUI(UIManager::CurrentOrientation());
}

void GamePageUI::Deactive() {
    ListenerPageUI::Deactive();
    layouts_.Forget();
    SetActive(false);
}

void GamePageUI::ActiveUI(engine::ScreenOrientation orientation) {
    Game_OrientationUI* next = layouts_.Find(orientation);
    // With no layout for this orientation the present one stays open, because the check comes
    // before the old one is closed.
    if (!next) return;
    // The old layout drops its record events before the new one subscribes. If both are the same
    // layout, it is simply closed and opened again.
    if (Game_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active();
    // Must follow Active, which sets the other-game button without regard to the menu. With the
    // menu hidden, this call is what fades the button out again.
    next->ShowMenu(show_menu_);
}

void GamePageUI::MoveFrame() {
    for (Game_OrientationUI* layout : layouts_.all()) layout->MoveFrame();
}

void GamePageUI::Refresh() {
    for (Game_OrientationUI* layout : layouts_.all()) layout->Refresh();
}

void GamePageUI::TouchBackBoard() {
    // The state flips first, so the layout and the event both get the new value. The event is
    // raised even when no layout is open.
    show_menu_ = !show_menu_;
    if (Game_OrientationUI* layout = layouts_.active()) layout->ShowMenu(show_menu_);
    onShowMenu.Raise(show_menu_);
}

void GamePageUI::HideMenu() {
    // A menu already hidden returns here, so listeners of `onShowMenu` hear of a hide once,
    // however often it is asked for.
    if (!show_menu_) return;
    show_menu_ = false;
    if (Game_OrientationUI* layout = layouts_.active()) layout->ShowMenu(false);
    onShowMenu.Raise(false);
}

void GamePageUI::ShowGameMenuHighlight(float time) {
    if (Game_OrientationUI* layout = layouts_.active()) layout->ShowGameMenuHighlight(time);
}

void GamePageUI::PlayFadeOutTopBarUI() {
    for (Game_OrientationUI* layout : layouts_.all()) layout->PlayFadeOutTopBarUI();
}

void GamePageUI::PlayFadeInTopBarUI() {
    for (Game_OrientationUI* layout : layouts_.all()) layout->PlayFadeInTopBarUI();
}

void GamePageUI::OnScreenTouchDown() { Tell(&GamePageEventListener::OnScreenTouchDown); }
void GamePageUI::OnScreenTouchUp() { Tell(&GamePageEventListener::OnScreenTouchUp); }
void GamePageUI::OnScreenTouchCancel() { Tell(&GamePageEventListener::OnScreenTouchCancel); }
void GamePageUI::OnOptionClick() { Tell(&GamePageEventListener::OnOption); }
void GamePageUI::OnThemeClick() { Tell(&GamePageEventListener::OnTheme); }
void GamePageUI::OnGamesClick() { Tell(&GamePageEventListener::OnGames); }
void GamePageUI::OnHintClick() { Tell(&GamePageEventListener::OnHint); }
void GamePageUI::OnUndoClick() { Tell(&GamePageEventListener::OnUndo); }
void GamePageUI::OnAutoPlayClick() { Tell(&GamePageEventListener::OnAutoPlay); }
void GamePageUI::OnHelpClick() { Tell(&GamePageEventListener::OnHelp); }
void GamePageUI::OnOtherGameClick() { Tell(&GamePageEventListener::OnOtherGame); }

// Takes the root only if it carries this page's layout component; false means nothing was added.
bool GamePageUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Game_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

namespace {
// Built on the first call and shared by all pages, since it holds member pointers and no page. The
// strings are lookup keys: renaming one breaks whatever asks for it by that name.
const HandlerTable<GamePageUI>& Handlers() {
    static const HandlerTable<GamePageUI> kHandlers{
        {"OnScreenTouchDown", &GamePageUI::OnScreenTouchDown},
        {"OnScreenTouchUp", &GamePageUI::OnScreenTouchUp},
        {"OnScreenTouchCancel", &GamePageUI::OnScreenTouchCancel},
        {"OnOptionClick", &GamePageUI::OnOptionClick},
        {"OnThemeClick", &GamePageUI::OnThemeClick},
        {"OnGamesClick", &GamePageUI::OnGamesClick},
        {"OnHintClick", &GamePageUI::OnHintClick},
        {"OnUndoClick", &GamePageUI::OnUndoClick},
        {"OnAutoPlayClick", &GamePageUI::OnAutoPlayClick},
        {"OnHelpClick", &GamePageUI::OnHelpClick},
        {"OnOtherGameClick", &GamePageUI::OnOtherGameClick},
    };
    return kHandlers;
}
}  // namespace

std::function<void()> GamePageUI::FindHandler(std::string_view name) { return Handlers().Find(*this, name); }

std::vector<std::string_view> GamePageUI::HandlerNames() { return Handlers().names(); }

}  // namespace Client::UI
