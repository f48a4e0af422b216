/*
 * Declares the screen behind the card table and the layouts it switches between by orientation.
 * The screen decides which layout is active; the layout does the drawing, fades its information
 * block and manages its own event subscriptions. A layout's Active needs a matching Deactive,
 * because the manager's events hold handlers bound to that object until they are removed.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/canvas_group.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/localized_text.h"
#include "engine/tween.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::Info::Game {
class GamePlayInfo;
}

namespace Client::UI {

// One layout of the game background: the theme drawn tiled, whole, or as a colour under a
// pattern, and the suit-count information block.
class GameBackground_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "GameBackground_OrientationUI";
    static constexpr float kInfoFadeTime = 0.3f;
    static void DescribeFields(engine::ComponentTypeBuilder<GameBackground_OrientationUI>& type);

    // Subscribes, picks up the latest game and sets the information block to shown or hidden at
    // once, without a fade.
    void Active(bool show);
    void Deactive();
    void Refresh();
    // Fades the block over kInfoFadeTime, replacing a fade still running; without a tween manager
    // the alpha changes at once.
    void ShowGameInfo(bool show);
    bool isShowGameInfo() const;
    void OnCreateGamePlayInfo(Info::Game::GamePlayInfo* info);
    void OnDestroyGamePlayInfo(Info::Game::GamePlayInfo* info);

    engine::Image* tilingImage() const { return tiling_bg_image_.get(); }
    engine::Image* pictureImage() const { return picture_bg_image_.get(); }
    engine::Image* wosImage() const { return wos_bg_.get(); }
    engine::Image* wosPattern() const { return wos_bg_pattern_.get(); }
    engine::LocalizedText* infoText() const { return params_manager_.get(); }
    engine::CanvasGroup* infoCanvas() const { return game_info_canvas_.get(); }

private:
    engine::Ref<engine::Image> tiling_bg_image_;
    engine::Ref<engine::Image> picture_bg_image_;
    engine::Ref<engine::LocalizedText> params_manager_;
    engine::Ref<engine::CanvasGroup> game_info_canvas_;
    engine::Ref<engine::Image> wos_bg_;
    engine::Ref<engine::Image> wos_bg_pattern_;
    // Not owned. Null means there is no game, and Refresh then takes the suit count from the
    // option.
    Info::Game::GamePlayInfo* game_play_info_ = nullptr;
    // True between Active and Deactive if a manager was there to subscribe to; it guards against
    // adding the handlers twice.
    bool subscribed_ = false;
    // Kept so that a running fade can be killed before the alpha is set or faded again.
    engine::Tween info_fade_;
};

// The screen behind the card table.
class GameBackgroundUI : public BackgroundUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "GameBackgroundUI";

    BackgroundUIType Type() const override { return BackgroundUIType::Game; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active() override;
    void Deactive() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void ActiveUI(engine::ScreenOrientation orientation);
    // Bound to the game page's onShowMenu.
    void OnShowGameInfo(bool show);

    GameBackground_OrientationUI* activedUI() const { return layouts_.active(); }
    std::vector<GameBackground_OrientationUI*> layouts() const { return layouts_.all(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view /*name*/) override { return {}; }

private:
    OrientationLayouts<GameBackground_OrientationUI> layouts_;
};

}  // namespace Client::UI
