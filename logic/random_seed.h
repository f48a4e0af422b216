#pragma once

#include <array>
#include <cstdint>

namespace PJ::Base {

class Clock;

// Knuth's subtractive generator (the ran3 form), reproduced bit for bit so a seed deals the same
// everywhere, plus the classic C library linear step. One per engine context.
class RandomSeed {
public:
    explicit RandomSeed(const Clock* clock = nullptr) : clock_(clock) {}

    void SetClock(const Clock* clock) { clock_ = clock; }

    // Seed 0 takes a time-based seed: low 32 bits of UTC ms plus the last frame's whole ms.
    void Init(int seed);
    int Seed() const { return static_cast<int32_t>(static_cast<uint32_t>(init_seed_)); }
    // min + next % (max - min); min when the range is empty.
    int Range(int min, int max);
    // rand() of the C library seeded with the same value.
    int Next();
    // One raw value of the subtractive generator, in [0, 2147483647).
    int Sample();

private:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    void SeedTable(int32_t seed);

    const Clock* clock_;
    std::array<int32_t, 56> table_{};
    int inext_ = 0;
    int inextp_ = 21;
    uint64_t seed_ = 0;
    uint64_t init_seed_ = 0;
};

}  // namespace PJ::Base
