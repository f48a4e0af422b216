// Random legal play over many seeds, checking the engine's invariants after every answer.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <thread>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

// Independent of the engine: a legal move takes a same-suit descending face-up run from a
// column top onto an empty column or a card one rank higher.
struct OracleMove {
    // target is the SlotID of the column that receives the run and touch the one it leaves, the
    // argument order of Move, so PlaySeed can pass the fields straight on.
    int target, touch;
    // Runs from the deepest card of the run up to the column top.
    std::vector<int> ids;
};

// Walks each column down from its top card, the last array element, and stops at the first card
// that cannot join the run. Each start reached on the way gives one move per accepting column.
// With 5 and 4 of one suit on top, the 4 alone may go on another column's 5, and the pair on a 6.
std::vector<OracleMove> LegalMoves(const Json& state) {
    std::vector<OracleMove> out;
    const Json& play = state["SlotPlay"];
    for (const Json& from : play) {
        const Json& cards = from["Cards"];
        const int n = static_cast<int>(cards.size());
        for (int start = n - 1; start >= 0; --start) {
            const Json& c = cards[start]["Card"];
            if (!c["CardFront"].get<bool>()) break;
            if (start < n - 1) {
                // This card lies one nearer the column top, so for a 7 at start it has to be a 6
                // of the same suit. A break here also rules out deeper starts, because their runs
                // would contain the same gap.
                const Json& above = cards[start + 1]["Card"];
                if (above["CardKind"] != c["CardKind"] || c["CardNo"].get<int>() != above["CardNo"].get<int>() + 1) break;
            }
            std::vector<int> ids;
            for (int k = start; k < n; ++k) ids.push_back(cards[k]["Card"]["CardID"]);
            for (const Json& to : play) {
                if (to["SlotID"] == from["SlotID"]) continue;
                const Json& tc = to["Cards"];
                // Only the rank counts for the receiving card, not its suit. A king (13) would
                // need a 14, so it can go only to an empty column.
                if (!tc.empty() && tc.back()["Card"]["CardNo"].get<int>() != c["CardNo"].get<int>() + 1) continue;
                out.push_back({to["SlotID"], from["SlotID"], ids});
            }
        }
    }
    return out;
}

// Takes the state as JSON and needs no knowledge of the last request, so it can run after refused
// steps as well. ids has to be collected right after the deal.
void CheckStructure(const Json& state, GAME_MODE mode, const std::set<int>& ids) {
    std::map<std::pair<int, int>, int> counts;
    std::set<int> seen;
    for (const char* group : {"SlotPlay", "SlotDeck", "SlotTrash"}) {
        for (const Json& pile : state[group]) {
            for (const Json& e : pile["Cards"]) {
                // Counting by suit and rank finds a card whose face changed or that was lost or
                // doubled; the id set finds a card that was given a new id. Each check misses what
                // the other one catches.
                ++counts[{e["Card"]["CardKind"].get<int>(), e["Card"]["CardNo"].get<int>()}];
                seen.insert(e["Card"]["CardID"].get<int>());
            }
        }
    }
    std::map<std::pair<int, int>, int> expected;
    for (int set = 0; set < 2; ++set) {
        for (CARD_KIND k : Logic::GameSpider::SetKinds(mode)) {
            // Added up rather than set to one, so a suit that SetKinds names more than once is
            // expected that many times in each of the two sets.
            for (int no = 1; no <= 13; ++no) ++expected[{static_cast<int>(k), no}];
        }
    }
    ASSERT_EQ(counts, expected);
    ASSERT_EQ(seen, ids);
    for (const Json& pile : state["SlotTrash"]) {
        const Json& cards = pile["Cards"];
        // A finished run moves as a whole, so a foundation holds 13 cards or none.
        ASSERT_TRUE(cards.empty() || cards.size() == 13u);
        for (size_t i = 0; i < cards.size(); ++i) {
            // Index 0 is the ace and index 12 the king.
            ASSERT_EQ(cards[i]["Card"]["CardNo"], static_cast<int>(i) + 1);
            ASSERT_EQ(cards[i]["Card"]["CardKind"], cards[0]["Card"]["CardKind"]);
        }
    }
    bool empty_seen = false;
    for (const Json& pile : state["SlotDeck"]) {
        const Json& cards = pile["Cards"];
        ASSERT_TRUE(cards.empty() || cards.size() == 10u);
        if (cards.empty()) empty_seen = true;
        // Stock piles run out from the back: sizes 10, 10, 0, 0, 0 pass, while 10, 0, 10 fails at
        // the third pile.
        ASSERT_FALSE(!cards.empty() && empty_seen);
        for (const Json& e : cards) ASSERT_FALSE(e["Card"]["CardFront"].get<bool>());
    }
    int tableau = 0;
    for (const Json& pile : state["SlotPlay"]) {
        const Json& cards = pile["Cards"];
        tableau += static_cast<int>(cards.size());
        if (cards.empty()) continue;
        // A step that uncovers a face-down card has to turn it before it answers.
        ASSERT_TRUE(cards.back()["Card"]["CardFront"].get<bool>());
        bool up = false;
        for (const Json& e : cards) {
            if (e["Card"]["CardFront"].get<bool>()) up = true;
            ASSERT_FALSE(up && !e["Card"]["CardFront"].get<bool>());  // face-down cards form a bottom prefix
        }
    }
    if (tableau == 0) {
        for (const Json& pile : state["SlotTrash"]) ASSERT_EQ(pile["Cards"].size(), 13u);
    }
}

