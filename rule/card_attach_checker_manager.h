#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/singleton.h"
#include "rule/card_attach_checker.h"
#include "rule/impl_registry.h"

namespace Client::Rule {

// The attach checkers, one per game type; questions go to the active one. With none active no pile
// takes a card and there is no tap target.
class CardAttachCheckerManager : public engine::Singleton<CardAttachCheckerManager> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardAttachCheckerManager";
    using Registry =
        ImplRegistry<CardAttachCheckerImpl, CardAttachCheckerType, &CardAttachCheckerImpl::cardAttachCheckerType>;
    using Factory = Registry::Factory;

    // Every attach checker of the program: Spider.
    static std::vector<Factory> DefaultFactories();

    CardAttachCheckerManager() : registry_("CardAttachCheckerManager", DefaultFactories()) {}
    // A registry is never instantiated from a template: a copy carries nothing.
    CardAttachCheckerManager& operator=(const CardAttachCheckerManager&) { return *this; }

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

    int GetCountOfCardAttachChecker() const { return registry_.count(); }
    CardAttachCheckerImpl* GetCardAttachCheckerByIndex(int index) const { return registry_.ByIndex(index); }
    CardAttachCheckerImpl* GetCardAttachCheckerByCheckerType(CardAttachCheckerType type) const {
        return registry_.ByType(type);
    }
    template <class T>
    T* GetCardAttachCheckerByCheckerType(CardAttachCheckerType type) const {
        return dynamic_cast<T*>(registry_.ByType(type));
    }
    // A type without an implementation keeps the active one.
    void ActiveCardAttachChecker(CardAttachCheckerType type) { registry_.Activate(type); }
    void DeactiveCardAttachChecker() { registry_.Deactivate(); }
    CardAttachCheckerImpl* activedCardAttachChecker() const { return registry_.active(); }

    // Null with none active.
    Object::Slot* FindAttachableSlot(const Object::Card& card) const;
    // Empty with none active.
    std::vector<Object::Slot*> FindAttachableSlotList(const Object::Card& card) const;
    std::vector<Object::Slot*> FindAttachableSlotListBySlotType(const Object::Card& card,
                                                                Object::SlotGroupType slot_group_type) const;
    bool IsAttachable(int curr_card_uid, int target_slot_id) const;

private:
    Registry registry_;
};

}  // namespace Client::Rule
