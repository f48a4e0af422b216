#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Client::Base {

// Lines that show the application's start-up and frame order. The program sends them to the
// engine trace; tests collect them. Without a sink nothing is written.
class Trace {
public:
    using Sink = std::function<void(std::string_view)>;
    static void SetSink(Sink sink);
    static bool enabled();
    static void Write(std::string_view line);
};

}  // namespace Client::Base
