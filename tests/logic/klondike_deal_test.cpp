/*
 * Checks how Klondike deals, how it picks a seed when none is given, and how seeds are graded by
 * playing them many times. The deal tests compare a known layout card by card and queue random
 * picks to make the choice of seed predictable. The grading tests replace the real player with
 * StubTries, whose wins per seed are fixed, so that bands, capacities and stopping rules can be
 * checked exactly. Reports go to in-memory files under a fixed clock, which makes their names and
 * lines predictable as well.
 */
#include <gtest/gtest.h>

#include <climits>

#include "logic/game_klonedike.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameKlonedike;

// Unchecked cast: the context must hold a game of kind KLONDIKE, whether from Init or InitSim.
GameKlonedike& Klondike(TestContext& t) { return static_cast<GameKlonedike&>(t.game()); }

// Bottom card first, so the last card of each string is the face-up one. Column i holds i + 1
// cards, 28 in total, and the stock below holds the other 24.
const char* const kTableau12345[] = {
    "S4", "S7 SJ", "D2 H8 SQ", "D7 HK SK S2", "DA HJ CK S9 S8", "C8 H9 CJ DQ D9 CT", "HT D4 C7 HQ H2 D3 H6",
};
// The last card is the top of the stock: D6 would be drawn first.
const char* const kStock12345 = "DJ C2 S5 D5 S6 C9 H4 SA C4 DK C6 HA H7 C3 ST H3 H5 S3 C5 CA CQ DT D8 D6";

TEST(KlondikeDeal, GoldenOfSeed12345) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 12345, 0));
    const auto& game = t.game();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CardsText(game.Play()[i]), kTableau12345[i]) << "column " << i;
        EXPECT_EQ(game.Play()[i].ID(), i + 1);
        // Column i has i + 1 cards, so k == i picks out its last card as the one lying face up.
        for (int k = 0; k < game.Play()[i].Count(); ++k)
            EXPECT_EQ(game.Play()[i].Cards().Cards()[static_cast<size_t>(k)].m_isCardFront, k == i) << i << "/" << k;
    }
    EXPECT_EQ(CardsText(game.Stock()[0]), kStock12345);
    EXPECT_EQ(game.Stock()[0].ID(), 8);
    EXPECT_EQ(game.Free()[0].ID(), 9);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.Trash()[i].ID(), 10 + i);
    EXPECT_EQ(game.Play()[0].Cards().Cards()[0].m_id, 17);  // S4
    EXPECT_TRUE(game.Stock()[0].OpenCount() == 0);
    EXPECT_EQ(game.InitSeed(), 12345);

    const Json layout = t.Layout();
    for (const char* key : {"SlotPlay", "SlotDeck", "SlotFree", "SlotTrash"}) EXPECT_TRUE(layout.contains(key)) << key;
    EXPECT_EQ(layout["ret"], 0);
    EXPECT_EQ(layout["Command"], 0);
    EXPECT_EQ(layout["MoveCount"], 0);
    EXPECT_EQ(layout["Score"], 0);
    EXPECT_EQ(layout["Seed"], 12345);
    EXPECT_TRUE(layout["PlayKey"].is_string());
}

TEST(KlondikeDeal, SameSeedSameGridAndNegativeSeedsDealAlike) {
    TestContext a, b, c;
    ASSERT_TRUE(a.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 777, 0));
    ASSERT_TRUE(b.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 777, 0));
    // The sign of the seed makes no difference to the cards. The comparison with this context
    // covers the piles, not the whole snapshot.
    ASSERT_TRUE(c.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, -777, 0));
    EXPECT_EQ(a.Snapshot(), b.Snapshot());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CardsText(a.game().Play()[i]), CardsText(c.game().Play()[i]));
    EXPECT_EQ(CardsText(a.game().Stock()[0]), CardsText(c.game().Stock()[0]));
}

Data::DataStageList StageWithKeySeeds() {
    Data::DataStageList list;
    Data::DataStageInfo stage;
    stage.m_stage = 1;
    // Each pair is a seed and its wins. The hundreds digit of a seed matches its list number, so a
    // result such as 302 shows which list it came from.
    stage.key_seed(1) = {{101, 95}, {102, 91}};
    stage.key_seed(2) = {{201, 50}, {202, 40}};
    stage.key_seed(3) = {{301, 5}, {302, 7}};
    list.m_listStageInfo.push_back(stage);
    return list;
}

