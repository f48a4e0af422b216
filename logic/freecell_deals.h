#pragma once

#include <array>

namespace PJ::Logic {

// The numbered deals the easy and the hard FreeCell modes pick from, ascending, each in 1..32000.
class FreecellDeals {
public:
    static constexpr int EASY_COUNT = 70;
    static constexpr int HARD_COUNT = 152;
    static const std::array<int, EASY_COUNT>& Easy();
    static const std::array<int, HARD_COUNT>& Hard();
};

}  // namespace PJ::Logic
