#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Scene::Game {

// What the play state reports to the platform's game services after a win: the running total
// score on the "TotalScore" leaderboard and the achievements reached, each incremented by 100.
class GameServicesReport {
public:
    static constexpr const char* kTotalScoreLeaderboard = "TotalScore";

    struct Sink {
        // cloud variable "totalscore": read and write
        std::function<int64_t()> total_score;
        std::function<void(int64_t)> set_total_score;
        std::function<void(std::string_view leaderboard, int64_t score)> report_score;
        std::function<void(std::string_view achievement, int percent)> increment_achievement;
    };
    static void SetSink(Sink sink);

    // Adds `score` to the total and submits it; then the achievements of the two counts.
    static void ReportWin(int score, int clear_count, int play_count);

    // The achievement ids reached at exactly these counts, clears first.
    static std::vector<std::string> AchievementsFor(int clear_count, int play_count);

private:
    static inline Sink sink_;
    static inline int64_t total_score_ = 0;
};

}  // namespace Client::Scene::Game
