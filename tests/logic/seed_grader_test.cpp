/*
 * Drives the seed grader with stub workers whose win counts follow from the seed, so the expected
 * bands, stops and totals can be worked out without playing a game. Run gets its workers from a
 * factory, plays seeds through them and files the accepted ones in the key_seed lists of a
 * DataStageInfo. The Simulator tests at the end deal and play real games instead, and catch the
 * files they write in a MemoryFiles object.
 */
#include "logic/seed_grader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;
using Logic::SeedGrader;

// Seed s is won in exactly WinsOf(s) of 100 tries.
int WinsOf(int seed) { return static_cast<int>((static_cast<int64_t>(seed) * 37) % 101); }

SeedGrader::WorkerFactory Stub(std::atomic<int>* zero_calls = nullptr) {
    return [zero_calls] {
        return [zero_calls](int seed, int k, GameSpider::ResultInfo&) {
            // Workers on several threads may share this counter, hence the atomic.
            if (seed == 0 && zero_calls) ++*zero_calls;
            return k <= WinsOf(seed);
        };
    };
}

TEST(SeedGrader, BandEdges) {
    // Bands run against the win count in steps of ten: 1 to 10 wins is band 10, 91 to 100 is band
    // 1. No win at all gives 0, which is none of the ten lists.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 10}, {10, 10}, {11, 9}, {90, 2}, {91, 1}, {100, 1}};
    for (auto [wins, band] : cases) EXPECT_EQ(SeedGrader::Band(wins), band) << wins;
}

TEST(SeedGrader, FillsEveryListUpToTheCap) {
    Data::DataStageInfo info;
    SeedGrader::Options o;
    // Thirty seeds over ten lists make a cap of three per list.
    o.count = 30;
    SeedGrader grader(o, info);
    int progress_calls = 0;
    EXPECT_EQ(grader.Run(Stub(), [&](int) { ++progress_calls; }), SeedGrader::Outcome::Complete);
    EXPECT_EQ(grader.Results().size(), 30u);
    for (int n = 1; n <= 10; ++n) {
        ASSERT_EQ(info.key_seed(n).size(), 3u) << n;
        for (const auto& s : info.key_seed(n)) EXPECT_EQ(SeedGrader::Band(s.clear), n);
    }
    EXPECT_GE(progress_calls, 30);
}

TEST(SeedGrader, ThresholdAndEarlyStop) {
    Data::DataStageInfo info;
    SeedGrader::Options o;
    o.count = 10;
    SeedGrader grader(o, info);
    EXPECT_EQ(grader.Threshold(), 0);
    info.key_seed(10).push_back({1, 5});
    EXPECT_EQ(grader.Threshold(), 10);
    info.key_seed(9).push_back({2, 15});
    info.key_seed(8).push_back({3, 25});
    // Bands 10, 9 and 8 are full and cover 1 to 30 wins, so a seed that ends there has no list
    // left to go to.
    EXPECT_EQ(grader.Threshold(), 30);
    // These win counts, 99 down to 93, all belong to band 1, so the 0 expected next comes from the
    // lists being full, not from the counts in them.
    for (int n = 1; n <= 7; ++n) info.key_seed(n).push_back({10 + n, 100 - n});
    EXPECT_EQ(grader.Threshold(), 0);  // all full: every seed gets all tries

    int plays = 0;
    auto lose = [&](int, int, GameSpider::ResultInfo&) {
        ++plays;
        return false;
    };
    const auto r = SeedGrader::TrySeed(7, 100, 50, lose);
    // Stops once wins + (101 - k) < 50, i.e. after try 52.
    EXPECT_EQ(plays, 52);
    EXPECT_EQ(r.m_fail, 52);
    // m_try keeps the number of tries asked for, not the 52 played.
    EXPECT_EQ(r.m_try, 100);
}

TEST(SeedGrader, RefusesCountsThatCannotFill) {
    // 15 is positive but does not divide evenly over ten lists.
    for (int count : {0, -10, 15}) {
        Data::DataStageInfo info;
        SeedGrader::Options o;
        o.count = count;
        SeedGrader grader(o, info);
        EXPECT_EQ(grader.Run(Stub(), nullptr), SeedGrader::Outcome::Refused) << count;
    }
}

