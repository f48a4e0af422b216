#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One layout of the games menu.
class Games_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Games_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Games_OrientationUI>& type);

    void Active() { Refresh(); }
    // The live retry button while a move can be undone, its grey twin otherwise; the cross-promotion
    // button (when the layout has one) while the list is showable.
    void Refresh();
    // Keeps the layout's height at the menu's plus `offset_`; nothing calls it (the authored height stands).
    void RefreshSize();

    engine::Object* retryButton() const { return retry_button_.get(); }
    engine::Object* disableRetryButton() const { return disable_retry_button_.get(); }
    engine::Object* otherGameButton() const { return other_game_button_.get(); }
    engine::Object* dailyNoti() const { return daily_noti_.get(); }

private:
    engine::Ref<engine::Object> retry_button_;
    engine::Ref<engine::Object> disable_retry_button_;
    engine::Ref<engine::Object> other_game_button_;
    engine::Ref<engine::Object> menu_content_;
    engine::Ref<engine::Object> daily_noti_;
    float offset_ = 200.f;
};

// The game menu: new game, retry, daily challenge, statistics, how to play, other games, close.
// The daily badge is refreshed at every opening and turn: shown while today's day is not won.
class GamesPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "GamesPopupUI";

    PopupUIType Type() const override { return PopupUIType::Games; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override { SetActive(false); }
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnNewGameClick();
    void OnRetryClick();
    void OnDailyChallengeClick();
    void OnGameStatisticsClick();
    void OnHowToPlay();
    void OnOtherGamesClick();
    void OnCloseClick();

    std::function<void()> onNewGame;
    std::function<void()> onRetry;
    std::function<void()> onDailyChallenge;
    std::function<void()> onStatistics;
    std::function<void()> onHowToPlay;
    std::function<void()> onOtherGames;
    std::function<void()> onClose;

    Games_OrientationUI* activedUI() const { return layouts_.active(); }
    bool dailyNotiShown() const;

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    void RefreshDailyNoti();

    OrientationLayouts<Games_OrientationUI> layouts_;
};

}  // namespace Client::UI
