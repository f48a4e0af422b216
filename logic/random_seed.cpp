/*
 * Runs two separate generators off one seed: a 56-entry subtractive table behind Sample and Range,
 * and a linear state behind Next. Init sets up both, and drawing from one does not advance the
 * other. Init has to come before the first draw, because Sample returns nothing but 0 from the
 * zeroed starting table.
 */
#include "logic/random_seed.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "logic/clock.h"

namespace PJ::Base {
namespace {

// 32-bit two's complement wrap of a 64-bit intermediate.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

void RandomSeed::Init(int seed) {
    if (seed == 0) {
        const int64_t ms = clock_ ? clock_->UtcMilliseconds() : 0;
        const double frame = clock_ ? clock_->LastFrameSeconds() : 0.0;
        const double frame_ms = std::trunc(frame * 1000.0);
        // Casting a non-finite or too large double to int is undefined, so such a frame time adds
        // 0; a frame of 0.0167 s adds 16.
        const uint32_t frame_part = (std::isfinite(frame_ms) && std::fabs(frame_ms) < 2147483647.0)
                                        ? static_cast<uint32_t>(static_cast<int32_t>(frame_ms))
                                        : 0u;
        seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)) + frame_part);
    }
    seed_ = init_seed_ = static_cast<uint64_t>(static_cast<int64_t>(seed));
    SeedTable(seed);
}

void RandomSeed::SeedTable(int32_t seed) {
    // The smallest int has no positive counterpart, so it takes the largest one. Seeds 5 and -5
    // fill the same table.
    const int32_t d = seed == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                                  : (seed < 0 ? -seed : seed);
    int32_t mj = Wrap(static_cast<int64_t>(MSEED) - d);
    table_.fill(0);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so ii reaches each of 1..54 once: 21, 42, 8, and so on.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = Wrap(static_cast<int64_t>(mj) - mk);
        if (mk < 0) mk = Wrap(static_cast<int64_t>(mk) + MBIG);
        mj = table_[ii];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = Wrap(static_cast<int64_t>(table_[i]) - table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] = Wrap(static_cast<int64_t>(table_[i]) + MBIG);
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int RandomSeed::Sample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t r = Wrap(static_cast<int64_t>(table_[inext_]) - table_[inextp_]);
    // Folding this one value down keeps the result below MBIG.
    if (r == MBIG) --r;
    if (r < 0) r = Wrap(static_cast<int64_t>(r) + MBIG);
    table_[inext_] = r;
    return r;
}

int RandomSeed::Range(int min, int max) {
    assert(max > min && "RandomSeed::Range needs max > min");
    if (max <= min) return min;
    // The 64-bit span cannot overflow even for the full int range. A sample of 37 in Range(0, 10)
    // gives 7.
    const int64_t span = static_cast<int64_t>(max) - min;
    return static_cast<int>(min + Sample() % span);
}

int RandomSeed::Next() {
    const uint32_t s = static_cast<uint32_t>(seed_) * 214013u + 2531011u;
    seed_ = s & 0x7FFFFFFFu;
    return static_cast<int>((s >> 16) & 32767u);
}

}  // namespace PJ::Base
