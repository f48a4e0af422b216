#pragma once

namespace PJ::Data {

// A graded seed and the number of simulated wins it got.
struct SeedInfo {
    int seed = 0;
    int clear = 0;
    bool operator==(const SeedInfo&) const = default;
};

}  // namespace PJ::Data
