/*
 * Gives the shown-screen base an interface in terms of pages, leaving the record of current and
 * previous pages to ShownScreenManager. The class passes itself to that base as a template
 * argument, and the typed overloads cast what the untyped ones return.
 */
#pragma once

#include <functional>

#include "core/base/screen_ui.h"
#include "core/base/shown_screen_manager.h"

namespace Client::Base::UI {

// Shows one page at a time and remembers the previous one. Pages start inactive.
template <class TYPE, class PAGE_UI>
class PageUIManager : public ShownScreenManager<PageUIManager<TYPE, PAGE_UI>, TYPE, PAGE_UI> {
    using Base = ShownScreenManager<PageUIManager<TYPE, PAGE_UI>, TYPE, PAGE_UI>;

public:
    void Init() { Base::InitScreens(true); }

    PAGE_UI* ShowPage(TYPE type, PageEventListener* listener) {
        // The listener travels inside the callback as a plain pointer, which the page receives
        // through Active; nothing here owns it.
        return Base::Show(type, [listener](PAGE_UI& page) { page.Active(listener); });
    }
    template <class T>
    T* ShowPage(TYPE type, PageEventListener* listener) {
        // The cast comes after the show request, so a null result can mean a page of another class
        // than T, not that nothing was shown.
        return dynamic_cast<T*>(ShowPage(type, listener));
    }
    // `on_deactive` is not called; the page stays current.
    void HidePage(const std::function<void()>& /*on_deactive*/ = {}) { Base::Hide(); }

    void RefreshPageByType(TYPE type) { Base::RefreshType(type); }
    bool IsShowPageByType(TYPE type) const { return Base::IsShownType(type); }
    PAGE_UI* GetPageUIByType(TYPE type) const { return Base::GetByType(type); }
    template <class T>
    T* GetPageUIByType(TYPE type) const {
        return dynamic_cast<T*>(GetPageUIByType(type));
    }
    int GetCountOfPageUI() const { return Base::count(); }
    PAGE_UI* prevPageUI() const { return Base::previous(); }
    PAGE_UI* currPageUI() const { return Base::current(); }
};

}  // namespace Client::Base::UI
