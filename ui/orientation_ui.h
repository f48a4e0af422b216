#pragma once

#include <map>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/base/resolution.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"

namespace Client::UI {

// One layout of a screen for one orientation (portrait or landscape-left).
class OrientationUI : public Base::MonoCache {
public:
    engine::ScreenOrientation orientation() const { return orientation_; }
    void SetOrientation(engine::ScreenOrientation orientation) { orientation_ = orientation; }

protected:
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Portrait;
};

// A screen's layouts: the list as loaded, the map built by Register, the active one.
template <class LAYOUT>
class OrientationLayouts {
public:
    void Add(LAYOUT* layout) { list_.emplace_back(layout); }
    // Hides every layout and maps it by its orientation; a second one for an orientation is left out.
    void Register() {
        for (const auto& ref : list_) {
            LAYOUT* layout = ref.get();
            if (!layout) continue;
            layout->SetActive(false);
            dict_.emplace(layout->orientation(), ref);
        }
    }
    void Clear() {
        dict_.clear();
        active_.Reset();
    }
    // The layout for the reduced orientation, or none.
    LAYOUT* Find(engine::ScreenOrientation orientation) const {
        auto it = dict_.find(Base::ReduceOrientation(orientation));
        return it == dict_.end() ? nullptr : it->second.get();
    }
    LAYOUT* active() const { return active_.get(); }
    void SetActiveLayout(LAYOUT* layout) { active_ = layout; }
    void Forget() { active_.Reset(); }
    std::vector<LAYOUT*> all() const {
        std::vector<LAYOUT*> out;
        for (const auto& ref : list_) {
            if (LAYOUT* l = ref.get()) out.push_back(l);
        }
        return out;
    }

private:
    std::vector<engine::Ref<LAYOUT>> list_;
    std::map<engine::ScreenOrientation, engine::Ref<LAYOUT>> dict_;
    engine::Ref<LAYOUT> active_;
};

}  // namespace Client::UI
