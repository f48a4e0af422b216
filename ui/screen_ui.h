#pragma once

#include "core/base/screen_ui.h"
#include "ui/ui_type.h"

namespace Client::UI {

// The game's screen bases: every operation does nothing until a screen overrides it.
class PageUI : public Base::UI::PageUI<PageUIType> {
public:
    PageUIType Type() const override { return PageUIType::Title; }
};

class PopupUI : public Base::UI::PopupUI<PopupUIType> {
public:
    PopupUIType Type() const override { return PopupUIType::Terms; }
};

class BackgroundUI : public Base::UI::BackgroundUI<BackgroundUIType> {
public:
    BackgroundUIType Type() const override { return BackgroundUIType::Game; }
};

// A page bound to a listener interface: Active keeps the listener only when it implements
// LISTENER; Deactive forgets it. The listener is not owned.
template <class LISTENER>
class ListenerPageUI : public PageUI {
public:
    void Active(Base::UI::PageEventListener* listener) override { listener_ = dynamic_cast<LISTENER*>(listener); }
    void Deactive() override { listener_ = nullptr; }
    virtual LISTENER* listener() const { return listener_; }
    virtual void SetListener(LISTENER* listener) { listener_ = listener; }

protected:
    LISTENER* listener_ = nullptr;
};

}  // namespace Client::UI
