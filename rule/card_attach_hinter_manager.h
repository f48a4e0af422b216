#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/singleton.h"
#include "rule/card_attach_hinter.h"
#include "rule/impl_registry.h"

namespace Client::Rule {

// The hinters, one per game type; questions go to the active one. With none active there are no
// hints and no movable cards.
class CardAttachHinterManager : public engine::Singleton<CardAttachHinterManager> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardAttachHinterManager";
    using Registry = ImplRegistry<CardAttachHinterImpl, CardAttachHintType, &CardAttachHinterImpl::cardAttachHinterType>;
    using Factory = Registry::Factory;

    // Every hinter of the program: Spider.
    static std::vector<Factory> DefaultFactories();

    CardAttachHinterManager() : registry_("CardAttachHinterManager", DefaultFactories()) {}
    // A registry is never instantiated from a template: a copy carries nothing.
    CardAttachHinterManager& operator=(const CardAttachHinterManager&) { return *this; }

    // The implementations the next discovery creates.
    void SetFactories(std::vector<Factory> factories) { registry_.SetFactories(std::move(factories)); }

    // Re-inits when initialised: fresh implementations, none active.
    void Init() { registry_.Init(); }
    void UnInit() { registry_.UnInit(); }
    void ReInit() {
        UnInit();
        Init();
    }
    void MoveFrame() { registry_.MoveFrame(); }
    bool isInited() const { return registry_.isInited(); }

    int GetCountOfCardAttachHinter() const { return registry_.count(); }
    CardAttachHinterImpl* GetCardAttachHinterByIndex(int index) const { return registry_.ByIndex(index); }
    CardAttachHinterImpl* GetCardAttachHinterByHintType(CardAttachHintType type) const { return registry_.ByType(type); }
    template <class T>
    T* GetCardAttachHinterByHintType(CardAttachHintType type) const {
        return dynamic_cast<T*>(registry_.ByType(type));
    }
    // A type without an implementation keeps the active one.
    void ActiveCardAttachHinter(CardAttachHintType type) { registry_.Activate(type); }
    void DeactiveCardAttachHinter() { registry_.Deactivate(); }
    CardAttachHinterImpl* activedCardAttachHinter() const { return registry_.active(); }

    std::vector<HintResult> FindHintList() const;
    std::vector<Object::Card*> FindMovableCardList() const;

private:
    Registry registry_;
};

}  // namespace Client::Rule
