/*
 * Turns one win into a new running total and the achievements due, and passes both to whichever
 * callbacks the installed sink has. The sink and the fallback total are static, so every caller
 * shares them; with an empty sink a win still updates the total and the trace.
 */
#include "scenes/game/game_services_report.h"

#include "core/base/trace.h"
#include "records/achievement_catalogue.h"

namespace Client::Scene::Game {

void GameServicesReport::SetSink(Sink sink) { sink_ = std::move(sink); }

std::vector<std::string> GameServicesReport::AchievementsFor(int clear_count, int play_count) {
    std::vector<std::string> out;
    if (auto id = Info::User::AchievementCatalogue::ByClearCount(clear_count)) out.emplace_back(*id);
    if (auto id = Info::User::AchievementCatalogue::ByPlayCount(play_count)) out.emplace_back(*id);
    return out;
}

void GameServicesReport::ReportWin(int score, int clear_count, int play_count) {
    // Without a readable sink total the sum goes on from the static copy: first wins of 300 and
    // 200 give totals of 300 and 500.
    int64_t total = sink_.total_score ? sink_.total_score() : total_score_;
    total += score;
    total_score_ = total;
    if (sink_.set_total_score) sink_.set_total_score(total);
    // The cloud total wraps at 32 bits; submit what it holds.
    if (sink_.total_score) total = sink_.total_score();
    Base::Trace::Write("leaderboard TotalScore " + std::to_string(total));
    if (sink_.report_score) sink_.report_score(kTotalScoreLeaderboard, total);
    for (const std::string& id : AchievementsFor(clear_count, play_count)) {
        Base::Trace::Write("achievement " + id + " +100");
        if (sink_.increment_achievement) sink_.increment_achievement(id, 100);
    }
}

}  // namespace Client::Scene::Game
