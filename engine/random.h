#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// A 128-bit identifier for handles (delayed calls and the like). Zero is "no handle".
struct Handle128 {
    uint64_t high = 0;
    uint64_t low = 0;

    constexpr bool IsNull() const { return high == 0 && low == 0; }
    constexpr auto operator<=>(const Handle128&) const = default;
    // 32 lowercase hexadecimal digits.
    std::string ToString() const;
};

struct Handle128Hash {
    size_t operator()(const Handle128& h) const { return static_cast<size_t>(h.high * 0x9E3779B97F4A7C15ull ^ h.low); }
};

// Seedable generator (xoshiro256**). The same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included; min when max <= min.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value() { return Range(0.f, 1.f); }

    // Random (version 4) UUID text: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lowercase.
    std::string NewUuid();
    // Never the null handle.
    Handle128 NewHandle();

    // The generator the program shares; tests reseed it.
    static Random& Shared();

private:
    std::array<uint64_t, 4> state_{};
};

}  // namespace engine
