#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/handle.h"

namespace Client::Base::UI {

// The screens of one manager by type, in registration order; held weakly.
template <class TYPE, class SCREEN>
class ScreenRegistry {
public:
    // A second screen of one type is logged and left out.
    bool Register(SCREEN* screen) {
        const TYPE type = screen->Type();
        if (screens_.contains(type)) {
            engine::Log::Error("ui", "screen type " + std::to_string(static_cast<int>(type)) + " registered twice ('" +
                                         screen->object().name() + "'); first kept");
            return false;
        }
        screens_.emplace(type, engine::Ref<SCREEN>(screen));
        order_.push_back(type);
        return true;
    }
    SCREEN* Find(TYPE type) const {
        auto it = screens_.find(type);
        return it == screens_.end() ? nullptr : it->second.get();
    }
    // Registered screens in registration order (destroyed ones left out).
    std::vector<SCREEN*> InOrder() const {
        std::vector<SCREEN*> out;
        for (TYPE type : order_) {
            if (SCREEN* s = Find(type)) out.push_back(s);
        }
        return out;
    }
    int count() const { return static_cast<int>(screens_.size()); }
    void Clear() {
        screens_.clear();
        order_.clear();
    }

private:
    std::map<TYPE, engine::Ref<SCREEN>> screens_;
    std::vector<TYPE> order_;
};

}  // namespace Client::Base::UI
