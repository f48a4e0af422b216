/*
 * Pins down the Spider deal: which card lands where, with which id, for a given seed and mode.
 * Piles are turned into text and compared with golden strings for seed 12345; the other suit modes
 * and the negative seed are then checked card by card against the four-suit deal. The later tests
 * cover ids across two deals, the layout answer, and the answers given when Init could not create
 * a game.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "logic/game_spider.h"
#include "logic/spider_const.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::SlotInfo;

// Writes suit, rank, id and a star for a face-up card, so the 9 of diamonds with id 97 reads
// D9(97)*. The rank is looked up by card number less one, which needs numbers from 1 (A) to 13
// (K). An unexpected suit prints as a question mark and so fails the comparison with a golden.
std::string CardText(const Data::DataCard& c) {
    static const char* ranks = "A23456789TJQK";
    char suit = '?';
    switch (c.m_card_kind) {
        case CARD_KIND::SPADE: suit = 'S'; break;
        case CARD_KIND::DIAMOND: suit = 'D'; break;
        case CARD_KIND::HEART: suit = 'H'; break;
        case CARD_KIND::CLOVER: suit = 'C'; break;
        default: break;
    }
    std::ostringstream os;
    os << suit << ranks[c.m_card_no - 1] << "(" << c.m_id << ")" << (c.m_isCardFront ? "*" : "");
    return os.str();
}

// Joins the cards from the bottom of the pile to the top with single spaces; an empty pile gives
// an empty string.
std::string PileText(const SlotInfo& s) {
    std::string out;
    for (const auto& c : s.Cards().Cards()) out += (out.empty() ? "" : " ") + CardText(c);
    return out;
}

// Four columns of six and six of five make 54 cards, and the stock below holds the other 50 of the
// two decks. Card ids run from 24 to 127, since the 23 slots take 1 to 23 first.
const char* const kGoldenColumns[] = {
    "S4(79) S8(83) D6(42) D8(96) H9(58) D9(97)*",  "C8(122) C5(67) H5(106) S5(80) DJ(99) H2(103)*",
    "SQ(87) C6(120) D2(90) HA(50) S7(30) CK(75)*", "C7(121) CA(115) H8(57) ST(85) DJ(47) C7(69)*",
    "C9(71) S3(78) H7(56) S5(28) DA(89)*",         "HQ(61) DQ(48) C3(65) SQ(35) HT(111)*",
    "H9(110) CA(63) H4(105) H3(104) S9(32)*",      "D6(94) S6(81) SA(76) CQ(126) DT(98)*",
    "D2(38) D5(41) DQ(100) D8(44) HK(114)*",       "HK(62) H6(107) HQ(113) HJ(60) HA(102)*",
};
const char* const kGoldenStock[] = {
    "HJ(112) C6(68) S2(25) D4(40) C2(64) S4(27) H5(54) D3(39) S8(31) CK(127)",
    "DA(37) SK(88) H8(109) D7(43) CT(72) S7(82) H3(52) H4(53) C4(66) H2(51)",
    "S6(29) SA(24) DK(101) D3(91) SJ(86) C3(117) C8(70) CJ(73) DK(49) CQ(74)",
    "C2(116) HT(59) D7(95) CT(124) C9(123) D4(92) H6(55) CJ(125) D9(45) DT(46)",
    "D5(93) C4(118) S3(26) C5(119) S2(77) SJ(34) ST(33) H7(108) S9(84) SK(36)",
};

TEST(SpiderDeal, FourSuitGoldenOfSeed12345) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0));
    const auto& game = t.game();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PileText(game.Play()[i]), kGoldenColumns[i]) << "column " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PileText(game.Stock()[i]), kGoldenStock[i]) << "stock " << i;
    // Slot ids run on from group to group: columns 1 to 10, stock 11 to 15, foundations 16 to 23.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(game.Play()[i].ID(), i + 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game.Stock()[i].ID(), 11 + i);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Trash()[i].ID(), 16 + i);
        EXPECT_EQ(game.Trash()[i].Count(), 0);
    }
    // Init was given no 3 among its arguments; the four-suit mode yields this stage number.
    EXPECT_EQ(game.Stage(), 3);
    EXPECT_EQ(game.InitSeed(), 12345);
}

// Modes 1 and 2 deal the same ids and ranks with suits mapped; seed and -seed deal alike.
TEST(SpiderDeal, SuitMapsAndSeedSymmetry) {
    // The four-suit deal is the reference that the cases below are held against.
    TestContext four;
    four.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    struct Case {
        GAME_MODE mode;
        int seed;
        // Maps a suit of the four-suit deal to the suit expected in this case. All four suits must
        // be listed, because the lookup below throws on a missing key.
        std::map<CARD_KIND, CARD_KIND> map;
    };
    const Case cases[] = {
        {GAME_MODE::SPIDER_TWO_NORMAL, 12345,
         {{CARD_KIND::SPADE, CARD_KIND::SPADE}, {CARD_KIND::DIAMOND, CARD_KIND::DIAMOND},
          {CARD_KIND::HEART, CARD_KIND::SPADE}, {CARD_KIND::CLOVER, CARD_KIND::DIAMOND}}},
        {GAME_MODE::SPIDER_ONE_EASY, 12345,
         {{CARD_KIND::SPADE, CARD_KIND::SPADE}, {CARD_KIND::DIAMOND, CARD_KIND::SPADE},
          {CARD_KIND::HEART, CARD_KIND::SPADE}, {CARD_KIND::CLOVER, CARD_KIND::SPADE}}},
        {GAME_MODE::SPIDER_FOUR_HARD, -12345,
         {{CARD_KIND::SPADE, CARD_KIND::SPADE}, {CARD_KIND::DIAMOND, CARD_KIND::DIAMOND},
          {CARD_KIND::HEART, CARD_KIND::HEART}, {CARD_KIND::CLOVER, CARD_KIND::CLOVER}}},
    };
    for (const Case& c : cases) {
        TestContext t;
        t.front().Init(GAME_KIND::SPIDER, c.mode, 0, c.seed, 0);
        for (int i = 0; i < 10; ++i) {
            const auto& a = four.game().Play()[i].Cards().Cards();
            const auto& b = t.game().Play()[i].Cards().Cards();
            // Stops the test on a length mismatch, since the loop below indexes both columns by
            // the length of the first.
            ASSERT_EQ(a.size(), b.size());
            for (size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(b[k].m_id, a[k].m_id);
                EXPECT_EQ(b[k].m_card_no, a[k].m_card_no);
                EXPECT_EQ(b[k].m_card_kind, c.map.at(a[k].m_card_kind));
                // Only the last card of a column is face up.
                EXPECT_EQ(b[k].m_isCardFront, k + 1 == a.size());
            }
        }
    }
}

TEST(SpiderDeal, ShapeAndIdsOfASecondDeal) {
    TestContext t;
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    // Read before the second Init, which replaces the board this card belongs to.
    const int first_top = t.game().Play()[0].Last()->m_id;
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    const auto& game = t.game();
    // The first deal used ids 1 to 127, 23 for slots and 104 for cards, and a second Init carries
    // on from there instead of starting over. Each id is therefore 127 higher than its counterpart
    // in the first deal.
    EXPECT_EQ(game.Play()[0].ID(), 128);
    EXPECT_EQ(game.Play()[0].Last()->m_id, first_top + 127);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(game.Play()[i].Count(), i < 4 ? 6 : 5);
        EXPECT_EQ(game.Play()[i].OpenCount(), 1);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game.Stock()[i].Count(), 10);
        EXPECT_EQ(game.Stock()[i].OpenCount(), 0);
    }
    // Two deals of 127 ids each.
    EXPECT_EQ(t.ctx->Ids().Current(), 254);
}

TEST(SpiderDeal, SeedZeroDrawsUnseededAndLayoutReportsIt) {
    TestContext t;
    // Seed 0 makes the game draw its seed from the unseeded source. Queuing 12345 there lets the
    // same golden columns apply.
    t.random->queue = {12345};
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 0, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PileText(t.game().Play()[i]), kGoldenColumns[i]);
    const Json layout = t.Layout();
    // The layout reports the seed that was drawn, not the 0 passed in, so the deal can be
    // repeated.
    EXPECT_EQ(layout["Seed"], 12345);
    EXPECT_EQ(layout["ret"], 0);
    EXPECT_EQ(layout["Command"], 0);
    EXPECT_EQ(layout["MoveCount"], 0);
    EXPECT_EQ(layout["Score"], 500);
    EXPECT_EQ(layout["PlayKey"], "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(layout["SlotPlay"].size(), 10u);
    EXPECT_EQ(layout["SlotDeck"].size(), 5u);
    EXPECT_EQ(layout["SlotTrash"].size(), 8u);
    // A layout leaves out the undo count, unlike the refused move and deal answers in the next
    // test, and Spider has no free slots to list.
    EXPECT_FALSE(layout.contains("UndoCount"));
    EXPECT_FALSE(layout.contains("SlotFree"));
    // This is D9(97)*, the last of the six cards in the first golden column; its suit is written
    // as the number 2.
    EXPECT_EQ(layout["SlotPlay"][0]["Cards"][5]["Card"],
              (Json{{"CardID", 97}, {"CardKind", 2}, {"CardNo", 9}, {"CardFront", true}}));
    EXPECT_EQ(layout["SlotPlay"][0]["Cards"][5]["Order"], 5);
    EXPECT_EQ(layout["SlotPlay"][3]["Order"], 3);
    // Order counts from 0 and slot ids from 1, so the fourth column has order 3 and id 4.
    EXPECT_EQ(layout["SlotPlay"][3]["SlotID"], 4);
}

TEST(SpiderDeal, UnknownModeOrKindGivesNoGame) {
    struct Case {
        GAME_KIND kind;
        GAME_MODE mode;
    };
    // Covers a mode that is missing or belongs to another game, and a kind that is missing, equal
    // to COUNT or outside the enum.
    const Case cases[] = {{GAME_KIND::SPIDER, GAME_MODE::NONE},      {GAME_KIND::SPIDER, GAME_MODE::KLONDIKE_ONE_EASY},
                          {GAME_KIND::NONE, GAME_MODE::SPIDER_ONE_EASY}, {GAME_KIND::COUNT, GAME_MODE::SPIDER_ONE_EASY},
                          {static_cast<GAME_KIND>(99), GAME_MODE::SPIDER_ONE_EASY}};
    for (const Case& c : cases) {
        TestContext t;
        EXPECT_FALSE(t.front().Init(c.kind, c.mode, 0, 5, 0));
        EXPECT_EQ(t.front().Game(), nullptr);
        // The failed Init logs one line; this is checked before the requests below are sent.
        EXPECT_EQ(t.log->lines.size(), 1u);
        EXPECT_EQ(t.front().ToInfo(), "");
        // Without a game, requests are still answered, with ret 1 and mostly the command's own
        // number: 0 layout, 1 deal, 2 move, 3 touch. Undo carries no number at all.
        EXPECT_EQ(t.Layout(), (Json{{"ret", 1}, {"Command", 0}}));
        EXPECT_EQ(t.Move(1, 2, {3}), (Json{{"ret", 1}, {"Command", 2}, {"UndoCount", 0}}));
        EXPECT_EQ(t.Deal(), (Json{{"ret", 1}, {"Command", 1}, {"UndoCount", 0}}));
        EXPECT_EQ(t.Undo(), (Json{{"ret", 1}}));
        EXPECT_EQ(t.Touch(1), (Json{{"ret", 1}, {"Command", 3}, {"UndoCount", 0}}));
        // The auto player answers under the move command's number, 2.
        EXPECT_EQ(t.AI(), (Json{{"ret", 1}, {"Command", 2}, {"UndoCount", 0}}));
    }
}

}  // namespace
}  // namespace PJ::Test
