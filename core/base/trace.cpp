/*
 * Passes trace lines to one shared sink.
 */
#include "core/base/trace.h"

namespace Client::Base {

namespace {
Trace::Sink& SinkSlot() {
    // Built on first use, so other static initialisers can already reach it.
    static Trace::Sink sink;
    return sink;
}
}  // namespace

void Trace::SetSink(Sink sink) { SinkSlot() = std::move(sink); }

bool Trace::enabled() { return static_cast<bool>(SinkSlot()); }

void Trace::Write(std::string_view line) {
    if (auto& sink = SinkSlot()) sink(line);
}

}  // namespace Client::Base
