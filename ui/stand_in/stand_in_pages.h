#pragma once

#include "core/base/screen_ui.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"
#include "ui/game_page_event_listener.h"
#include "ui/title_page_event_listener.h"
#include "ui/ui_type.h"

// The title and game pages as stand-ins until their own screens are built: the title's step text
// and bar; the game page's touch surface, a top bar with moves, score and time, and a menu bar.
namespace Client::UI {

class TitlePageStandIn final : public Base::UI::PageUI<PageUIType>, public TitlePage {
public:
    PageUIType Type() const override { return PageUIType::Title; }
    void Active(Base::UI::PageEventListener* listener) override;
    void Deactive() override;
    void SetStateText(const std::string& text) override;
    void SetStateProgressRate(float rate) override;

    void Build();
    float progressRate() const { return rate_; }
    const std::string& stateText() const;

private:
    engine::Ref<engine::Text> state_text_;
    engine::Ref<engine::RectTransform> bar_fill_;
    float rate_ = 0.f;
};

// The table's touch surface: a press and a release over the whole screen below the bars.
class GameTouchSurface final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void SetListener(GamePageEventListener* listener) { listener_ = listener; }

private:
    GamePageEventListener* listener_ = nullptr;
};

class GamePageStandIn final : public Base::UI::PageUI<PageUIType>, public GamePage {
public:
    PageUIType Type() const override { return PageUIType::Game; }
    void Active(Base::UI::PageEventListener* listener) override;
    void Deactive() override;
    void MoveFrame() override;
    void Refresh() override;

    void TouchBackBoard() override;
    void ShowMenu(bool show) override;
    void HideMenu() override;
    void PlayFadeInTopBarUI() override;
    void PlayFadeOutTopBarUI() override;

    void Build();
    bool isShowMenu() const { return show_menu_; }
    bool isTopBarShown() const { return top_bar_shown_; }
    GamePageEventListener* listener() const { return listener_; }

private:
    GamePageEventListener* listener_ = nullptr;
    engine::Ref<GameTouchSurface> surface_;
    engine::Ref<engine::Object> top_bar_;
    engine::Ref<engine::Object> menu_;
    engine::Ref<engine::Text> moves_;
    engine::Ref<engine::Text> score_;
    engine::Ref<engine::Text> time_;
    bool show_menu_ = true;
    bool top_bar_shown_ = true;
};

}  // namespace Client::UI