// Plays one seed with oracle moves, deals, auto-player steps, undo bursts and save/resume.
void PlaySeed(int seed, GAME_MODE mode, int steps) {
    TestContext t;
    t.random->Reseed(static_cast<uint64_t>(seed));
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, mode, 0, seed, 0));
    // The actions are drawn from a generator of their own, so picking them does not use up the
    // engine's draws, and the same seed and mode repeat the same choices.
    std::mt19937 rng(static_cast<uint32_t>(seed) * 7919u + static_cast<uint32_t>(mode));
    std::set<int> ids;
    Json state = t.GameState();
    for (const Json& pile : state["SlotPlay"]) for (const Json& e : pile["Cards"]) ids.insert(e["Card"]["CardID"].get<int>());
    for (const Json& pile : state["SlotDeck"]) for (const Json& e : pile["Cards"]) ids.insert(e["Card"]["CardID"].get<int>());
    const std::string dealt = t.GameSnapshot();
    std::vector<std::string> snapshots;  // before each stored step
    // Score before each stored step, pushed and popped together with snapshots; both mirror the
    // engine's undo history.
    std::vector<int> scores;
    // Counts accepted undos as well as steps, because MoveCount rises on both.
    int moves = 0;
    int score = 500;
    for (int step = 0; step < steps; ++step) {
        // Out of 100 rolls, 12 are undos, 5 deals, 10 auto-player steps, 3 save and resume, and 70
        // oracle moves. With no history, a roll of 5 fails the first test and becomes a deal.
        const int roll = static_cast<int>(rng() % 100);
        const std::string before = t.GameSnapshot();
        // Last() gives a null pointer when there is no history, so empty text stands for that
        // case.
        const std::string before_last = t.front().Last() ? *t.front().Last() : "";
        const int before_size = t.front().UndoCount();
        Json answer;
        if (roll < 12 && !snapshots.empty()) {
            answer = t.Undo();
            ASSERT_EQ(answer["ret"], 0);
            EXPECT_EQ(t.GameSnapshot(), snapshots.back());
            EXPECT_EQ(answer["Score"], scores.back());
            snapshots.pop_back();
            scores.pop_back();
        } else if (roll < 17) {
            answer = t.Deal();
        } else if (roll < 27) {
            answer = t.AI();
        } else if (roll < 30) {
            // Save and resume into a fresh context, which must answer alike.
            TestContext other;
            const std::string before_text = t.front().ToInfo();
            ASSERT_TRUE(other.front().Init(before_text));
            ASSERT_EQ(other.front().ToInfo(), before_text);
            const auto legal = LegalMoves(state);
            if (!legal.empty()) {
                const OracleMove& m = legal[rng() % legal.size()];
                EXPECT_EQ(other.Move(m.target, m.touch, m.ids), t.Move(m.target, m.touch, m.ids));
                // The undo is needed in t too: it puts cards, score and history back, so state,
                // snapshots and scores stay valid although this branch skips the bookkeeping
                // below.
                EXPECT_EQ(other.Undo(), t.Undo());
                moves += 2;
            }
            continue;
        } else {
            const auto legal = LegalMoves(state);
            if (legal.empty()) {
                answer = t.Deal();
            } else {
                const OracleMove& m = legal[rng() % legal.size()];
                answer = t.Move(m.target, m.touch, m.ids);
                // A refusal here means that engine and oracle disagree. The opposite case, a move
                // the oracle would forbid, is not tried.
                EXPECT_EQ(answer["ret"], 0);
            }
        }
        ASSERT_TRUE(answer.contains("ret"));
        if (answer["ret"] == 0) {
            ++moves;
            const int now = answer["Score"];
            // The reported gain has to match the real change for undos too, where it has the
            // opposite sign of the step taken back.
            EXPECT_EQ(now - score, answer["ScoreGain"].get<int>());
            EXPECT_GE(now, 0);
            score = now;
            EXPECT_EQ(answer["MoveCount"], moves);
            // Command 4 marks an undo, which is not stored itself. Other accepted answers add a
            // history entry and report the history size from before it was added, hence the
            // comparison ahead of the push.
            if (answer["Command"] != 4) {
                EXPECT_EQ(answer["UndoCount"], static_cast<int>(snapshots.size()));
                snapshots.push_back(before);
                // score already holds the new value, so the gain is taken off again: 499 - (-1) =
                // 500.
                scores.push_back(score - answer["ScoreGain"].get<int>());
                const bool success = answer["GameClear"].contains("Success");
                state = t.GameState();
                int tableau = 0;
                for (const Json& pile : state["SlotPlay"]) tableau += static_cast<int>(pile["Cards"].size());
                // The win must be reported in the very step that empties the columns, and in no
                // earlier one.
                EXPECT_EQ(success, tableau == 0);
            }
        } else {
            // A refused deal or auto-player step may not leave a trace in the cards, the history
            // size or the last entry.
            EXPECT_EQ(t.GameSnapshot(), before);
            EXPECT_EQ(t.front().UndoCount(), before_size);
            EXPECT_EQ(t.front().Last() ? *t.front().Last() : "", before_last);
        }
        EXPECT_EQ(t.front().UndoCount(), static_cast<int>(snapshots.size()));
        state = t.GameState();
        CheckStructure(state, mode, ids);
        // An ASSERT leaves only the function it stands in, so the loop has to ask whether
        // CheckStructure failed.
        if (::testing::Test::HasFatalFailure()) return;
    }
    while (t.front().UndoCount() > 0) ASSERT_EQ(t.Undo()["ret"], 0);
    // One undo beyond the history is refused with ret alone, without Command or UndoCount.
    EXPECT_EQ(t.Undo(), (Json{{"ret", 1}}));
    EXPECT_EQ(t.GameSnapshot(), dealt);
    EXPECT_EQ(t.Layout()["Score"], 500);
}

