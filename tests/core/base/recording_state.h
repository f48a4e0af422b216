#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/mono_state.h"

namespace Client::Base::testing {

using Log = std::vector<std::string>;

// A state that appends "name:op" to a shared log and runs a scripted action per operation.
// Actions are one-shot unless `repeat` is set, so a script cannot recurse by accident.
class RecordingState : public MonoState<> {
public:
    struct Action {
        std::function<void()> fn;
        bool repeat = false;
    };

    int type = 0;
    std::string label;
    Log* log = nullptr;
    Action on_enter, on_leave, on_tick;

    int Type() const override { return type; }
    void StateActive() override { Record("active"); }
    void StateEnter() override { Run("enter", on_enter); }
    void StateLeave() override { Run("leave", on_leave); }
    void StateMoveFrame() override { Run("tick", on_tick); }

private:
    void Record(const char* op) {
        if (log) log->push_back(label + ":" + op);
    }
    void Run(const char* op, Action& action) {
        Record(op);
        if (!action.fn) return;
        auto fn = action.repeat ? action.fn : std::exchange(action.fn, nullptr);
        fn();
    }
};

}  // namespace Client::Base::testing
