#pragma once

#include <functional>

#include "core/data/definition_enums.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "table/records/card_action_info.h"

namespace Client::Rule {

// Plays one kind of recorded action on the table: forward when it is made, backward when it is undone.
class CardAction {
public:
    using OnFinish = std::function<void()>;

    virtual ~CardAction() = default;
    virtual Info::Game::CardActionType cardActionType() const = 0;
    // Both put the cards into their new piles at once, start the animation and return; `on_finish`
    // (may be empty) comes once, when the animation's last stage is over.
    virtual void Redo(const Info::Game::CardActionInfo& info, OnFinish on_finish) = 0;
    virtual void Undo(const Info::Game::CardActionInfo& info, OnFinish on_finish) = 0;
};

// A card action as a scene component. Each play runs as a routine of the component, so Init, UnInit
// and the component's end stop it, and its on_finish never comes.
class CardActionImpl : public engine::Component, public virtual CardAction {
public:
    virtual Data::Definition::GameType gameType() const = 0;
    virtual void Init() { StopAllRoutines(); }
    virtual void UnInit() { StopAllRoutines(); }
    virtual void MoveFrame() {}

protected:
    CardActionImpl() = default;
    CardActionImpl& operator=(const CardActionImpl&) { return *this; }

    // Starts one play; a component that cannot run routines logs it and finishes at once, so the
    // caller never waits for a play that does not exist.
    void StartPlay(engine::Routine routine, const OnFinish& on_finish);
};

// The base of a concrete action with its own marker interface: the live component is the static
// instance of that interface.
template <class TInterface>
class CardActionImplOf : public CardActionImpl, public TInterface {
public:
    static TInterface* instance() { return dynamic_cast<TInterface*>(instance_.get()); }

protected:
    void Awake() override { instance_ = engine::Ref<CardActionImpl>(this); }
    void OnDestroy() override {
        if (instance_.handle() == handle()) instance_.Reset();
    }

private:
    static inline engine::Ref<CardActionImpl> instance_;
};

}  // namespace Client::Rule
