/*
 * Draws the selected theme behind the card table and keeps the suit count in step with the current
 * game. The screen keeps one layout active and forwards refreshes and show requests to it. While
 * active, a layout listens to the play-info manager for games being created and destroyed. When
 * the orientation changes, the old layout is shut down before the new one starts, and the
 * information block stays shown or hidden as it was.
 */
#include "ui/game_background_ui.h"

#include "core/base/extend_method.h"
#include "records/theme_info_managers.h"
#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "table/records/game_info.h"
#include "table/records/game_play_info.h"
#include "ui/selected_theme.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Info::Game::GamePlayInfo;
using Info::Game::GamePlayInfoManager;

GamePlayInfoManager* PlayInfos() { return Info::GameInfo<GamePlayInfoManager>::instance(); }

// Stands in for the suit choice when there is no game: the option's value, or one suit if there is
// no option record.
Data::Definition::SpiderSuitType OptionSuit() {
    const auto* option = Info::GameOptionInfo<Info::SpiderOptionInfo>::instance();
    return option ? option->spiderSuitType() : Data::Definition::SpiderSuitType::Suit_1;
}

}  // namespace

void GameBackground_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<GameBackground_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &GameBackground_OrientationUI::orientation_)
        .Reference("tiling_bg_image", &GameBackground_OrientationUI::tiling_bg_image_)
        .Reference("picture_bg_image", &GameBackground_OrientationUI::picture_bg_image_)
        .Reference("params_manager", &GameBackground_OrientationUI::params_manager_)
        .Reference("game_info_canvas", &GameBackground_OrientationUI::game_info_canvas_)
        .Reference("wosBG", &GameBackground_OrientationUI::wos_bg_)
        .Reference("wosBGpattern", &GameBackground_OrientationUI::wos_bg_pattern_);
}

void GameBackground_OrientationUI::Active(bool show) {
    if (GamePlayInfoManager* manager = PlayInfos()) {
        // The flag keeps a repeated Active from registering the same handlers twice.
        if (!subscribed_) {
            manager->onCreateGamePlayInfo().Add(this, &GameBackground_OrientationUI::OnCreateGamePlayInfo);
            manager->onDestroyGamePlayInfo().Add(this, &GameBackground_OrientationUI::OnDestroyGamePlayInfo);
            subscribed_ = true;
        }
        // A game may have been created before this layout subscribed, so the latest one is fetched
        // here rather than waiting for an event.
        game_play_info_ = manager->lastGamePlayInfo();
    } else {
        game_play_info_ = nullptr;
    }
    // A fade still running would overwrite the alpha set below, so it is ended first.
    info_fade_.Kill();
    if (engine::CanvasGroup* group = game_info_canvas_.get()) group->alpha = show ? 1.f : 0.f;
    Refresh();
}

void GameBackground_OrientationUI::Deactive() {
    if (GamePlayInfoManager* manager = PlayInfos(); manager && subscribed_) {
        manager->onCreateGamePlayInfo().Remove(this, &GameBackground_OrientationUI::OnCreateGamePlayInfo);
        manager->onDestroyGamePlayInfo().Remove(this, &GameBackground_OrientationUI::OnDestroyGamePlayInfo);
    }
    // Cleared even when the manager is gone, so the next Active subscribes afresh.
    subscribed_ = false;
}

void GameBackground_OrientationUI::OnCreateGamePlayInfo(GamePlayInfo* info) {
    game_play_info_ = info;
    Refresh();
}

void GameBackground_OrientationUI::OnDestroyGamePlayInfo(GamePlayInfo* info) {
    game_play_info_ = info;
    Refresh();
}

void GameBackground_OrientationUI::ShowGameInfo(bool show) {
    engine::CanvasGroup* group = game_info_canvas_.get();
    if (!group) return;
    info_fade_.Kill();
    const float to = show ? 1.f : 0.f;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        group->alpha = to;
        return;
    }
    // The fade looks the group up through this Ref at each step; once it no longer resolves, the
    // getter gives 0 and the setter does nothing.
    const engine::Ref<engine::CanvasGroup> ref(group);
    info_fade_ = tweens->Float([ref] { return ref.get() ? ref.get()->alpha : 0.f; },
                               [ref](float a) {
                                   if (auto* g = ref.get()) g->alpha = a;
                               },
                               to, kInfoFadeTime, group->handle());
}

// Only full opacity counts as shown: an alpha of 0.5 partway through a fade reads as hidden.
// ActiveUI passes this answer on to the next layout.
bool GameBackground_OrientationUI::isShowGameInfo() const {
    const engine::CanvasGroup* group = game_info_canvas_.get();
    return group && group->alpha == 1.f;
}

void GameBackground_OrientationUI::Refresh() {
    const Info::User::GameBgSkinInfo* skin = SelectedGameBgSkin();
    // With no skin selected nothing is redrawn, and the suit count keeps its last text as well.
    if (!skin) return;
    DrawGameBgSkin(*skin, {tiling_bg_image_.get(), picture_bg_image_.get(), wos_bg_.get(), wos_bg_pattern_.get()});
    if (engine::LocalizedText* text = params_manager_.get()) {
        // The game's own suit choice comes first; the option is used only when there is no game.
        const auto suit = game_play_info_ ? game_play_info_->selectSuitType() : OptionSuit();
        text->SetParam("CARD_COUNT", std::to_string(ExtendMethod::ToSuitNumber(suit)));
    }
}

void GameBackgroundUI::Init() {
    layouts_.Register();
    Deactive();
}

void GameBackgroundUI::Active() {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void GameBackgroundUI::Deactive() {
    // The layout drops its event handlers in its own Deactive, so that has to happen before
    // layouts_ forgets which one was active.
    if (GameBackground_OrientationUI* layout = layouts_.active()) {
        layout->Deactive();
        layout->SetActive(false);
    }
    layouts_.Forget();
    SetActive(false);
}

void GameBackgroundUI::ActiveUI(engine::ScreenOrientation orientation) {
    GameBackground_OrientationUI* next = layouts_.Find(orientation);
    // With no layout for this orientation, the current one is left as it is.
    if (!next) return;
    // A first opening has no old layout to ask, so the block starts shown. If next is already the
    // active layout, it is switched off and on again, which renews its subscriptions.
    bool shown = true;
    if (GameBackground_OrientationUI* old = layouts_.active()) {
        shown = old->isShowGameInfo();
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active(shown);
}

void GameBackgroundUI::Refresh() {
    if (GameBackground_OrientationUI* layout = layouts_.active()) layout->Refresh();
}

void GameBackgroundUI::OnShowGameInfo(bool show) {
    if (GameBackground_OrientationUI* layout = layouts_.active()) layout->ShowGameInfo(show);
}

bool GameBackgroundUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<GameBackground_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

}  // namespace Client::UI
