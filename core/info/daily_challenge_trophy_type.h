#pragma once

#include "core/data/definition_enums.h"

// Kept in the core because the game result (table layer) carries it; the daily-challenge records use it.
namespace Client::Info::User {

enum class DailyChallengeTrophyType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// Won days of a month for its bronze and silver trophies; gold takes every day.
constexpr int kBronzeTrophyDays = 10;
constexpr int kSilverTrophyDays = 20;

inline Data::Definition::EnumEntryList<DailyChallengeTrophyType> EnumEntries(DailyChallengeTrophyType) {
    using T = DailyChallengeTrophyType;
    static constexpr std::array<std::pair<T, std::string_view>, 4> kEntries{
        {{T::None, "None"}, {T::Bronze, "Bronze"}, {T::Silver, "Silver"}, {T::Gold, "Gold"}}};
    return kEntries;
}

}  // namespace Client::Info::User
