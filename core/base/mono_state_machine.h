#pragma once

#include <map>
#include <vector>

#include "core/base/mono_cache.h"
#include "core/base/mono_state.h"
#include "engine/handle.h"

namespace Client::Base {

// Keeps child states by their Type and switches between them at the start of its next tick, or at
// once when asked for immediately. Immediate switches nest: a StateEnter may switch again.
// States are held weakly: a destroyed state reads as none.
class MonoStateMachine : public MonoCache {
public:
    using StateRef = engine::Ref<MonoState<>>;

    // Registers and initialises the editor list, deactivates every state, then StateActive on each.
    void Init();
    // Leaves the current state and forgets every state and the pending one.
    void UnInit();
    // Runs a pending switch, then ticks the current state.
    virtual void MoveFrame();
    // An unregistered type changes nothing.
    virtual void SetNextState(int state_type, bool immediate);
    MonoState<>* GetState(int state_type) const;
    // Leaves the current state and clears the previous, current and pending ones; the states stay.
    void Reset();

    bool IsPrevStateType(int state_type) const { return IsType(prev_state_, state_type); }
    bool IsCurrStateType(int state_type) const { return IsType(curr_state_, state_type); }
    bool IsNextStateType(int state_type) const { return IsType(next_state_, state_type); }

    MonoState<>* prevState() const { return prev_state_.get(); }
    MonoState<>* currState() const { return curr_state_.get(); }
    MonoState<>* nextState() const { return next_state_.get(); }
    bool useMonoUpdate() const { return use_mono_update_; }
    void SetUseMonoUpdate(bool value) { use_mono_update_ = value; }
    bool isInited() const { return inited_; }

    // Editor data: the child states to register, in order.
    void SetTempStateList(std::vector<StateRef> states) { temp_state_list_ = std::move(states); }
    const std::vector<StateRef>& tempStateList() const { return temp_state_list_; }

    int UpdatePriority() const override { return 50; }

protected:
    void Update() override;

private:
    static bool IsType(const StateRef& state, int state_type);
    void Switch();
    void LeaveCurrent();

    std::map<int, StateRef> state_group_;
    std::vector<int> registration_order_;
    StateRef prev_state_;
    StateRef curr_state_;
    StateRef next_state_;
    std::vector<StateRef> temp_state_list_;
    bool use_mono_update_ = false;
    bool inited_ = false;
    int leaving_ = 0;
};

}  // namespace Client::Base