TEST(SeedGrader, BudgetsEndTheRunWithWhatWasAccepted) {
    std::atomic<int> zero_calls{0};
    for (int threads : {1, 3}) {
        Data::DataStageInfo info;
        SeedGrader::Options o;
        o.count = 1000;
        // The range crosses 0, the seed that asks for an unseeded deal. zero_calls adds up over
        // both runs and shows that 0 is skipped with one thread and with three.
        o.seed_init = -3;
        // A count of 1000 needs 100 seeds per list, more than 40 seeds can supply.
        o.max_seeds = 40;
        o.threads = threads;
        SeedGrader grader(o, info);
        EXPECT_EQ(grader.Run(Stub(&zero_calls), nullptr), SeedGrader::Outcome::Incomplete);
        EXPECT_GT(grader.Results().size(), 0u);
        EXPECT_LE(grader.SeedsTried(), 40);
    }
    EXPECT_EQ(zero_calls, 0);
    // Near the top of the int range the run stops instead of overflowing.
    Data::DataStageInfo info;
    SeedGrader::Options o;
    o.count = 1000;
    o.seed_init = 2147483600;
    SeedGrader grader(o, info);
    EXPECT_EQ(grader.Run(Stub(), nullptr), SeedGrader::Outcome::Incomplete);
    // Seeds 2147483600 to 2147483647, both ends included, are 48.
    EXPECT_EQ(grader.SeedsTried(), 48);
}

TEST(SeedGrader, ThreadsAcceptExactlyWhatOneThreadAccepts) {
    auto run = [](int threads) {
        Data::DataStageInfo info;
        SeedGrader::Options o;
        o.count = 50;
        o.threads = threads;
        SeedGrader grader(o, info);
        EXPECT_EQ(grader.Run(Stub(), nullptr), SeedGrader::Outcome::Complete);
        std::vector<int> seeds;
        // Wins stay below 1000, so one number holds both values: seed 3 with 10 wins is 3010.
        // Comparing the vectors checks the order of acceptance too.
        for (const auto& r : grader.Results()) seeds.push_back(r.m_seed * 1000 + r.m_success);
        return seeds;
    };
    EXPECT_EQ(run(4), run(1));
}

// Keeps the last write in memory instead of on disk. A write with fail set is still recorded; only
// the return value changes.
class MemoryFiles : public Base::TextFileWriter {
public:
    bool fail = false;
    std::string path;
    std::vector<std::string> lines;
    bool WriteLines(std::string_view p, const std::vector<std::string>& l) override {
        path = p;
        lines = l;
        return !fail;
    }
};

TEST(Simulator, SimLineAndFileName) {
    TestContext t;
    auto files = std::make_unique<MemoryFiles>();
    // Taken before the move, since the context owns the writer from then on.
    MemoryFiles* out = files.get();
    t.ctx->SetFiles(std::move(files));
    t.front().InitSim(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 3);
    auto& game = static_cast<GameSpider&>(t.game());
    GameSpider::ResultInfo r;
    r.m_seed = 12345;
    r.m_try = 100;
    game.Play(12345, r);
    // The literals are split because a hex escape would swallow a following digit. The ranks are
    // those of the last cards in the ten columns of the SpiderDeal golden for this seed.
    EXPECT_EQ(r.m_card, "\xE2\x99\xA6" "9 \xE2\x99\xA5" "2 \xE2\x99\xA3" "13 \xE2\x99\xA3" "7 \xE2\x99\xA6" "1 \xE2\x99\xA5"
                        "10 \xE2\x99\xA0" "9 \xE2\x99\xA6" "10 \xE2\x99\xA5" "13 \xE2\x99\xA5" "1 ");
    r.m_success = 40;
    r.m_fail = 60;
    r.m_move_count = 321;
    // m_card already ends in a space, so the try count follows it without a tab.
    EXPECT_EQ(r.Description(), "12345\t321\t" + r.m_card + "100\t40\t60");
    EXPECT_EQ(r.DescriptionWinRate(), "12345\t40\t60");

    EXPECT_TRUE(game.WriteSimFile({"a", "b"}));
    EXPECT_EQ(out->path, "SIM_3_2026년01월02일03시04분05초.txt");
    EXPECT_EQ(out->lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(game.WriteSimFile({"c"}, "out", 2));
    EXPECT_EQ(out->path, "out/SIM_3_2026년01월02일03시04분05초_shard2.txt");
    out->fail = true;
    EXPECT_FALSE(game.WriteSimFile({"c"}));
    // The two good writes and the failed one leave a single log line in all.
    EXPECT_EQ(t.log->lines.size(), 1u);
}

TEST(Simulator, PlainListWinCounts) {
    TestContext t;
    auto files = std::make_unique<MemoryFiles>();
    MemoryFiles* out = files.get();
    t.ctx->SetFiles(std::move(files));
    t.front().InitSim(GAME_KIND::SPIDER, GAME_MODE::SPIDER_ONE_EASY, 1);
    Data::DataStageInfo info;
    info.seed(1) = {5, 0, 6};
    std::vector<int> progress;
    EXPECT_TRUE(static_cast<GameSpider&>(t.game()).PlayDifficulty(2, info, [&](int n) { progress.push_back(n); }));
    // Progress counts the seeds played, so the 0 entry between 5 and 6 does not advance it.
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    ASSERT_EQ(out->lines.size(), 2u);
    EXPECT_EQ(out->lines[0].substr(0, 2), "5\t");
    EXPECT_EQ(t.log->lines.size(), 1u);  // the 0 entry
}

}  // namespace
}  // namespace PJ::Test
