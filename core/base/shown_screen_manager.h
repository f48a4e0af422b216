#pragma once

#include <functional>
#include <vector>

#include "core/base/screen_registry.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Base::UI {

// Shared shape of the page and background managers: screens by type, one current, the previous
// remembered; ticks, refreshes and orientation changes go to the current one only.
template <class Derived, class TYPE, class SCREEN>
class ShownScreenManager : public engine::Singleton<Derived> {
public:
    void UnInit() {
        for (SCREEN* s : registry_.InOrder()) s->UnInit();
        registry_.Clear();
    }
    void MoveFrame() {
        if (SCREEN* s = curr_.get()) s->MoveFrame();
    }
    void Refresh() {
        if (SCREEN* s = curr_.get()) s->Refresh();
    }
    void ChangedOriendtation(engine::ScreenOrientation orientation) {
        if (SCREEN* s = curr_.get()) s->ChangedOrientation(orientation);
    }

    SCREEN* current() const { return curr_.get(); }
    SCREEN* previous() const { return prev_.get(); }
    SCREEN* GetByType(TYPE type) const { return registry_.Find(type); }
    int count() const { return registry_.count(); }
    bool IsShownType(TYPE type) const {
        const SCREEN* s = curr_.get();
        return s && s->Type() == type;
    }
    void RefreshType(TYPE type) {
        if (SCREEN* s = registry_.Find(type)) s->Refresh();
    }

    // Editor data: the screens to register, in order.
    void SetTempList(std::vector<engine::Ref<SCREEN>> screens) { temp_list_ = std::move(screens); }

protected:
    void InitScreens(bool deactivate) {
        for (const auto& ref : temp_list_) {
            SCREEN* s = ref.get();
            if (!s) continue;
            if (deactivate) s->SetActive(false);
            registry_.Register(s);
        }
        for (SCREEN* s : registry_.InOrder()) s->Init();
    }
    // The old one is deactivated and becomes the previous one, also when `type` is unregistered.
    SCREEN* Show(TYPE type, const std::function<void(SCREEN&)>& activate) {
        if (SCREEN* s = curr_.get()) s->Deactive();
        prev_ = curr_;
        curr_ = registry_.Find(type);
        if (SCREEN* s = curr_.get()) activate(*s);
        return curr_.get();
    }
    // The current one is deactivated but stays current.
    void Hide() {
        if (SCREEN* s = curr_.get()) s->Deactive();
        prev_.Reset();
    }

private:
    std::vector<engine::Ref<SCREEN>> temp_list_;
    ScreenRegistry<TYPE, SCREEN> registry_;
    engine::Ref<SCREEN> prev_;
    engine::Ref<SCREEN> curr_;
};

}  // namespace Client::Base::UI
