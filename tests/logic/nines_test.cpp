/*
 * Checks the Nines game from dealing to clearing by sending requests through a test context and
 * comparing the JSON answers with the piles. Games start either from a fixed seed or from a
 * hand-built position that is resumed as text. In play, a touched column top goes onto the single
 * chain pile in SlotFree; a card that doesn't adjoin closes that chain, which is then scored into
 * SlotTrash or thrown away, and starts the next one. Expected ids, sizes and scores are tied to
 * those seeds and positions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "logic/game_nines.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Card = Data::DataCard;
using Logic::GameNines;

// Takes the last two characters, the top card written suit first, as in "H9". The pile must hold a
// card: with a shorter text the subtraction wraps and substr throws.
std::string Top(const Logic::SlotInfo& pile) {
    const std::string text = CardsText(pile);
    return text.substr(text.size() - 2);
}

TEST(NinesDeal, GoldenOfSeed12345RedealsOnce) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::NINES, GAME_MODE::NONE, 1, 12345, 0));
    const auto& g = t.game();
    // The game was asked for seed 12345 but reports the next one, which shows that the first deal
    // was replaced.
    EXPECT_EQ(g.InitSeed(), 12346);
    // The sizes add up to 50, two short of a full pack.
    const int sizes[] = {5, 5, 8, 3, 4, 3, 8, 8, 6};
    const char* tops[] = {"H9", "DK", "D2", "DA", "SJ", "S8", "HQ", "DQ", "D9"};
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.Play()[i].ID(), 65 + i);
        EXPECT_EQ(g.Play()[i].Count(), sizes[i]) << i;
        EXPECT_EQ(Top(g.Play()[i]), tops[i]) << i;
        EXPECT_EQ(g.Play()[i].OpenCount(), 1) << i;
        for (const Card& c : g.Play()[i].Cards().Cards()) ++seen[{static_cast<int>(c.m_card_kind), c.m_card_no}];
    }
    // Fifty different keys for fifty cards rule out duplicates. The two checks below name the pair
    // left out, the clover 12 and the heart 6.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen.count({static_cast<int>(CARD_KIND::CLOVER), 12}), 0u);
    EXPECT_EQ(seen.count({static_cast<int>(CARD_KIND::HEART), 6}), 0u);
    EXPECT_TRUE(static_cast<const GameNines&>(g).CheckCreate());
    EXPECT_EQ(g.Stock()[0].Count(), 0);
    const Json layout = t.Layout();
    EXPECT_EQ(layout["Seed"], 12346);
    EXPECT_FALSE(layout.contains("SlotDeck"));
    for (const char* key : {"SlotPlay", "SlotFree", "SlotTrash"}) EXPECT_TRUE(layout.contains(key)) << key;
}

TEST(NinesDeal, RedealSeedWrapsAndNeverTakesTheTimeSeed) {
    EXPECT_EQ(GameNines::NextSeed(12345), 12346);
    // The step past the largest int must wrap to the smallest without signed overflow. From -1,
    // plain adding would give 0, so the expected result skips to 1.
    EXPECT_EQ(GameNines::NextSeed(INT_MAX), INT_MIN);
    EXPECT_EQ(GameNines::NextSeed(-1), 1);
}

// Neighbouring numbers chain in both directions, and 13 and 1 adjoin either way round. The row 12
// to 1 shows that the wrap belongs to the king alone, and 5 on 5 that equal numbers don't chain.
TEST(NinesRules, ChainTakesOneApartAndKingAceAdjoin) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::NINES, GAME_MODE::NONE, 1, 5, 0));
    const auto& g = t.game();
    struct Row {
        int last;  // 0 for an empty chain
        int card;
        bool ok;
    };
    for (const Row& r : {Row{0, 9, true}, Row{13, 1, true}, Row{1, 13, true}, Row{5, 6, true}, Row{5, 4, true}, Row{5, 7, false},
                         Row{5, 5, false}, Row{12, 1, false}}) {
        const Card last(CARD_KIND::SPADE, r.last, 1);
        const Card card(CARD_KIND::DIAMOND, r.card, 2);
        // A null last card stands for the empty chain, which takes any card tried here. The Card
        // built with number 0 in that row is never passed on.
        EXPECT_EQ(g.CheckRuleAdd(r.last == 0 ? nullptr : &last, &card), r.ok) << r.last << " <- " << r.card;
    }
    EXPECT_FALSE(g.CheckRuleAdd(nullptr, nullptr));
}

// Nine cards in six columns, with columns 6 to 8 left empty. The tops 5, 6, 7 form a chain in
// order, the 2 breaks it, and the king covers a 9 that must turn up once it leaves.
struct NinesPosition {
    TestContext t;
    VariantPosition pos{GAME_KIND::NINES, GAME_MODE::NONE};
    explicit NinesPosition(int score = 0) {
        pos.Pile("SlotPlay", 0, {"5S*"}).Pile("SlotPlay", 1, {"6H*"}).Pile("SlotPlay", 2, {"7D*"});
        pos.Pile("SlotPlay", 3, {"2C*"}).Pile("SlotPlay", 4, {"9S", "KS*"}).Pile("SlotPlay", 5, {"3D", "4H", "QC*"});
        pos.Score(score);
        // A constructor can't use gtest's ASSERT macros, which return from the function, so a
        // refused position is reported here but the test runs on.
        EXPECT_TRUE(Resume(t, pos.Text()));
    }
    int Col(int i) const { return pos.SlotId("SlotPlay", i); }
    int Chain() const { return pos.SlotId("SlotFree", 0); }
};

TEST(NinesTouch, ClosingAChainOfThreeScoresNinety) {
    NinesPosition p;
    // Touching 5, 6 and 7 only lengthens the chain. Points come when it closes, so each answer
    // shows no gain and no MadeCard.
    for (int c = 0; c < 3; ++c) {
        const Json a = p.t.Touch(p.Col(c));
        ASSERT_EQ(a["ret"], 0) << c;
        EXPECT_EQ(a["ScoreGain"], 0);
        EXPECT_FALSE(a.contains("MadeCard"));
    }
    // The 2 doesn't adjoin the 7, so the three cards go to the foundation for 90 points and the 2
    // begins a new chain. The closing touch counts as one move like the others, giving four.
    const Json two = p.t.Touch(p.Col(3));
    ASSERT_EQ(two["ret"], 0);
    EXPECT_EQ(two["Command"], 2);
    EXPECT_EQ(two["ScoreGain"], 90);
    EXPECT_EQ(two["Score"], 90);
    EXPECT_EQ(two["MoveCount"], 4);
    ASSERT_EQ(two["MadeCard"].size(), 1u);
    EXPECT_EQ(two["MadeCard"][0]["PlaySlotID"], p.Chain());
    EXPECT_EQ(two["MadeCard"][0]["TrashSlotID"], p.pos.SlotId("SlotTrash", 0));
    EXPECT_EQ(two["MadeCard"][0]["TrashCard"][0]["CardNo"], 7);  // the last added first
    EXPECT_EQ(two["MadeCard"][0]["TrashCard"][2]["Order"], 2);
    EXPECT_EQ(CardsText(p.t.game().Free()[0]), "C2");
    EXPECT_EQ(p.t.game().Trash()[0].Count(), 3);
    EXPECT_EQ(two["GameClear"], Json::object());

    const Json king = p.t.Touch(p.Col(4));  // KS does not follow the 2: a chain of one is thrown away
    ASSERT_EQ(king["ret"], 0);
    EXPECT_EQ(king["ScoreGain"], 0);
    ASSERT_EQ(king["DeleteCard"].size(), 1u);
    EXPECT_EQ(king["DeleteCard"][0]["CardNo"], 2);
    EXPECT_EQ(king["DeleteCard"][0]["SlotID"], p.Chain());
    // Taking the king off uncovers the 9S, the one card to turn up.
    EXPECT_EQ(king["OpenCard"].size(), 1u);
    EXPECT_EQ(CardsText(p.t.game().Free()[0]), "SK");
    EXPECT_EQ(CardsInPlay(p.t.game()), 8);  // nine listed, one thrown away
}

TEST(NinesTouch, RefusalsChangeNothing) {
    NinesPosition p;
    // Leaves the 5S on the chain and column 0 empty, which the refusals below rely on.
    ASSERT_EQ(p.t.Touch(p.Col(0))["ret"], 0);
    const std::string before = p.t.ctx->Logic().ToInfo();
    // The chain pile itself answers with code 2, while the other bad touches get 1.
    const Json chain = p.t.Touch(p.Chain());
    EXPECT_EQ(chain["ret"], 2);
    EXPECT_EQ(chain["Command"], 3);
    // In order: the foundation, the stock, the column just emptied, a column that never held a
    // card, and an id no pile has.
    for (int touch : {p.pos.SlotId("SlotTrash", 0), p.pos.SlotId("SlotDeck", 0), p.Col(0), p.Col(8), 9999}) {
        const Json a = p.t.Touch(touch);
        EXPECT_EQ(a["ret"], 1) << touch;
        EXPECT_EQ(a["Command"], 3) << touch;
    }
    struct Row {
        const char* name;
        int target;
        int touch;
        std::vector<int> ids;
    };
    // The first row shows how a move differs from a touch: 7 on 5 is refused here, whereas
    // touching a card that doesn't adjoin closes the chain. The other rows each break one rule
    // about source, target or number of cards.
    const Row rows[] = {
        {"does not chain", p.Chain(), p.Col(2), {p.pos.CardId("SlotPlay", 2, 0)}},
        {"onto a column", p.Col(0), p.Col(1), {p.pos.CardId("SlotPlay", 1, 0)}},
        {"from the chain", p.pos.SlotId("SlotTrash", 0), p.Chain(), {p.pos.CardId("SlotPlay", 0, 0)}},
        {"two cards", p.Chain(), p.Col(5), {p.pos.CardId("SlotPlay", 5, 1), p.pos.CardId("SlotPlay", 5, 2)}},
    };
    for (const Row& r : rows) {
        const Json a = p.t.Move(r.target, r.touch, r.ids);
        EXPECT_EQ(a["ret"], 1) << r.name;
        EXPECT_EQ(a["Command"], 2) << r.name;
    }
    // Compares the raw text with the move count left in, so a refused request that still counted
    // as a move would fail here.
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
    // A plain move onto the chain is a step of its own, worth nothing.
    const Json six = p.t.Move(p.Chain(), p.Col(1), {p.pos.CardId("SlotPlay", 1, 0)});
    EXPECT_EQ(six["ret"], 0);
    EXPECT_EQ(six["ScoreGain"], 0);
}

TEST(NinesUndo, RefusedAndTheStepStays) {
    NinesPosition p;
    ASSERT_EQ(p.t.Touch(p.Col(0))["ret"], 0);
    const std::string before = p.t.ctx->Logic().ToInfo();
    const Json undo = p.t.Undo();
    EXPECT_EQ(undo["ret"], 1);
    EXPECT_EQ(undo["Command"], 4);
    // The step is recorded in the history even though it can't be taken back, so the count stays
    // at 1.
    EXPECT_EQ(p.t.front().UndoCount(), 1);
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
}

TEST(NinesShuffle, RedealsTheColumnsOnly) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::NINES, GAME_MODE::NONE, 1, 12345, 0));
    // Plays one touch per column so that there is a chain and a history for the shuffle to keep or
    // clear. Single answers don't matter, as the assertion below only needs one recorded step.
    for (int c = 0; c < 9; ++c) t.Touch(t.game().Play()[c].ID());
    const Json before = t.GameState();
    const int moves = t.game().MoveTotal(), score = t.game().ScoreTotal();
    ASSERT_GT(t.front().UndoCount(), 0);
    // Counts card ids across the columns regardless of pile and order. Equal maps before and after
    // mean the shuffle neither lost, added nor swapped a card.
    auto multiset = [](const Json& state) {
        std::map<int, int> ids;
        for (const Json& pile : state["SlotPlay"])
            for (const Json& e : pile["Cards"]) ++ids[e["Card"]["CardID"].get<int>()];
        return ids;
    };
    Json answer;
    t.front().RequestShuffle([&](const Json& j) { answer = j; });
    ASSERT_EQ(answer["ret"], 0);
    EXPECT_EQ(answer["Command"], 5);
    EXPECT_EQ(answer["UndoCount"], 0);
    EXPECT_TRUE(answer.contains("SlotPlay"));
    const Json after = t.GameState();
    EXPECT_EQ(multiset(after), multiset(before));
    EXPECT_EQ(after["SlotFree"], before["SlotFree"]);
    EXPECT_EQ(after["SlotTrash"], before["SlotTrash"]);
    // A shuffled column may hold up to eight cards or none. One that has cards shows exactly one
    // face up.
    for (const auto& column : t.game().Play().Slots()) {
        EXPECT_LE(column.Count(), 8);
        if (!column.Empty()) {
            EXPECT_EQ(column.OpenCount(), 1);
        }
    }
    // The history is dropped because its steps describe the old columns, while moves and score
    // carry over unchanged.
    EXPECT_EQ(t.front().UndoCount(), 0);
    EXPECT_EQ(t.game().MoveTotal(), moves);
    EXPECT_EQ(t.game().ScoreTotal(), score);

    TestContext resumed;  // a resumed game keeps its chain and plays on
    ASSERT_TRUE(Resume(resumed, t.ctx->Logic().ToInfo()));
    EXPECT_EQ(CardsText(resumed.game().Free()[0]), CardsText(t.game().Free()[0]));
    int played = 0;
    // Touches each column once and counts the accepted ones. Empty columns are refused, so the
    // test asks for at least one success, not nine.
    for (const auto& column : resumed.game().Play().Slots()) played += resumed.Touch(column.ID())["ret"] == 0 ? 1 : 0;
    EXPECT_GT(played, 0);
}

// The 4S is the last column card and joins the 3S. With the columns empty the game is won at once,
// although both cards still lie on the chain and bring no points.
TEST(NinesClear, EmptyColumnsWinAndTheChainIsLeftUnscored) {
    TestContext t;
    VariantPosition pos(GAME_KIND::NINES, GAME_MODE::NONE);
    pos.Pile("SlotFree", 0, {"3S*"}).Pile("SlotPlay", 6, {"4S*"});
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json a = t.Touch(pos.SlotId("SlotPlay", 6));
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["GameClear"]["Success"], 1);
    EXPECT_EQ(a["ScoreGain"], 0);
    EXPECT_EQ(t.game().Free()[0].Count(), 2);
}

TEST(NinesResume, RefusesMoreCardsThanADealAndAFilledStock) {
    TestContext t;
    VariantPosition full(GAME_KIND::NINES, GAME_MODE::NONE);
    // Putting the whole pack into one column exceeds the 50 cards a deal holds.
    full.Rest("SlotPlay", 0);  // all 52 cards
    EXPECT_FALSE(Resume(t, full.Text()));
    VariantPosition stock(GAME_KIND::NINES, GAME_MODE::NONE);
    // A single card in the stock is enough for refusal, even with a playable column beside it.
    stock.Pile("SlotDeck", 0, {"AS"}).Pile("SlotPlay", 0, {"2S*"});
    EXPECT_FALSE(Resume(t, stock.Text()));
    // Neither refused text leaves a game behind.
    EXPECT_EQ(t.front().Game(), nullptr);
}

TEST(NinesCollector, FillsThePlainListOfTheMode) {
    TestContext t;
    ASSERT_TRUE(t.front().InitSim(GAME_KIND::NINES, GAME_MODE::SPIDER_TWO_NORMAL, 1));
    Data::DataStageInfo info;
    // The cast reaches the Play overload with arguments, unlike the Play() that returns the
    // columns. The 4 passed first matches the four seeds expected in list 2.
    ASSERT_TRUE(static_cast<GameNines&>(t.game()).Play(4, 0, 0, info, nullptr));
    EXPECT_EQ(info.seed(2).size(), 4u);
}

}  // namespace
}  // namespace PJ::Test
