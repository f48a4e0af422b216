#pragma once

#include "core/data/definition_enums.h"

// Kept in the core because the conversions produce it; the statistics records use it.
namespace Client::Info::User {

enum class StatisticsType { Unknown = -1, Suit1 = 0, Suit2 = 1, Suit4 = 2 };

inline Data::Definition::EnumEntryList<StatisticsType> EnumEntries(StatisticsType) {
    using S = StatisticsType;
    static constexpr std::array<std::pair<S, std::string_view>, 4> kEntries{{
        {S::Unknown, "Unknown"}, {S::Suit1, "Suit1"}, {S::Suit2, "Suit2"}, {S::Suit4, "Suit4"}}};
    return kEntries;
}

}  // namespace Client::Info::User
