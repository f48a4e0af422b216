#include "scenes/game/game_services_report.h"

#include <array>
#include <utility>

#include "core/base/trace.h"

namespace Client::Scene::Game {

namespace {
constexpr std::array<std::pair<int, const char*>, 9> kClearAchievements{{{1, "FirstGameClear"},
                                                                         {10, "stagewon10"},
                                                                         {20, "stagewon20"},
                                                                         {30, "stagewon30"},
                                                                         {40, "stagewon40"},
                                                                         {50, "stagewon50"},
                                                                         {100, "KnightsofFreecell"},
                                                                         {500, "KingofFreecell"},
                                                                         {1000, "GodofFreecell"}}};
constexpr std::array<std::pair<int, const char*>, 5> kPlayAchievements{
    {{10, "Gameplay10"}, {20, "Gameplay20"}, {30, "Gameplay30"}, {40, "Gameplay40"}, {50, "Gameplay50"}}};
}  // namespace

void GameServicesReport::SetSink(Sink sink) { sink_ = std::move(sink); }

std::vector<std::string> GameServicesReport::AchievementsFor(int clear_count, int play_count) {
    std::vector<std::string> out;
    for (const auto& [count, id] : kClearAchievements) {
        if (count == clear_count) out.emplace_back(id);
    }
    for (const auto& [count, id] : kPlayAchievements) {
        if (count == play_count) out.emplace_back(id);
    }
    return out;
}

void GameServicesReport::ReportWin(int score, int clear_count, int play_count) {
    int64_t total = sink_.total_score ? sink_.total_score() : total_score_;
    total += score;
    total_score_ = total;
    if (sink_.set_total_score) sink_.set_total_score(total);
    Base::Trace::Write("leaderboard TotalScore " + std::to_string(total));
    if (sink_.report_score) sink_.report_score(kTotalScoreLeaderboard, total);
    for (const std::string& id : AchievementsFor(clear_count, play_count)) {
        Base::Trace::Write("achievement " + id + " +100");
        if (sink_.increment_achievement) sink_.increment_achievement(id, 100);
    }
}

}  // namespace Client::Scene::Game