TEST(KlondikeDeal, SeedZeroPicksFromTheGradedListOfTheDifficulty) {
    struct Row {
        int difficulty;
        int pick;
        int seed;
    };
    // The difficulty chooses the list and the pick is an index into it: difficulty 3 with pick 1
    // gives 302. Values outside 1 to 3 use list 1, so 0 gives 101 and 7 gives 102.
    for (const Row& row : {Row{3, 1, 302}, Row{2, 0, 201}, Row{1, 1, 102}, Row{0, 0, 101}, Row{7, 1, 102}}) {
        TestContext t;
        t.stages->data = StageWithKeySeeds();
        t.random->queue = {row.pick};
        ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 0, row.difficulty));
        EXPECT_EQ(t.game().InitSeed(), row.seed) << "difficulty " << row.difficulty;
    }
}

TEST(KlondikeDeal, SeedZeroWithoutStageDataTakesAnUnseededSeed) {
    TestContext t;
    // With no list to index, the random number itself becomes the seed.
    t.random->queue = {4242};
    ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 0, 1));
    EXPECT_EQ(t.game().InitSeed(), 4242);

    TestContext other;  // a stage number the data does not hold
    other.stages->data = StageWithKeySeeds();
    other.random->queue = {99};
    ASSERT_TRUE(other.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 5, 0, 1));
    EXPECT_EQ(other.game().InitSeed(), 99);
}

TEST(KlondikeDeal, NewDealResetsMovesAndScoreButResumeKeepsThem) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 12345, 0));
    ASSERT_EQ(t.Deal()["ret"], 0);
    ASSERT_EQ(t.game().MoveTotal(), 1);
    // The same seed again still counts as a new deal: moves and score return to 0 and the undo
    // history is cleared.
    t.front().ReInit(12345);
    EXPECT_EQ(t.game().MoveTotal(), 0);
    EXPECT_EQ(t.game().ScoreTotal(), 0);
    EXPECT_EQ(t.front().UndoCount(), 0);

    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    // A negative score must survive loading, since Klondike does not stop at 0.
    pos.Pile("SlotPlay", 0, {"KS*"}).Rest("SlotDeck", 0).Score(-42).Move(7);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json layout = t.Layout();
    EXPECT_EQ(layout["MoveCount"], 7);
    EXPECT_EQ(layout["Score"], -42);
}

// ---- Seed grading -------------------------------------------------------------------------------

// A try that wins the first `wins[seed]` of its tries.
struct StubTries {
    // Fixed by the test; a seed that is not listed reads as 0 and loses every try.
    std::map<int, int> wins;
    std::map<int, int> tries;
    std::vector<int> seeds;
    GameKlonedike::TryFn Fn() {
        // The lambda keeps a pointer to this object, so the stub has to outlive the run that uses
        // it.
        return [this](int seed, GameKlonedike::ResultInfo& r) {
            seeds.push_back(seed);
            r.m_move_count = 100 + seed % 1000;
            // Counts the try while comparing: with 70 wins, tries 0 to 69 succeed and the
            // remaining 30 of a hundred fail.
            return tries[seed]++ < wins[seed];
        };
    }
};

struct GradingFixture : ::testing::Test {
    TestContext t;
    // Does not own the object. The context does, and the pointer is taken before the move, which
    // would leave f empty.
    MemoryFiles* files = nullptr;
    Data::DataStageInfo info;
    void SetUp() override {
        auto f = std::make_unique<MemoryFiles>();
        files = f.get();
        t.ctx->SetFiles(std::move(f));
        // The report's file name contains this time, so it has to be fixed before a run starts.
        t.clock->local = "20260102030405";
        ASSERT_TRUE(t.front().InitSim(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1));
    }
    GameKlonedike& game() { return Klondike(t); }
};

TEST_F(GradingFixture, FilesSeedsByWinBandsAndStopsOnTheSeedBudget) {
    StubTries stub;
    // The values sit on the edges of the bands: 70 and up goes to list 1, 20 to 69 to list 2, 1 to
    // 19 to list 3, and a seed without a win is not recorded.
    stub.wins = {{1, 70}, {2, 69}, {3, 20}, {4, 19}, {5, 0}};
    std::vector<int> progress;
    const bool complete = game().Play(10, 0, 1, info, [&](int n) { progress.push_back(n); }, {5, 0.0}, stub.Fn());
    // The run wanted ten records, but the budget of five seeds ended it with four.
    EXPECT_FALSE(complete);
    EXPECT_EQ(info.key_seed(1), (std::vector<Data::SeedInfo>{{1, 70}}));
    EXPECT_EQ(info.key_seed(2), (std::vector<Data::SeedInfo>{{2, 69}, {3, 20}}));
    EXPECT_EQ(info.key_seed(3), (std::vector<Data::SeedInfo>{{4, 19}}));
    // Progress is the number of records plus one. Seed 5 adds no record, so 5 is reported twice.
    EXPECT_EQ(progress, (std::vector<int>{2, 3, 4, 5, 5}));
    // Five seeds at 100 tries each.
    EXPECT_EQ(stub.seeds.size(), 500u);
    ASSERT_EQ(files->files.size(), 1u);
    const auto& [name, lines] = *files->files.begin();
    EXPECT_EQ(name, "SIM_KLONDIKE_KLONDIKE_ONE_EASY_1_20260102030405.txt");
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 6), "1\t101\t");
    EXPECT_TRUE(game().Results().empty());
}

