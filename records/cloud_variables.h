#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/info/statistics_type.h"

namespace Client::Info::User {

// The statistics' mirror in the cloud-save service: twelve variables per suit count, keyed
// "<stem>_suit1|2|4", and "totalscore". All 37 are declared together, in key order, the first time
// any of them is used with the current service. Without a service every read gives the initial value.
class CloudVariables {
public:
    // The twelve stems in declaration order; the text ones hold time-span text.
    static constexpr std::array<std::string_view, 12> kStems{
        "play_count",           "clear_count",           "play_time",
        "best_clear_time",      "best_clear_move",       "best_score",
        "indelible_play_count", "indelible_clear_count", "indelible_play_time",
        "indelible_best_clear_time", "indelible_best_clear_move", "indelible_best_score"};
    static constexpr std::string_view kTotalScore = "totalscore";
    static constexpr std::string_view kTimeInitial = "0";

    static bool IsTextStem(std::string_view stem);
    // "<stem>_suit1" and so on; empty for a type that is not a suit count.
    static std::string Key(std::string_view stem, StatisticsType type);
    // The 37 keys in declaration order.
    static const std::vector<std::string>& Keys();

    static int32_t GetInt(std::string_view stem, StatisticsType type);
    static void SetInt(std::string_view stem, StatisticsType type, int32_t value);
    static std::string GetText(std::string_view stem, StatisticsType type);
    static void SetText(std::string_view stem, StatisticsType type, std::string value);

    static uint32_t totalscore();
    static void SetTotalscore(uint32_t value);

    // True when each of the 36 statistics variables holds its initial value or zero: a new or just
    // deleted cloud copy, which must not replace the saved statistics.
    static bool AreStatisticsInitial();

    // Declares the 37 with the current service unless done already.
    static void Declare();
};

}  // namespace Client::Info::User
