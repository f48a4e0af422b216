// Downloaded picture bytes through the decoder and its limits.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/log.h"
#include "engine/texture.h"

// Decodes the input as a picture and traps when an accepted one has a width outside 1 to kMaxSide.
// Refused input just returns, and logging drops to errors once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    if (auto texture = engine::Texture::Decode(std::span<const uint8_t>(data, size))) {
        if (texture->width() <= 0 || texture->width() > engine::Texture::kMaxSide) __builtin_trap();
    }
    return 0;
}