TEST_F(GradingFixture, CapacitiesOfTenAreFourThreeFour) {
    StubTries stub;
    // Ten seeds per band, more than a list can take. The first list stops at 4 and the second at
    // 3, and the surplus seeds are dropped; three from the last band then bring the total to 10.
    for (int s = 1; s <= 30; ++s) stub.wins[s] = s <= 10 ? 100 : s <= 20 ? 50 : 5;
    EXPECT_TRUE(game().Play(10, 0, 1, info, nullptr, {}, stub.Fn()));
    EXPECT_EQ(info.key_seed(1).size(), 4u);
    EXPECT_EQ(info.key_seed(2).size(), 3u);
    EXPECT_EQ(info.key_seed(3).size(), 3u);  // the run ends at ten records
    // One line per record, so seeds turned away by a full list leave no line.
    EXPECT_EQ(files->files.begin()->second.size(), 10u);
}

TEST_F(GradingFixture, SeedZeroIsSkippedAndTheSeedRangeEndsTheRun) {
    StubTries stub;
    stub.wins = {{-1, 100}, {1, 100}};
    // Starts at -1, so the count upwards has to step over 0, the value that asks for a random seed
    // elsewhere.
    game().Play(3, 0, -1, info, nullptr, {3, 0.0}, stub.Fn());
    for (int s : stub.seeds) EXPECT_NE(s, 0);

    StubTries top;
    Data::DataStageInfo other;
    // Adding 1 to INT_MAX would overflow, so the run has to end after this seed, short of its
    // three records.
    EXPECT_FALSE(game().Play(3, 0, INT_MAX, other, nullptr, {}, top.Fn()));
    EXPECT_EQ(top.tries.size(), 1u);  // INT_MAX itself, then no further seed
}

TEST_F(GradingFixture, ReportLineOfSeedSeven) {
    GameKlonedike::ResultInfo r;
    // Fills in the part of the line that depends on the deal. The counters are then overwritten,
    // so the expected text does not hinge on how the game went.
    game().Play(7, r);
    r.m_seed = 7;
    r.m_move_count = 120;
    r.m_try = 100;
    r.m_success = 55;
    r.m_fail = 45;
    // The literal is cut after each suit symbol because a digit straight after \xA3 would be read
    // as part of the hex escape.
    EXPECT_EQ(r.Description(),
              "7\t120\t\xE2\x99\xA3"
              "9 \xE2\x99\xA5"
              "11 \xE2\x99\xA5"
              "7 \xE2\x99\xA3"
              "6 \xE2\x99\xA3"
              "7 \xE2\x99\xA3"
              "10 \xE2\x99\xA5"
              "6 \t100\t55\t45");
    EXPECT_EQ(r.DescriptionWinRate(), "7\t55\t45");
}

TEST_F(GradingFixture, RealTriesEndAndCountMovesOfOneGame) {
    int wins = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        GameKlonedike::ResultInfo r;
        // One game object plays the twelve seeds in turn, so a move count carried over from an
        // earlier seed could push a win past the limit. Losing is allowed, and the number of wins
        // is not checked.
        if (game().Play(seed, r)) {
            ++wins;
            EXPECT_GT(r.m_move_count, 0);
            EXPECT_LE(r.m_move_count, GameKlonedike::SIM_MAX_STEPS);  // a new deal starts from 0 moves
        }
    }
    SUCCEED() << wins << " wins";
}

TEST_F(GradingFixture, AFailedReportIsLoggedAndTheRunReportsFailure) {
    files->fail = true;
    StubTries stub;
    stub.wins = {{1, 100}};
    // Seed 1 alone would complete the single record asked for, so the false result comes from the
    // failed write.
    EXPECT_FALSE(game().Play(1, 0, 1, info, nullptr, {}, stub.Fn()));
    EXPECT_FALSE(t.log->lines.empty());
}

}  // namespace
}  // namespace PJ::Test
