#pragma once

#include <optional>
#include <string_view>

namespace Client::Info::User {

// The achievements and the leaderboard the game reports to the game services, by the counts that
// earn them. Each id is also its platform id; each report is an increment of 100 per cent.
class AchievementCatalogue {
public:
    static constexpr std::string_view kTotalScoreBoard = "TotalScore";
    static constexpr double kFullProgress = 100.0;

    // The id earned when a suit's resettable clear count becomes `clear_count`.
    static std::optional<std::string_view> ByClearCount(int clear_count);
    // The id earned by a win at which the suit's resettable play count is `play_count`.
    static std::optional<std::string_view> ByPlayCount(int play_count);
    // The id earned when the rewarded-ad count becomes `watch_ad_count`.
    static std::optional<std::string_view> ByWatchAdCount(int watch_ad_count);
};

}  // namespace Client::Info::User
