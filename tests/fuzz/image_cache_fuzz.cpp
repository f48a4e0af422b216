// The cached-picture reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "services/kv_image.h"

// Traps when an accepted image's rgba size is not width * height * 4; both sides are widened to
// size_t before multiplying.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto image = PJ::Helper::KvImage::Decode(std::span<const uint8_t>(data, size))) {
        if (image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
