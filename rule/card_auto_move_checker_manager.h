#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "rule/card_auto_move_checker.h"
#include "rule/impl_registry.h"

namespace Client::Rule {

// The auto-move checkers, one per game type; no game type has one, so every question gets the
// answer for none active: no card, pile 0, false.
class CardAutoMoveCheckerManager : public engine::Singleton<CardAutoMoveCheckerManager> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardAutoMoveCheckerManager";
    using Registry = ImplRegistry<CardAutoMoveCheckerImpl, CardAutoMoveCheckerType,
                                  &CardAutoMoveCheckerImpl::cardAutoMoveCheckerType>;
    using Factory = Registry::Factory;

    // Every auto-move checker of the program: none.
    static std::vector<Factory> DefaultFactories() { return {}; }

    CardAutoMoveCheckerManager() : registry_("CardAutoMoveCheckerManager", DefaultFactories()) {}
    // A registry is never instantiated from a template: a copy carries nothing.
    CardAutoMoveCheckerManager& operator=(const CardAutoMoveCheckerManager&) { return *this; }

    // The implementations the next discovery creates.
    void SetFactories(std::vector<Factory> factories) { registry_.SetFactories(std::move(factories)); }

    // Re-inits when initialised: fresh implementations, none active.
    void Init() { registry_.Init(); }
    void UnInit() { registry_.UnInit(); }
    void MoveFrame() { registry_.MoveFrame(); }
    bool isInited() const { return registry_.isInited(); }

    int GetCountOfCardAutoMoveChecker() const { return registry_.count(); }
    CardAutoMoveCheckerImpl* GetCardAutoMoveChecker(int index) const { return registry_.ByIndex(index); }
    CardAutoMoveCheckerImpl* GetCardAutoMoveCheckerByCheckerType(CardAutoMoveCheckerType type) const {
        return registry_.ByType(type);
    }
    template <class T>
    T* GetCardAutoMoveCheckerByCheckerType(CardAutoMoveCheckerType type) const {
        return dynamic_cast<T*>(registry_.ByType(type));
    }
    // A type without an implementation keeps the active one.
    void ActiveCardAutoMoveChecker(CardAutoMoveCheckerType type) { registry_.Activate(type); }
    void DeactiveCardAttachChecker() { registry_.Deactivate(); }
    CardAutoMoveCheckerImpl* activedAutoMoveChecker() const { return registry_.active(); }

    std::pair<int, Object::Card*> FindCardOfMovableToTrash() const;
    int FindTrashSlotUIDOfMovableCard(int card_uid) const;
    bool IsAttachableTrash(int card_uid, int trash_slot_uid) const;
    bool CheckAllMoveCard() const;

private:
    Registry registry_;
};

}  // namespace Client::Rule
