/*
 * Builds each UUID text from two 64-bit draws of one generator, so a fixed seed repeats the same
 * sequence of keys.
 */
#include "logic/uuid_source.h"

namespace PJ::Base {

UuidSourceImpl::UuidSourceImpl() : engine_((static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()) {}

std::string UuidSourceImpl::NewUuid() {
    uint64_t hi = engine_();
    uint64_t lo = engine_();
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        const uint64_t word = i < 16 ? hi : lo;
        // Nibbles come from the high end: i = 0 shifts hi by 60, i = 15 by 0, and i = 16 starts
        // again at 60 in lo.
        const int shift = 60 - 4 * (i % 16);
        out.push_back(kHex[(word >> shift) & 0xF]);
    }
    return out;
}

}  // namespace PJ::Base
