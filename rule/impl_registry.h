#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace Client::Rule {

// The implementations of one kind of rule question, one per game type, with at most one active.
// TImpl has Init, UnInit, Active, Deactive and MoveFrame; `TypeOf` reads its type.
template <class TImpl, class TType, auto TypeOf>
class ImplRegistry {
public:
    using Factory = std::function<std::unique_ptr<TImpl>()>;

    ImplRegistry(std::string_view name, std::vector<Factory> factories)
        : name_(name), factories_(std::move(factories)) {}

    void SetFactories(std::vector<Factory> factories) { factories_ = std::move(factories); }

    // Re-inits when initialised; a new set of implementations, none active.
    void Init() {
        if (inited_) UnInit();
        if (list_.empty()) Discover();
        for (auto& impl : list_) impl->Init();
        inited_ = true;
    }
    void UnInit() {
        for (auto& impl : list_) impl->UnInit();
        active_ = nullptr;
        dict_.clear();
        list_.clear();
        inited_ = false;
    }
    void MoveFrame() {
        if (inited_ && active_ != nullptr) active_->MoveFrame();
    }

    // A type without an implementation keeps the active one.
    void Activate(TType type) {
        auto it = dict_.find(type);
        if (it == dict_.end()) return;
        if (active_ != nullptr) active_->Deactive();
        active_ = it->second;
        active_->Active();
    }
    void Deactivate() {
        if (active_ == nullptr) return;
        active_->Deactive();
        active_ = nullptr;
    }

    bool isInited() const { return inited_; }
    TImpl* active() const { return active_; }
    int count() const { return static_cast<int>(list_.size()); }
    TImpl* ByIndex(int index) const {
        if (index < 0 || index >= count()) return nullptr;
        return list_[static_cast<size_t>(index)].get();
    }
    TImpl* ByType(TType type) const {
        auto it = dict_.find(type);
        return it == dict_.end() ? nullptr : it->second;
    }

private:
    // Two implementations of one type are a configuration fault: the first stays, the second is
    // dropped with a log line.
    void Discover() {
        for (const Factory& factory : factories_) {
            std::unique_ptr<TImpl> impl = factory ? factory() : nullptr;
            if (!impl) continue;
            const TType type = ((*impl).*TypeOf)();
            if (dict_.contains(type)) {
                engine::Log::Error(name_, "a second implementation of type " + std::to_string(static_cast<int>(type)) +
                                              " is refused; the first is kept");
                continue;
            }
            dict_.emplace(type, impl.get());
            list_.push_back(std::move(impl));
        }
    }

    std::string name_;
    std::vector<Factory> factories_;
    bool inited_ = false;
    std::vector<std::unique_ptr<TImpl>> list_;
    std::map<TType, TImpl*> dict_;
    TImpl* active_ = nullptr;
};

}  // namespace Client::Rule
