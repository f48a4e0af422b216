/*
 * Puts background-specific names on ShownScreenManager, which does the tracking. Show calls go
 * through the base with a callback that activates the chosen background, and the query methods
 * read the state the base keeps. Init hands the screens to the base.
 */
#pragma once

#include <functional>

#include "core/base/screen_ui.h"
#include "core/base/shown_screen_manager.h"

namespace Client::Base::UI {

// Shows at most one background and remembers the previous one. Backgrounds keep the active flag
// the scene gives them.
template <class TYPE, class BACKGROUND_UI>
class BackgroundUIManager
    : public ShownScreenManager<BackgroundUIManager<TYPE, BACKGROUND_UI>, TYPE, BACKGROUND_UI> {
    using Base = ShownScreenManager<BackgroundUIManager<TYPE, BACKGROUND_UI>, TYPE, BACKGROUND_UI>;

public:
    void Init() { Base::InitScreens(false); }

    // The callback passed to the base is the step that activates the background.
    BACKGROUND_UI* ShowBackground(TYPE type) {
        return Base::Show(type, [](BACKGROUND_UI& background) { background.Active(); });
    }
    template <class T>
    T* ShowBackground(TYPE type) {
        // The background is shown before the cast, so a null result can also mean that it is on
        // screen but is not a T.
        return dynamic_cast<T*>(ShowBackground(type));
    }
    void HideBackground(const std::function<void()>& /*on_deactive*/ = {}) { Base::Hide(); }

    void RefreshBackgroundByType(TYPE type) { Base::RefreshType(type); }
    bool IsShowBackgroundByType(TYPE type) const { return Base::IsShownType(type); }
    BACKGROUND_UI* GetBackgroundUIByType(TYPE type) const { return Base::GetByType(type); }
    template <class T>
    T* GetBackgroundUIByType(TYPE type) const {
        return dynamic_cast<T*>(GetBackgroundUIByType(type));
    }
    int GetCountOfBackgroundUI() const { return Base::count(); }
    BACKGROUND_UI* prevBackgroundUI() const { return Base::previous(); }
    BACKGROUND_UI* currBackgroundUI() const { return Base::current(); }
};

}  // namespace Client::Base::UI
