/*
 * Gives table cells and saved values a fixed vocabulary: scoped enums, each paired with a list of
 * its member names. An EnumEntries overload uses its argument just to select the list by type and
 * ignores the value passed. The lists are constant arrays with static lifetime, so the returned
 * view may be kept and nothing has to be freed. A member added to an enum must also be added to
 * its array, with the array size raised, or the text conversions cannot find its name.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

// Enumerations of the definition tables. Each has a name table, found by argument-dependent lookup
// through EnumEntries(value), which the text conversions use to read and write member names.
namespace Client::Data::Definition {

// A view that owns nothing; it stays valid because the arrays behind it are function-local statics
// and the names are string literals.
template <class E>
using EnumEntryList = std::span<const std::pair<E, std::string_view>>;

// The suits run from 0 to 3, so Max (4) equals their count and can bound a loop or size an array.
// Unknown sits outside that range at -1.
enum class CardType { Unknown = -1, Spade = 0, Clover = 1, Heart = 2, Diamond = 3, Max = 4 };

// The overload has to stay in the namespace of its enum, since argument-dependent lookup searches
// there.
inline EnumEntryList<CardType> EnumEntries(CardType) {
    static constexpr std::array<std::pair<CardType, std::string_view>, 6> kEntries{{
        {CardType::Unknown, "Unknown"}, {CardType::Spade, "Spade"}, {CardType::Clover, "Clover"},
        {CardType::Heart, "Heart"}, {CardType::Diamond, "Diamond"}, {CardType::Max, "Max"}}};
    return kEntries;
}

// Numbering continues from Num_1 = 0, so a member's value is one below the number in its name:
// Num_13 is 12 and Max is 13.
enum class CardNumberType {
    Unknown = -1, Num_1 = 0, Num_2, Num_3, Num_4, Num_5, Num_6, Num_7, Num_8, Num_9, Num_10, Num_11,
    Num_12, Num_13, Max
};

inline EnumEntryList<CardNumberType> EnumEntries(CardNumberType) {
    using N = CardNumberType;
    // The size covers Unknown, thirteen numbers and Max. Too small a size fails to compile, but
    // too large a one compiles and leaves extra pairs holding value 0 (Num_1) with an empty name.
    static constexpr std::array<std::pair<N, std::string_view>, 15> kEntries{{
        {N::Unknown, "Unknown"}, {N::Num_1, "Num_1"}, {N::Num_2, "Num_2"}, {N::Num_3, "Num_3"},
        {N::Num_4, "Num_4"}, {N::Num_5, "Num_5"}, {N::Num_6, "Num_6"}, {N::Num_7, "Num_7"},
        {N::Num_8, "Num_8"}, {N::Num_9, "Num_9"}, {N::Num_10, "Num_10"}, {N::Num_11, "Num_11"},
        {N::Num_12, "Num_12"}, {N::Num_13, "Num_13"}, {N::Max, "Max"}}};
    return kEntries;
}

// The value is an index, not the number of suits: Suit_4 is 2, so a plain cast to int does not
// give 4.
enum class SpiderSuitType { Unknown = -1, Suit_1 = 0, Suit_2 = 1, Suit_4 = 2, Max = 3 };

inline EnumEntryList<SpiderSuitType> EnumEntries(SpiderSuitType) {
    using S = SpiderSuitType;
    static constexpr std::array<std::pair<S, std::string_view>, 5> kEntries{{
        {S::Unknown, "Unknown"}, {S::Suit_1, "Suit_1"}, {S::Suit_2, "Suit_2"}, {S::Suit_4, "Suit_4"},
        {S::Max, "Max"}}};
    return kEntries;
}

// There is no Unknown member here, so a zero-initialised GameType is Spider and cannot be told
// apart from a row that really says Spider.
enum class GameType { Spider = 0, FreeCell = 1, Klondike = 2 };

inline EnumEntryList<GameType> EnumEntries(GameType) {
    static constexpr std::array<std::pair<GameType, std::string_view>, 3> kEntries{{
        {GameType::Spider, "Spider"}, {GameType::FreeCell, "FreeCell"}, {GameType::Klondike, "Klondike"}}};
    return kEntries;
}

// As with GameType, zero is a real member: a value-initialised skin type is Tiling.
enum class GameBgSkinType { Tiling = 0, Picture = 1, WOSBG = 2 };

inline EnumEntryList<GameBgSkinType> EnumEntries(GameBgSkinType) {
    using G = GameBgSkinType;
    static constexpr std::array<std::pair<G, std::string_view>, 3> kEntries{{
        {G::Tiling, "Tiling"}, {G::Picture, "Picture"}, {G::WOSBG, "WOSBG"}}};
    return kEntries;
}

// The rankings take 0 to 5 and Max is their count. Max is in the name table too, so a loop over
// the entries meets seven items, not six.
enum class RankingType {
    Tier = 0, Level = 1, BestScore_normal = 2, BestMove_normal = 3, BestScore_Daily = 4, BestMove_Daily = 5,
    Max = 6
};

inline EnumEntryList<RankingType> EnumEntries(RankingType) {
    using R = RankingType;
    static constexpr std::array<std::pair<R, std::string_view>, 7> kEntries{{
        {R::Tier, "Tier"}, {R::Level, "Level"}, {R::BestScore_normal, "BestScore_normal"},
        {R::BestMove_normal, "BestMove_normal"}, {R::BestScore_Daily, "BestScore_Daily"},
        {R::BestMove_Daily, "BestMove_Daily"}, {R::Max, "Max"}}};
    return kEntries;
}

// Values count up from PlayCount = 0 to MoreGame = 10, and no Max closes the range. Inserting a
// member in the middle shifts the numbers after it, while lookups by name are unaffected.
enum class AchievementType {
    Unknown = -1, PlayCount = 0, PlayHourTime, LevelClear, LevelClearCount, WinningClearCount, VegasClearCount,
    TierLevelUp, TrophyCollect, ThemeChange, RewardAds, MoreGame
};

inline EnumEntryList<AchievementType> EnumEntries(AchievementType) {
    using A = AchievementType;
    static constexpr std::array<std::pair<A, std::string_view>, 12> kEntries{{
        {A::Unknown, "Unknown"}, {A::PlayCount, "PlayCount"}, {A::PlayHourTime, "PlayHourTime"},
        {A::LevelClear, "LevelClear"}, {A::LevelClearCount, "LevelClearCount"},
        {A::WinningClearCount, "WinningClearCount"}, {A::VegasClearCount, "VegasClearCount"},
        {A::TierLevelUp, "TierLevelUp"}, {A::TrophyCollect, "TrophyCollect"}, {A::ThemeChange, "ThemeChange"},
        {A::RewardAds, "RewardAds"}, {A::MoreGame, "MoreGame"}}};
    return kEntries;
}

// Both comparison enums have the same members and numbers, yet they are separate types: passing
// one where the other is expected needs a cast.
enum class AchievementCompareType { Unknown = -1, Equal = 0, EqualLess, EqualGreater, Less, Greater };
enum class QuestCompareType { Unknown = -1, Equal = 0, EqualLess, EqualGreater, Less, Greater };

inline EnumEntryList<AchievementCompareType> EnumEntries(AchievementCompareType) {
    using C = AchievementCompareType;
    static constexpr std::array<std::pair<C, std::string_view>, 6> kEntries{{
        {C::Unknown, "Unknown"}, {C::Equal, "Equal"}, {C::EqualLess, "EqualLess"},
        {C::EqualGreater, "EqualGreater"}, {C::Less, "Less"}, {C::Greater, "Greater"}}};
    return kEntries;
}

// Needed although the names match the achievement table, because scoped enums do not convert to
// each other and the other overload would not accept a QuestCompareType.
inline EnumEntryList<QuestCompareType> EnumEntries(QuestCompareType) {
    using C = QuestCompareType;
    static constexpr std::array<std::pair<C, std::string_view>, 6> kEntries{{
        {C::Unknown, "Unknown"}, {C::Equal, "Equal"}, {C::EqualLess, "EqualLess"},
        {C::EqualGreater, "EqualGreater"}, {C::Less, "Less"}, {C::Greater, "Greater"}}};
    return kEntries;
}

// Quest kinds; no kind is defined yet, so a parse failure gives the value 0, which has no member.
enum class QuestType { Unknown = -1 };

inline EnumEntryList<QuestType> EnumEntries(QuestType) {
    // The outer braces open the array, its inner storage and then the single pair. QuestType{} has
    // the value 0, so it matches no entry here.
    static constexpr std::array<std::pair<QuestType, std::string_view>, 1> kEntries{{{QuestType::Unknown, "Unknown"}}};
    return kEntries;
}

}  // namespace Client::Data::Definition
