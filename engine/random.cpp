/*
 * Produces repeatable pseudo-random numbers, and ranges, UUIDs and handles built from them. Seed
 * fills the four state words, and everything else draws through NextU64, which advances them. Each
 * call therefore shifts what later calls on the same generator return, so adding or removing a
 * draw changes the rest of a seeded sequence.
 */
#include "engine/random.h"

#include <cstdio>

namespace engine {
namespace {

// Advances x in place, so repeated calls with the same variable give successive values.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63: shifting by 64 is undefined.
constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Highest digit first, padded with zeros: value 0x1F with 4 digits gives "001f".
void AppendHex(std::string& out, uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) out.push_back(kDigits[(value >> (i * 4)) & 0xF]);
}

}  // namespace

std::string Handle128::ToString() const {
    std::string out;
    out.reserve(32);
    AppendHex(out, high, 16);
    AppendHex(out, low, 16);
    return out;
}

void Random::Seed(uint64_t seed) {
    // The mixing is one-to-one and x differs each time, so the four words differ and cannot all be
    // zero, a state xoshiro would never leave.
    for (auto& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because the full int range spans 4294967295, which overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 10, UINT64_MAX % 10 is 5, so only the top few draws are rejected and a redraw is
    // very rare.
    uint64_t draw = NextU64();
    while (draw >= limit) draw = NextU64();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // Written this way round so that a NaN bound also returns min.
    if (!(max > min)) return min;
    const float unit = static_cast<float>(NextU64() >> 40) / 16777215.f;  // 24 bits, 0..1 inclusive
    const float value = min + (max - min) * unit;
    // Rounding in the line above can land just past max.
    return value > max ? max : value;
}

std::string Random::NewUuid() {
    uint64_t high = NextU64();
    uint64_t low = NextU64();
    high = (high & ~0xF000ull) | 0x4000ull;                        // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b; a drawn f becomes
    // b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);           // variant 10xx
    std::string out;
    out.reserve(36);
    AppendHex(out, high >> 32, 8);
    out.push_back('-');
    AppendHex(out, (high >> 16) & 0xFFFF, 4);
    out.push_back('-');
    AppendHex(out, high & 0xFFFF, 4);
    out.push_back('-');
    AppendHex(out, low >> 48, 4);
    out.push_back('-');
    AppendHex(out, low & 0xFFFFFFFFFFFFull, 12);
    return out;
}

Handle128 Random::NewHandle() {
    Handle128 handle{NextU64(), NextU64()};
    while (handle.IsNull()) handle = {NextU64(), NextU64()};
    return handle;
}

Random& Random::Shared() {
    // Starts from seed 0, so without a reseed each run gets the same sequence.
    static Random shared(0);
    return shared;
}

}  // namespace engine
