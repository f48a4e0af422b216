#pragma once

#include <string_view>

namespace Client::Rule {

// The analytics agent. It may be absent: callers test instance() before use. The single instance
// registers itself on construction.
class EventAgent {
public:
    EventAgent();
    ~EventAgent();
    EventAgent(const EventAgent&) = delete;
    EventAgent& operator=(const EventAgent&) = delete;

    static EventAgent* instance() { return instance_; }

    // "background", "foreground" or "exit_back". Nothing is recorded or sent.
    void SendAppStatus(std::string_view status);

private:
    static inline EventAgent* instance_ = nullptr;
};

}  // namespace Client::Rule
