/*
 * Runs the game menu as one popup with a layout per screen orientation. AdoptLayout collects the
 * layouts, and Active and ChangedOrientation both go through ActiveUI, which swaps the visible
 * layout and refreshes its buttons and the daily badge. Clicks arrive through handlers found by
 * name and are passed on to the callbacks set by the owner, so the menu itself decides nothing
 * about the game.
 */
#include "ui/games_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "table/records/card_action_info_manager.h"
#include "ui/screen_queries.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Calling an empty std::function throws, so a button whose callback is not set simply does
// nothing.
void Call(const std::function<void()>& event) {
    if (event) event();
}

}  // namespace

void Games_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Games_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Games_OrientationUI::orientation_)
        .Reference("retry_button", &Games_OrientationUI::retry_button_)
        .Reference("disable_retry_button", &Games_OrientationUI::disable_retry_button_)
        .Reference("other_game_button", &Games_OrientationUI::other_game_button_)
        .Reference("menu_content", &Games_OrientationUI::menu_content_)
        .Reference("daily_noti", &Games_OrientationUI::daily_noti_)
        .Field("offset", &Games_OrientationUI::offset_);
}

void Games_OrientationUI::Refresh() {
    const auto* history = Info::GameInfo<Info::Game::CardActionInfoManager>::instance();
    // A missing history counts as nothing to undo, which shows the grey button. The two buttons
    // take opposite values, so one of them is on at a time.
    const bool undoable = history && history->IsUndoable();
    if (engine::Object* live = retry_button_.get()) live->SetActive(undoable);
    if (engine::Object* grey = disable_retry_button_.get()) grey->SetActive(!undoable);
    if (engine::Object* other = other_game_button_.get()) {
        other->SetActive(ScreenQueries::Ask(ScreenQueries::Current().otherGameShowable));
    }
}

void Games_OrientationUI::RefreshSize() {
    const engine::Object* menu = menu_content_.get();
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    const auto* menu_rect = menu ? menu->GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !menu_rect) return;
    // For example, a menu 900 high with the default offset of 200 gives 1100. The size is written
    // only when it differs.
    const float height = menu_rect->size().y + offset_;
    if (own->size().y != height) own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void GamesPopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void GamesPopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void GamesPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Games_OrientationUI* next = layouts_.Find(orientation);
    // With no layout for this orientation the current one stays as it is, rather than leaving the
    // popup blank.
    if (!next) return;
    // When the same orientation is asked for again, old equals next and is not switched off, only
    // refreshed.
    if (Games_OrientationUI* old = layouts_.active(); old && old != next) old->SetActive(false);
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Refresh();
    RefreshDailyNoti();
}

void GamesPopupUI::Refresh() {
    if (Games_OrientationUI* layout = layouts_.active()) layout->Refresh();
    RefreshDailyNoti();
}

void GamesPopupUI::RefreshDailyNoti() {
    // Asked once and applied to each registered layout, hidden ones included, so the badges agree
    // after a turn.
    const bool shown = !ScreenQueries::Ask(ScreenQueries::Current().todayDailyCleared);
    for (Games_OrientationUI* layout : layouts_.all()) {
        if (engine::Object* badge = layout->dailyNoti()) badge->SetActive(shown);
    }
}

bool GamesPopupUI::dailyNotiShown() const {
    // Reports the badge of the active layout only; no active layout, or one without a badge,
    // counts as not shown.
    const Games_OrientationUI* layout = layouts_.active();
    const engine::Object* badge = layout ? layout->dailyNoti() : nullptr;
    return badge && badge->activeSelf();
}

void GamesPopupUI::OnNewGameClick() { Call(onNewGame); }
void GamesPopupUI::OnRetryClick() { Call(onRetry); }
void GamesPopupUI::OnDailyChallengeClick() { Call(onDailyChallenge); }
void GamesPopupUI::OnGameStatisticsClick() { Call(onStatistics); }
void GamesPopupUI::OnHowToPlay() { Call(onHowToPlay); }
void GamesPopupUI::OnOtherGamesClick() { Call(onOtherGames); }
void GamesPopupUI::OnCloseClick() { Call(onClose); }

bool GamesPopupUI::AdoptLayout(engine::Object& root) {
    // The return value tells the caller whether this root carried a games layout; other roots are
    // left alone.
    auto* layout = root.GetComponent<Games_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

std::function<void()> GamesPopupUI::FindHandler(std::string_view name) {
    // The table is built on the first call and shared by all instances, so it holds member
    // pointers and takes the popup as an argument to Find. The strings must match the names the
    // layouts ask for.
    static const HandlerTable<GamesPopupUI> kHandlers{{"OnNewGameClick", &GamesPopupUI::OnNewGameClick},
                                                      {"OnRetryClick", &GamesPopupUI::OnRetryClick},
                                                      {"OnDailyChallengeClick", &GamesPopupUI::OnDailyChallengeClick},
                                                      {"OnGameStatisticsClick", &GamesPopupUI::OnGameStatisticsClick},
                                                      {"OnHowToPlay", &GamesPopupUI::OnHowToPlay},
                                                      {"OnOtherGamesClick", &GamesPopupUI::OnOtherGamesClick},
                                                      {"OnCloseClick", &GamesPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
