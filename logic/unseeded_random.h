#pragma once

#include <cstdint>
#include <random>

namespace PJ::Base {

// Draws that need not be reproducible (seed list choice, auto-player choices). Never touches the
// seeded generator.
class UnseededRandom {
public:
    virtual ~UnseededRandom() = default;
    // Uniform in [min, max); min when the range is empty.
    virtual int Range(int min, int max) = 0;
};

// An index in [0, n) from `random`, folded back into range should the source stray; 0 for n <= 0.
inline int DrawIndex(UnseededRandom& random, int n) {
    if (n <= 0) return 0;
    const int v = random.Range(0, n) % n;
    return v < 0 ? v + n : v;
}

class UnseededRandomImpl : public UnseededRandom {
public:
    UnseededRandomImpl();  // seeded from the system entropy source
    explicit UnseededRandomImpl(uint64_t seed) : engine_(seed) {}
    int Range(int min, int max) override;
    void Reseed(uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace PJ::Base
