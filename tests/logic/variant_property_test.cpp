// Random play over every variant other than Spider, checking the engine's invariants after each
// answer: conservation of cards, score accounting, refusal purity, undo as an exact inverse and
// identical answers after a save and resume.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "variant_fixture.h"

namespace PJ::Test {
namespace {

// One row drives both tests. The flags switch on the checks that hold only for some variants, and
// cards is the total that piles and thrown-away cards must add up to after every accepted request.
struct Variant {
    const char* name;
    GAME_KIND kind;
    GAME_MODE mode;
    int cards;         // in play after the deal
    bool undoable;     // steps can be taken back
    bool floor;        // the total never goes below 0
    bool counts_deal;  // a deal is a move
};

// The last two rows cannot undo, so PlayVariant skips its immediate undo check for them, yet the
// driver still sends them Undo requests, which must be refused purely or keep the invariants.
const Variant kVariants[] = {
    {"Klondike draw 3", GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_THREE_HARD, 52, true, false, true},
    {"Klondike draw 1", GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 52, true, false, true},
    {"FreeCell", GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL, 52, true, true, false},
    {"Spider2 four suits", GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD, 52, true, false, false},
    {"Spider2 one suit", GAME_KIND::SPIDER2, GAME_MODE::SPIDER_ONE_EASY, 52, true, false, false},
    {"Blitz", GAME_KIND::BLITZ, GAME_MODE::KLONDIKE_TWO_NORMAL, 104, false, false, false},
    {"Nines", GAME_KIND::NINES, GAME_MODE::NONE, 50, false, false, false},
};

// A multiset keeps repeated ids, so a card that sits in two piles raises the count instead of
// vanishing as it would in a set.
std::multiset<int> CardIds(const Logic::GameBase& game) {
    std::multiset<int> ids;
    for (const Logic::SlotList* g : Groups(game))
        for (const auto& pile : g->Slots())
            for (const auto& c : pile.Cards().Cards()) ids.insert(c.m_id);
    return ids;
}

// The ids follow the fixed group order, so a drawn index names the same pile whenever a seed is
// replayed.
std::vector<int> PileIds(const Logic::GameBase& game) {
    std::vector<int> ids;
    for (const Logic::SlotList* g : Groups(game))
        for (const auto& pile : g->Slots()) ids.push_back(pile.ID());
    return ids;
}

// Requests drawn at random: taps, the auto player, deals, undos and move requests naming the top
// cards of a pile (legal or not), with now and then a malformed one.
class Driver {
public:
    // The context is held by reference and must outlive the driver; requests are drawn from its
    // current position.
    Driver(TestContext& t, uint32_t seed) : t_(t), rng_(seed) {}

    enum class Kind { Touch, AI, Deal, Undo, Move };
    // Only a Move uses target and ids. For it touch is the source pile, for a Touch it is the
    // tapped one.
    struct Request {
        Kind kind;
        int target = 0;
        int touch = 0;
        std::vector<int> ids;
    };

    // One roll of 0 to 99 picks the kind: 35 in 100 are taps, 10 the auto player, 10 deals, 7
    // undos and the remaining 38 moves.
    Request Next() {
        const std::vector<int> piles = PileIds(t_.game());
        auto pile = [&] { return piles[Pick(static_cast<int>(piles.size()))]; };
        const int r = Pick(100);
        // Rolls 0 and 1 send the fixed id 99999 instead of a drawn pile.
        if (r < 35) return {Kind::Touch, 0, r < 2 ? 99999 : pile(), {}};
        if (r < 45) return {Kind::AI, 0, 0, {}};
        if (r < 55) return {Kind::Deal, 0, 0, {}};
        if (r < 62) return {Kind::Undo, 0, 0, {}};
        // Braced initializers run left to right, so the target is drawn before the source; both
        // may be the same pile.
        Request m{Kind::Move, pile(), pile(), {}};
        const Logic::SlotInfo* from = t_.game().FindSlot(m.touch);
        const auto& cards = from->Cards().Cards();
        // Asks for one to three cards but no more than the pile holds: a draw of 3 on a pile of 2
        // gives k = 2 and starts at index 0. An empty pile gives no ids.
        const int k = std::min<int>(1 + Pick(3), static_cast<int>(cards.size()));
        for (int i = static_cast<int>(cards.size()) - k; i < static_cast<int>(cards.size()); ++i)
            m.ids.push_back(cards[static_cast<size_t>(i)].m_id);
        // The draw comes before the empty test, so it is used up either way. Ids 7, 8 become 7, 8,
        // 7.
        if (Pick(20) == 0 && !m.ids.empty()) m.ids.push_back(m.ids.front());  // duplicate
        if (Pick(20) == 0) std::reverse(m.ids.begin(), m.ids.end());
        return m;
    }

