#pragma once

namespace engine {
class Object;
}

namespace Client::Base {
class MonoStateMachine;
}

namespace Client::Object::CardState {

// The card template's state part: a "States" child of the card root carrying the state machine,
// with one child per state, each with its default fields.
struct CardStateTemplate {
    static constexpr const char* kObjectName = "States";
    static Client::Base::MonoStateMachine* Build(engine::Object& card_root);
};

}  // namespace Client::Object::CardState
