#include "logic/unseeded_random.h"

namespace PJ::Base {

UnseededRandomImpl::UnseededRandomImpl() : engine_(std::random_device{}()) {}

int UnseededRandomImpl::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw cheap; the bias is below 2^-32 for any int range.
    const uint64_t r = engine_() >> 32;
    return static_cast<int>(min + static_cast<int64_t>((r * span) >> 32));
}

}  // namespace PJ::Base