    // Static and free of random draws, so one request can go to two contexts and have its answers
    // compared.
    static Json Send(TestContext& t, const Request& r) {
        switch (r.kind) {
            case Kind::Touch: return t.Touch(r.touch);
            case Kind::AI: return t.AI();
            case Kind::Deal: return t.Deal();
            case Kind::Undo: return t.Undo();
            case Kind::Move: return t.Move(r.target, r.touch, r.ids);
        }
        return Json();
    }

    // Both bounds are inclusive, giving 0 to n - 1; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    TestContext& t_;
    std::mt19937 rng_;
};

// Each step compares the game with a snapshot taken just before the request. A failed ASSERT
// leaves only this function, so the caller still runs the remaining seeds and variants.
void PlayVariant(const Variant& v, int seed, int steps) {
    SCOPED_TRACE(std::string(v.name) + " seed " + std::to_string(seed));
    TestContext t;
    t.random->Reseed(static_cast<uint64_t>(seed));
    ASSERT_TRUE(t.front().Init(v.kind, v.mode, 1, seed, 0));
    const std::multiset<int> ids = CardIds(t.game());
    ASSERT_EQ(static_cast<int>(ids.size()), v.cards);
    int deleted = 0;
    // The request stream gets a seed of its own, 23757 for seed 3, rather than the one given to
    // the game.
    Driver driver(t, static_cast<uint32_t>(seed) * 7919u);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Driver::Request request = driver.Next();
        const std::string before = t.ctx->Logic().ToInfo();
        const int score = t.game().ScoreTotal();
        const int moves = t.game().MoveTotal();
        const Json a = Driver::Send(t, request);
        ASSERT_TRUE(a.contains("ret"));
        const int ret = a["ret"].get<int>();
        // A refusal must leave the saved text identical. The continue also skips the undo and
        // resume checks.
        if (ret != 0) {
            ASSERT_EQ(t.ctx->Logic().ToInfo(), before) << a.dump();
            continue;
        }
        ASSERT_TRUE(a.contains("Command"));
        const int command = a["Command"].get<int>();
        // The reported gain must equal the real change of the total: going from 8 to 3 has to be
        // answered with -5.
        if (a.contains("ScoreGain")) {
            ASSERT_EQ(t.game().ScoreTotal() - score, a["ScoreGain"].get<int>()) << a.dump();
        }
        if (v.floor) {
            ASSERT_GE(t.game().ScoreTotal(), 0);
        }
        if (a.contains("DeleteCard")) deleted += static_cast<int>(a["DeleteCard"].size());
        // Conservation: the ids stay, only Nines throws cards away.
        const std::multiset<int> now = CardIds(t.game());
        // Thrown-away cards add up over the whole run, so a Nines game with 6 deleted must still
        // hold 44.
        ASSERT_EQ(static_cast<int>(now.size()) + deleted, v.cards);
        for (int id : now) ASSERT_EQ(ids.count(id), 1u);
        ASSERT_EQ(std::set<int>(now.begin(), now.end()).size(), now.size());

        // Command 1 is checked as a deal and 2 as a move of cards. Where a deal counts as a move,
        // its effect on the move count is not checked here.
        if (command == 1 || command == 2) {
            if (command == 1 && !v.counts_deal) {
                ASSERT_EQ(t.game().MoveTotal(), moves);
            }
            if (command == 2) {
                ASSERT_EQ(t.game().MoveTotal(), moves + 1);
            }
        }
        // Undo right away: the exact state comes back.
        if (v.undoable && (command == 1 || command == 2) && driver.Pick(3) == 0) {
            const int after_step = t.game().MoveTotal();
            const Json u = t.Undo();
            ASSERT_EQ(u["ret"], 0);
            ASSERT_EQ(t.game().ScoreTotal(), score);
            Json was = Json::parse(before);
            Json is = Json::parse(t.ctx->Logic().ToInfo());
            // The move count is not restored like the rest, so it is left out of the comparison
            // and checked separately below.
            was["Info"].erase("Move");
            is["Info"].erase("Move");
            ASSERT_EQ(is, was);
            // Spider2 takes the undone move off the count, while the other undoable variants count
            // the undo as one more move: from 7 the result is 6 or 8.
            const int expected = v.kind == GAME_KIND::SPIDER2 ? after_step - 1 : after_step + 1;
            ASSERT_EQ(t.game().MoveTotal(), expected);
        }
        // Save and resume: the same requests answer alike.
        if (driver.Pick(10) == 0) {
            const std::string text = t.ctx->Logic().ToInfo();
            TestContext other;
            ASSERT_TRUE(Resume(other, text));
            ASSERT_EQ(other.ctx->Logic().ToInfo(), text);
            for (int k = 0; k < 3; ++k) {
                Driver::Request next = driver.Next();
                // Taps and the auto player become undos here, so the two games are compared on
                // deals, undos and moves only.
                if (next.kind == Driver::Kind::Touch || next.kind == Driver::Kind::AI) next.kind = Driver::Kind::Undo;
                const Json mine = Driver::Send(t, next);
                const Json theirs = Driver::Send(other, next);
                ASSERT_EQ(mine, theirs) << "after resume";
                // These requests advance the main game too; without adding their deletions the
                // card total would come up short at the next step.
                if (mine.contains("DeleteCard")) deleted += static_cast<int>(mine["DeleteCard"].size());
            }
            ASSERT_EQ(other.ctx->Logic().ToInfo(), t.ctx->Logic().ToInfo());
        }
    }
}

TEST(VariantProperty, RandomPlayKeepsTheInvariants) {
    for (const Variant& v : kVariants) {
        for (int seed : {3, 12345}) PlayVariant(v, seed, 100);
    }
}

// Besides the ret member, this checks that a shuffle is refused without changing the game in every
// variant but Nines, whose shuffle may succeed.
TEST(VariantProperty, EveryAnswerOfAGamelessOrWrongRequestCarriesRet) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        TestContext t;
        ASSERT_TRUE(t.front().Init(v.kind, v.mode, 1, 99, 0));
        const std::string before = t.ctx->Logic().ToInfo();
        Json shuffle;
        t.front().RequestShuffle([&](const Json& j) { shuffle = j; });
        ASSERT_TRUE(shuffle.contains("ret"));
        EXPECT_EQ(shuffle["Command"], 5);
        if (v.kind != GAME_KIND::NINES) {
            EXPECT_EQ(shuffle["ret"], 1);
            EXPECT_EQ(t.ctx->Logic().ToInfo(), before);
        }
        // The list is built in full before the first check, so the five requests run one after
        // another on the same game. The first two may well succeed; only a nonzero ret also
        // demands a Command.
        for (const Json& a : {t.AI(), t.Deal(), t.Touch(-5), t.Move(-1, -2, {}), t.Move(0, 0, {-3, -3})}) {
            ASSERT_TRUE(a.contains("ret")) << a.dump();
            if (a["ret"] != 0) {
                ASSERT_TRUE(a.contains("Command")) << a.dump();
            }
        }
    }
}

}  // namespace
}  // namespace PJ::Test
