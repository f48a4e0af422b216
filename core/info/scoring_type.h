/*
 * Defines the scoring modes and pairs each with its text.
 */
#pragma once

#include "core/data/definition_enums.h"

namespace Client::Info {

enum class ScoringType { Normal = 0, Vegas = 1, VegasAcc = 2 };

// The argument just selects the overload; its value is not read.
inline Data::Definition::EnumEntryList<ScoringType> EnumEntries(ScoringType) {
    static constexpr std::array<std::pair<ScoringType, std::string_view>, 3> kEntries{{
        {ScoringType::Normal, "Normal"}, {ScoringType::Vegas, "Vegas"}, {ScoringType::VegasAcc, "VegasAcc"}}};
    return kEntries;
}

}  // namespace Client::Info
