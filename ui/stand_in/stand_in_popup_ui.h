#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/screen_ui.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "engine/routine.h"
#include "ui/ui_type.h"

namespace Client::UI {

// A click on a node: runs the handler bound to it.
class StandInButton : public engine::Component, public engine::PointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(const engine::PointerEventData&) override {
        if (onClick) onClick();
    }
};

// A popup until its own screen is built: a full-screen blocker, a panel with a title, a few
// lines and buttons. Its events are single callbacks that the opener assigns before opening; the
// back key raises onClose; it never closes itself.
class StandInPopupUI : public PopupUI {
public:
    std::function<void()> onClose;

    struct Look {
        std::string title;
        std::vector<std::string> buttons;  // labels, left to right
    };

    PopupUIType Type() const override { return type_; }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void CloseEvent() override { RaiseClose(); }

    // Built once by the scene: the popup's nodes under its own object.
    void Build(PopupUIType type, Look look, engine::Color blocker);
    void SetLines(const std::vector<std::string>& lines);
    // Presses the button at `index` as a click would.
    void Press(int index);
    int openCount() const { return open_count_; }
    const Base::Params& params() const { return params_; }

protected:
    virtual void OnButton(int /*index*/) {}
    virtual void OnActive(const Base::Params&) {}
    void RaiseClose();

private:
    PopupUIType type_ = PopupUIType::Terms;
    Look look_;
    Base::Params params_;
    engine::Ref<engine::Object> root_;
    std::vector<engine::Ref<engine::Text>> lines_;
    int open_count_ = 0;
};

}  // namespace Client::UI
