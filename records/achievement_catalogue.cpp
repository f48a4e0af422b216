/*
 * Maps counts to achievement ids through three constant tables, one for each kind of count, all
 * searched by the same helper. A count earns an id only when it equals an entry exactly, so a
 * caller has to ask at each step: a count that jumps from 9 to 11 never earns the id at 10.
 */
#include "records/achievement_catalogue.h"

#include <array>
#include <utility>

namespace Client::Info::User {
namespace {

using Entry = std::pair<int, std::string_view>;

template <size_t N>
std::optional<std::string_view> Find(const std::array<Entry, N>& entries, int count) {
    // Entries are not thresholds: in the clear table 50 finds an id and 51 gives nullopt. The
    // returned view points to a string literal, so it stays valid for the whole run.
    for (const auto& [at, id] : entries) {
        if (at == count) return id;
    }
    return std::nullopt;
}

}  // namespace

// The steps widen after 50, so 60 to 90 earn nothing.
std::optional<std::string_view> AchievementCatalogue::ByClearCount(int clear_count) {
    static constexpr std::array<Entry, 9> kEntries{{{1, "FirstGameClear"},
                                                    {10, "stagewon10"},
                                                    {20, "stagewon20"},
                                                    {30, "stagewon30"},
                                                    {40, "stagewon40"},
                                                    {50, "stagewon50"},
                                                    {100, "KnightsofFreecell"},
                                                    {500, "KingofFreecell"},
                                                    {1000, "GodofFreecell"}}};
    return Find(kEntries, clear_count);
}

// Starts at 10; unlike the other two tables it has no entry for a count of 1.
std::optional<std::string_view> AchievementCatalogue::ByPlayCount(int play_count) {
    static constexpr std::array<Entry, 5> kEntries{
        {{10, "Gameplay10"}, {20, "Gameplay20"}, {30, "Gameplay30"}, {40, "Gameplay40"}, {50, "Gameplay50"}}};
    return Find(kEntries, play_count);
}

std::optional<std::string_view> AchievementCatalogue::ByWatchAdCount(int watch_ad_count) {
    static constexpr std::array<Entry, 6> kEntries{{{1, "WatchADFirst"},
                                                    {10, "WatchAD10"},
                                                    {20, "WatchAD20"},
                                                    {30, "WatchAD30"},
                                                    {40, "WatchAD40"},
                                                    {50, "WatchAD50"}}};
    return Find(kEntries, watch_ad_count);
}

}  // namespace Client::Info::User
