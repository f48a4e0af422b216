#include "core/base/mono_state_machine.h"

#include <string>

#include "engine/base/log.h"

namespace Client::Base {

namespace {
constexpr const char* kLog = "state";
}

void MonoStateMachine::Init() {
    if (inited_) {
        engine::Log::Error(kLog, "MonoStateMachine.Init on '" + object().name() + "' twice without UnInit");
        return;
    }
    inited_ = true;
    for (const StateRef& ref : temp_state_list_) {
        MonoState<>* state = ref.get();
        if (!state) {
            engine::Log::Error(kLog, "MonoStateMachine '" + object().name() + "': missing child state");
            continue;
        }
        const int type = state->Type();
        if (state_group_.contains(type)) {
            engine::Log::Error(kLog, "MonoStateMachine '" + object().name() + "': duplicate state type " +
                                         std::to_string(type) + " ('" + state->object().name() + "'), first kept");
            continue;
        }
        state_group_.emplace(type, ref);
        registration_order_.push_back(type);
        state->Init();
        if (MonoState<>* again = ref.get()) again->SetActive(false);
    }
    // By type, looked up again each time: a StateActive may change the group.
    for (size_t i = 0; i < registration_order_.size(); ++i) {
        if (MonoState<>* state = GetState(registration_order_[i])) state->StateActive();
    }
}

void MonoStateMachine::UnInit() {
    LeaveCurrent();
    curr_state_.Reset();
    state_group_.clear();
    registration_order_.clear();
    next_state_.Reset();
    inited_ = false;
}

void MonoStateMachine::MoveFrame() {
    if (next_state_.get()) {
        Switch();
    } else {
        next_state_.Reset();
    }
    if (MonoState<>* state = curr_state_.get()) state->StateMoveFrame();
}

void MonoStateMachine::SetNextState(int state_type, bool immediate) {
    auto it = state_group_.find(state_type);
    if (it == state_group_.end() || !it->second.get()) return;
    next_state_ = it->second;
    if (!immediate) return;
    if (leaving_ > 0) {
        engine::Log::Warn(kLog, "MonoStateMachine '" + object().name() + "': immediate switch to " +
                                    std::to_string(state_type) + " asked for while leaving; taken as pending");
        return;
    }
    Switch();
}

MonoState<>* MonoStateMachine::GetState(int state_type) const {
    auto it = state_group_.find(state_type);
    return it == state_group_.end() ? nullptr : it->second.get();
}

void MonoStateMachine::Reset() {
    LeaveCurrent();
    prev_state_.Reset();
    curr_state_.Reset();
    next_state_.Reset();
}

void MonoStateMachine::Update() {
    if (use_mono_update_) MoveFrame();
}

bool MonoStateMachine::IsType(const StateRef& state, int state_type) {
    const MonoState<>* s = state.get();
    return s && s->Type() == state_type;
}

// Nothing here keeps a pointer into the machine across a call into state code: a state may
// switch again, UnInit this machine or destroy objects before the call returns.
void MonoStateMachine::Switch() {
    const StateRef leaving = curr_state_;
    LeaveCurrent();
    prev_state_ = leaving;
    curr_state_ = next_state_;
    next_state_.Reset();
    const StateRef entering = curr_state_;
    if (MonoState<>* state = entering.get()) {
        state->SetActive(true);
        if (MonoState<>* still = entering.get()) still->StateEnter();
    }
}

// The one leave step of Switch, UnInit and Reset: an immediate request made from StateLeave waits as a
// pending one, and a state already being left (UnInit or Reset called from its StateLeave) is not left again.
void MonoStateMachine::LeaveCurrent() {
    if (leaving_ > 0) return;
    const StateRef leaving = curr_state_;
    MonoState<>* state = leaving.get();
    if (!state) return;
    ++leaving_;
    state->StateLeave();
    --leaving_;
    if (MonoState<>* still = leaving.get()) still->SetActive(false);
}

}  // namespace Client::Base
