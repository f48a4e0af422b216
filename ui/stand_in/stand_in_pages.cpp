/*
 * Builds a title page and a game page in code from stretched rectangles, flat colours and text
 * labels. Build creates the nodes and keeps references to those that change later, so it has to
 * run before Active for the page to show anything; later methods skip a reference that is empty.
 * On the game page, Active gives one listener to both the buttons and the touch surface, and
 * Deactive takes it from both. Moves, score and time are not pushed to the page: it reads them
 * from the current play record on each MoveFrame.
 */
#include "ui/stand_in/stand_in_pages.h"

#include <cstdio>
#include <functional>

#include "core/base/trace.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "table/records/game_play_info.h"
#include "ui/stand_in/stand_in_popup_ui.h"

namespace Client::UI {

namespace {
// Shares of the screen height: the top bar stays clear of the piles' top row.
constexpr float kTopBarShare = 0.07f;
constexpr float kMenuShare = 0.1f;

// Reuses an existing rect, so calling this repeatedly on one object does not add a second
// component.
engine::RectTransform* Rect(engine::Object& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect : object.AddComponent<engine::RectTransform>();
}

// A node stretched between two anchor corners, with an inset of `size_delta`.
engine::Object* Span(engine::World& world, const char* name, engine::Object* parent, engine::Vector2 min,
                     engine::Vector2 max, engine::Vector2 size_delta = {0.f, 0.f}) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = Rect(*object);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(size_delta);
    return object;
}

engine::Text* Label(engine::World& world, engine::Object* parent, const char* name, int size) {
    auto* text = Span(world, name, parent, {0.f, 0.f}, {1.f, 1.f})->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor({1.f, 1.f, 1.f, 1.f});
    // The label covers its whole parent, so as a raycast target it could take the pointer hits
    // meant for the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

void FillParent(engine::Object& object) {
    auto* rect = Rect(object);
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
}

// Two is the minimum width, not a limit: 5 gives "05" and 125 gives "125".
std::string TwoDigits(int64_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}
}  // namespace

// Call this once per page: each call creates a new set of nodes and does not remove the earlier
// ones.
void TitlePageStandIn::Build() {
    engine::World& world = object().world();
    FillParent(object());
    Span(world, "Bg", &object(), {0.f, 0.f}, {1.f, 1.f})->AddComponent<engine::Image>()->SetColor({0.06f, 0.3f, 0.16f, 1.f});
    engine::Object* title = Span(world, "Title", &object(), {0.f, 0.6f}, {1.f, 0.75f});
    Label(world, title, "Text", 96)->SetText("Spider");
    engine::Object* state = Span(world, "State", &object(), {0.1f, 0.2f}, {0.9f, 0.25f});
    state_text_ = Label(world, state, "Text", 32);
    engine::Object* bar = Span(world, "Bar", &object(), {0.1f, 0.15f}, {0.9f, 0.17f});
    bar->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.5f});
    // Both anchors start at x = 0, so the fill has no width until progress moves the right one.
    engine::Object* fill = Span(world, "Fill", bar, {0.f, 0.f}, {0.f, 1.f});
    fill->AddComponent<engine::Image>()->SetColor({0.95f, 0.8f, 0.2f, 1.f});
    bar_fill_ = Rect(*fill);
}

// The listener is ignored, as this page raises no events. The state text is cleared, but the
// progress bar keeps its last rate.
void TitlePageStandIn::Active(Base::UI::PageEventListener*) {
    SetActive(true);
    SetStateText("");
}

void TitlePageStandIn::Deactive() { SetActive(false); }

void TitlePageStandIn::SetStateText(const std::string& text) {
    if (engine::Text* label = state_text_.get()) label->SetText(text);
}

const std::string& TitlePageStandIn::stateText() const {
    // The method returns a reference, so the answer for a missing label must be a string that
    // outlives the call.
    static const std::string kNone;
    const engine::Text* label = state_text_.get();
    return label ? label->text() : kNone;
}

void TitlePageStandIn::SetStateProgressRate(float rate) {
    // Clamping keeps the fill inside the bar: 1.3 becomes 1 and -0.2 becomes 0. A rate of 0.25
    // then puts the right anchor at a quarter of the bar's width.
    rate_ = rate < 0.f ? 0.f : rate > 1.f ? 1.f : rate;
    if (engine::RectTransform* fill = bar_fill_.get()) fill->SetAnchors({0.f, 0.f}, {rate_, 1.f});
}

void GameTouchSurface::OnPointerDown(const engine::PointerEventData&) {
    if (listener_) listener_->OnScreenTouchDown();
}

void GameTouchSurface::OnPointerUp(const engine::PointerEventData& event) {
    // The cancelled flag is passed along so the listener can tell an interrupted touch from a real
    // release.
    if (listener_) listener_->OnScreenTouchUp(event.cancelled);
}

