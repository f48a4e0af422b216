#pragma once

#include "core/base/mono_cache.h"
#include "core/base/mono_state_machine.h"
#include "core/data/definition_enums.h"
#include "engine/base/event.h"
#include "engine/handle.h"
#include "rule/game_rule_type.h"

namespace Client::Rule {

template <class TInterface = void, class TRuleType = void>
class GameRule;

// A game type's rule: the game flags, the three game events and a state machine whose states do
// the work. The machine is ticked by the rule, never by itself.
template <>
class GameRule<void, void> : public Base::MonoCache {
public:
    engine::Event<> onGameReady;
    engine::Event<> onGameStart;
    engine::Event<bool> onGameEnd;

    virtual Data::Definition::GameType gameType() const = 0;
    virtual void InitInstance() = 0;
    virtual void UnInitInstance() = 0;
    virtual void Init();
    virtual void UnInit();
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame();
    virtual void StartGame();
    virtual void EndGame(bool clear);
    // A running game ends as lost first.
    virtual bool NewGame();
    virtual bool RetryGame();
    virtual bool CloseGame();
    virtual void PlayTime() { play_time_ = true; }
    virtual bool SkinReady() { return false; }
    virtual bool UndoGame() { return false; }
    virtual bool AutoClear() { return false; }

    GameRuleStartType gameRuleStartType() const { return game_rule_start_type_; }
    void SetGameRuleStartType(GameRuleStartType type) { game_rule_start_type_ = type; }
    bool isGameReady() const { return game_ready_; }
    void SetGameReady(bool ready) { game_ready_ = ready; }
    bool isClear() const { return clear_; }
    bool isPlayTime() const { return play_time_; }
    bool isGameEnd() const { return game_end_; }

    Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }
    void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_ = machine; }

private:
    void BeginGameChoice(GameRuleStartType start_type);

    engine::Ref<Base::MonoStateMachine> state_machine_;
    GameRuleStartType game_rule_start_type_ = GameRuleStartType::Unknown;
    bool game_ready_ = false;
    bool clear_ = false;
    bool play_time_ = false;
    bool game_end_ = true;
};

// A rule that is the single instance of its class, with states typed by TRuleType. A requested
// state takes effect at the start of the rule's next MoveFrame.
template <class TInterface, class TRuleType>
class GameRule : public GameRule<void, void> {
public:
    static TInterface* instance() { return instance_.get(); }
    static bool IsInvalid() { return !instance_; }

    void InitInstance() override { instance_ = static_cast<TInterface*>(this); }
    void UnInitInstance() override {
        if (instance_.get() == static_cast<TInterface*>(this)) instance_.Reset();
    }

    void SetNextState(TRuleType state_type) {
        if (Base::MonoStateMachine* machine = stateMachine()) machine->SetNextState(static_cast<int>(state_type), false);
    }
    bool IsCurrentState(TRuleType state_type) const {
        const Base::MonoStateMachine* machine = stateMachine();
        return machine && machine->IsCurrStateType(static_cast<int>(state_type));
    }
    bool IsNextState(TRuleType state_type) const {
        const Base::MonoStateMachine* machine = stateMachine();
        return machine && machine->IsNextStateType(static_cast<int>(state_type));
    }
    bool HasNextState() const {
        const Base::MonoStateMachine* machine = stateMachine();
        return machine && machine->nextState() != nullptr;
    }

private:
    static inline engine::Ref<TInterface> instance_;
};

}  // namespace Client::Rule
