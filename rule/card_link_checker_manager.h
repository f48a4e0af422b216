#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/singleton.h"
#include "rule/card_link_checker.h"
#include "rule/impl_registry.h"

namespace Client::Rule {

// The link checkers, one per game type; questions go to the active one. With none active a card
// links to nothing and every run length is -1.
class CardLinkCheckerManager : public engine::Singleton<CardLinkCheckerManager> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardLinkCheckerManager";
    using Registry = ImplRegistry<CardLinkCheckerImpl, CardLinkCheckerType, &CardLinkCheckerImpl::cardMoveCheckerType>;
    using Factory = Registry::Factory;

    // Every link checker of the program: Spider.
    static std::vector<Factory> DefaultFactories();

    CardLinkCheckerManager() : registry_("CardLinkCheckerManager", DefaultFactories()) {}
    // A registry is never instantiated from a template: a copy carries nothing.
    CardLinkCheckerManager& operator=(const CardLinkCheckerManager&) { return *this; }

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

    int GetCountOfCardLinkChecker() const { return registry_.count(); }
    CardLinkCheckerImpl* GetCardLinkCheckerByIndex(int index) const { return registry_.ByIndex(index); }
    CardLinkCheckerImpl* GetCardLinkCheckerByCheckerType(CardLinkCheckerType type) const { return registry_.ByType(type); }
    template <class T>
    T* GetCardLinkCheckerByCheckerType(CardLinkCheckerType type) const {
        return dynamic_cast<T*>(registry_.ByType(type));
    }
    // A type without an implementation keeps the active one.
    void ActiveCardLinkChecker(CardLinkCheckerType type) { registry_.Activate(type); }
    void DeactiveCardLinkChecker() { registry_.Deactivate(); }
    CardLinkCheckerImpl* cardLinkChecker() const { return registry_.active(); }

    bool IsLinkableCard(int curr_card_uid, int target_card_uid) const;
    int GetReverseIndexOfLinkedCard(int slot_uid) const;

private:
    Registry registry_;
};

}  // namespace Client::Rule