void GamePageStandIn::Build() {
    engine::World& world = object().world();
    FillParent(object());
    engine::Object* surface = Span(world, "InputSurface", &object(), {0.f, 0.f}, {1.f, 1.f});
    // With alpha 0 the surface draws nothing visible while still covering the whole page.
    surface->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.f});
    surface_ = surface->AddComponent<GameTouchSurface>();

    engine::Object* top = Span(world, "TopBar", &object(), {0.f, 1.f - kTopBarShare}, {1.f, 1.f});
    top->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.35f});
    top_bar_ = top;
    moves_ = Label(world, Span(world, "Moves", top, {0.f, 0.f}, {0.33f, 1.f}), "Text", 30);
    score_ = Label(world, Span(world, "Score", top, {0.33f, 0.f}, {0.66f, 1.f}), "Text", 30);
    time_ = Label(world, Span(world, "Time", top, {0.66f, 0.f}, {1.f, 1.f}), "Text", 30);

    engine::Object* menu = Span(world, "Menu", &object(), {0.f, 0.f}, {1.f, kMenuShare});
    menu->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.45f});
    menu_ = menu;
    struct Entry {
        const char* name;
        std::function<void(GamePageEventListener&)> handler;
    };
    const Entry entries[] = {{"Options", [](GamePageEventListener& l) { l.OnOption(); }},
                             {"Games", [](GamePageEventListener& l) { l.OnGames(); }},
                             {"Hint", [](GamePageEventListener& l) { l.OnHint(); }},
                             {"Undo", [](GamePageEventListener& l) { l.OnUndo(); }},
                             {"Help", [](GamePageEventListener& l) { l.OnHelp(); }}};
    // Five entries give a step of 0.2, so "Hint" at index 2 spans x from 0.4 to 0.6. The negative
    // size delta makes each button 12 narrower and 24 shorter than its slot, which leaves gaps
    // between neighbours.
    const float step = 1.f / static_cast<float>(std::size(entries));
    for (size_t i = 0; i < std::size(entries); ++i) {
        const float x = step * static_cast<float>(i);
        engine::Object* button = Span(world, entries[i].name, menu, {x, 0.f}, {x + step, 1.f}, {-12.f, -24.f});
        button->AddComponent<engine::Image>()->SetColor({0.18f, 0.45f, 0.26f, 1.f});
        Label(world, button, "Text", 28)->SetText(entries[i].name);
        // The handler is copied into the closure because the entries array ends with Build. The
        // listener is read at tap time instead, so a button follows whichever one is active and
        // does nothing when there is none.
        button->AddComponent<StandInButton>()->onClick = [this, handler = entries[i].handler] {
            if (listener_) handler(*listener_);
        };
    }
}

void GamePageStandIn::Active(Base::UI::PageEventListener* listener) {
    // A listener of another type becomes null, which leaves the page visible but its buttons and
    // surface silent. The pointer is not owned, so the listener must live until Deactive.
    listener_ = dynamic_cast<GamePageEventListener*>(listener);
    if (GameTouchSurface* surface = surface_.get()) surface->SetListener(listener_);
    SetActive(true);
    // Reapplies the remembered state, so a menu hidden before the page was left is still hidden on
    // return.
    ShowMenu(show_menu_);
    Refresh();
}

void GamePageStandIn::Deactive() {
    listener_ = nullptr;
    if (GameTouchSurface* surface = surface_.get()) surface->SetListener(nullptr);
    SetActive(false);
}

void GamePageStandIn::MoveFrame() { Refresh(); }

void GamePageStandIn::Refresh() {
    const auto* plays = Info::GameInfo<Info::Game::GamePlayInfoManager>::instance();
    const Info::Game::GamePlayInfo* play = plays ? plays->currGamePlayInfo() : nullptr;
    // Without a current play the labels keep their last texts instead of dropping to zero.
    if (!play) return;
    if (engine::Text* moves = moves_.get()) moves->SetText("Moves " + std::to_string(play->moveCount()));
    if (engine::Text* score = score_.get()) score->SetText("Score " + std::to_string(play->score()));
    // The cast drops the fraction of a second. Minutes do not roll over into hours: 3725.9 s
    // becomes 3725 and reads "62:05".
    const int64_t seconds = static_cast<int64_t>(play->playTime().TotalSeconds());
    if (engine::Text* time = time_.get()) time->SetText(TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60));
}

void GamePageStandIn::TouchBackBoard() {
    show_menu_ = !show_menu_;
    ShowMenu(show_menu_);
}

void GamePageStandIn::ShowMenu(bool show) {
    // The flag is stored here as well as in TouchBackBoard, so direct calls also decide what the
    // next toggle does.
    show_menu_ = show;
    Base::Trace::Write(std::string("GamePage menu ") + (show ? "shown" : "hidden"));
    if (engine::Object* menu = menu_.get()) menu->SetActive(show);
}

void GamePageStandIn::HideMenu() {
    // The check avoids another trace line when the menu is already hidden.
    if (show_menu_) ShowMenu(false);
}

// The bar appears at once, with no animation. The flag is set even if the node is gone, so it
// records the requested state.
void GamePageStandIn::PlayFadeInTopBarUI() {
    top_bar_shown_ = true;
    if (engine::Object* top = top_bar_.get()) top->SetActive(true);
}

void GamePageStandIn::PlayFadeOutTopBarUI() {
    top_bar_shown_ = false;
    if (engine::Object* top = top_bar_.get()) top->SetActive(false);
}

}  // namespace Client::UI
