#include "rule/event_agent.h"

namespace Client::Rule {

EventAgent::EventAgent() {
    if (instance_ == nullptr) instance_ = this;
}

EventAgent::~EventAgent() {
    if (instance_ == this) instance_ = nullptr;
}

void EventAgent::SendAppStatus(std::string_view) {}

}  // namespace Client::Rule
