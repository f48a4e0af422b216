// The cross-promotion list handler on arbitrary answers (no downloads).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "services/more_game_data.h"

// Sends one input down two paths: parsed as JSON for ReadList, whose result may not exceed
// kMaxItems, and as raw text for ReadDate.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    // Exceptions are off, so broken text reaches ReadList as a discarded value.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    const auto list = PJ::Helper::MoreGameData::ReadList(answer);
    if (list.size() > PJ::Helper::MoreGameData::kMaxItems) __builtin_trap();
    (void)PJ::Helper::MoreGameData::ReadDate(body);
    return 0;
}