class RandomLegalPlay : public ::testing::TestWithParam<GAME_MODE> {};

TEST_P(RandomLegalPlay, KeepsInvariants) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds 7717, 15434, 23151 and 30868, with 80 actions each.
        PlaySeed(seed * 7717, GetParam(), 80);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Property, RandomLegalPlay,
                         ::testing::Values(GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL,
                                           GAME_MODE::SPIDER_FOUR_HARD));

// One context per mode plays 30 seeds in a row, so cards left over from one game would upset the
// count of the next. A game that never ended would hang the test.
TEST(Property, AutoPlayedGamesEndAndConserveCards) {
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        TestContext t;
        t.front().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode));
        auto& game = static_cast<Logic::GameSpider&>(t.game());
        for (int seed = 100; seed < 130; ++seed) {
            Logic::GameSpider::ResultInfo r;
            game.Play(seed, r);
            // Play() without arguments gives the columns, unlike Play(seed, r), which runs a game.
            // The sum is 8 suits of 13 cards.
            EXPECT_EQ(game.Play().CardCount() + game.Stock().CardCount() + game.Trash().CardCount(), 104);
        }
    }
}

// The same seed deals the same grid in any context, also on several threads at once.
TEST(Property, DealsAreDeterministicAcrossThreads) {
    // Builds a context of its own on each call, then joins the saved text of the deal with the
    // card text of a simulated game.
    auto grid = [](int seed) {
        TestContext t;
        t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, seed, 0);
        Logic::GameSpider::ResultInfo r;
        auto& game = static_cast<Logic::GameSpider&>(t.game());
        // Has to be read before Play runs, so that it shows the deal made by Init.
        std::string out = t.front().ToInfo();
        game.Play(seed, r);
        return out + r.m_card;
    };
    std::vector<std::string> expected;
    for (int s = 1; s <= 8; ++s) expected.push_back(grid(s));
    std::vector<std::string> got(8);
    std::vector<std::thread> threads;
    // i is captured by value because the loop goes on changing it while threads start. Each thread
    // writes its own element, so got needs no lock; element i belongs to seed i + 1.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { got[static_cast<size_t>(i)] = grid(i + 1); });
    for (auto& th : threads) th.join();
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace PJ::Test
