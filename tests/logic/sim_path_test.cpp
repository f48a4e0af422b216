// The simulator plays its games without building answers; these tests hold it to the games the
// answer path (the auto player's answers read back, step by step) plays.
#include <gtest/gtest.h>

#include "core/util/json_wrapper.h"
#include "logic/game_spider.h"
#include "logic/seed_grader.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;
using Logic::SeedGrader;

// One simulated game read from the auto player's answers: the simulator as it was before it had a
// path of its own.
bool PlayThroughAnswers(GameSpider& game, int seed, GameSpider::ResultInfo& result) {
    game.Init(seed, 0);
    result.m_evnet.clear();
    result.m_card.clear();
    for (const auto& column : game.Play().Slots()) {
        if (const auto* top = column.Last()) result.m_card += top->Info();
        result.m_card += ' ';
    }
    for (int step = 0; step < GameSpider::SIM_MAX_STEPS; ++step) {
        Json table = Json::object();
        game.AIRun(table);
        if (JsonWrapper::GetInt(table, "ret", -1) == 10) return false;
        const int move_count = JsonWrapper::GetInt(table, "MoveCount", 0);
        if (const Json* made = JsonWrapper::GetArray(table, "MadeCard"); made != nullptr && !made->empty())
            result.m_evnet.push_back("M" + std::to_string(move_count));
        if (JsonWrapper::HasKey(table, "DeckCard")) result.m_evnet.push_back("D" + std::to_string(move_count));
        const bool cleared = JsonWrapper::HasKey(JsonWrapper::GetObject(table, "GameClear"), "Success");
        const bool four_suit_win = game.Mode() == GAME_MODE::SPIDER_FOUR_HARD &&
                                   game.Play().CardCount() <= GameSpider::FOUR_SUIT_WIN_CARDS && game.Stock().CardCount() == 0;
        if (cleared || four_suit_win) {
            result.m_move_count = move_count;
            return true;
        }
    }
    return false;
}

// One engine that plays either way, with the auto player's choices seeded per (seed, try) as
// spider-sim seeds them.
struct Player {
    explicit Player(GAME_MODE mode, bool answers) : answers(answers) {
        auto r = std::make_unique<Base::UnseededRandomImpl>(1);
        random = r.get();
        ctx.SetUnseeded(std::move(r));
        ctx.SetUuid(std::make_unique<Base::UuidSourceImpl>(1));
        ctx.SetStageDataLoader(nullptr);
        ctx.Logic().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode));
        game = static_cast<GameSpider*>(ctx.Logic().Game());
    }
    bool Try(int seed, int k, GameSpider::ResultInfo& record) {
        ctx.Ids().Init();
        random->Reseed(static_cast<uint64_t>(seed) * 1000003u + static_cast<uint64_t>(k));
        return answers ? PlayThroughAnswers(*game, seed, record) : game->Play(seed, record);
    }
    EngineContext ctx;
    Base::UnseededRandomImpl* random = nullptr;
    GameSpider* game = nullptr;
    bool answers;
};

const GAME_MODE kModes[] = {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD};

TEST(SimulatorPath, PlaysTheGamesOfTheAnswerPath) {
    for (GAME_MODE mode : kModes) {
        Player direct(mode, false);
        Player answers(mode, true);
        int wins = 0;
        for (int seed = 1; seed <= 25; ++seed) {
            for (int k = 1; k <= 2; ++k) {
                GameSpider::ResultInfo a;
                GameSpider::ResultInfo b;
                const bool won = direct.Try(seed, k, a);
                ASSERT_EQ(won, answers.Try(seed, k, b)) << "mode " << static_cast<int>(mode) << " seed " << seed;
                wins += won ? 1 : 0;
                EXPECT_EQ(a.m_move_count, b.m_move_count) << seed;
                EXPECT_EQ(a.m_evnet, b.m_evnet) << seed;
                EXPECT_EQ(a.m_card, b.m_card) << seed;
                // Same piles, counters and the same draws left in the auto player's stream.
                EXPECT_EQ(direct.ctx.Logic().ToInfo(), answers.ctx.Logic().ToInfo()) << seed;
                EXPECT_EQ(direct.random->Range(0, 1 << 30), answers.random->Range(0, 1 << 30)) << seed;
            }
        }
        if (mode == GAME_MODE::SPIDER_ONE_EASY) {
            EXPECT_GT(wins, 0);
        }
    }
}

// Grading a fixed seed range gives the same SIM lines and the same counts either way, in every mode.
TEST(SimulatorPath, GradingWritesTheSameSimLinesAsTheAnswerPath) {
    for (GAME_MODE mode : kModes) {
        struct Run {
            std::vector<std::string> lines;
            std::array<int64_t, 11> per_band{};
            int64_t games = 0;
        };
        auto grade = [mode](bool answers) {
            Data::DataStageInfo info;
            SeedGrader::Options o;
            o.count = 100;
            o.tot_try = 8;
            o.max_seeds = 30;
            SeedGrader grader(o, info);
            auto player = std::make_shared<Player>(mode, answers);
            grader.Run([player] { return [player](int seed, int k, GameSpider::ResultInfo& r) { return player->Try(seed, k, r); }; },
                       nullptr);
            Run run;
            for (const auto& r : grader.Results()) run.lines.push_back(r.Description());
            run.per_band = grader.SeedsPerBand();
            run.games = grader.Games();
            return run;
        };
        const Run direct = grade(false);
        const Run answers = grade(true);
        EXPECT_EQ(direct.lines, answers.lines) << "mode " << static_cast<int>(mode);
        EXPECT_EQ(direct.per_band, answers.per_band);
        EXPECT_EQ(direct.games, answers.games);
        EXPECT_GT(direct.games, 30);
        if (mode != GAME_MODE::SPIDER_FOUR_HARD) {
            EXPECT_FALSE(direct.lines.empty());
        }
    }
}

}  // namespace
}  // namespace PJ::Test
