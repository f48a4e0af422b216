/*
 * Lays small hand-written positions on the table and checks the Spider rules layer by layer: how
 * long the top run of a pile is, whether a pile takes a card, which pile a tap picks, and which
 * hints come out in which order. Piles are written as text, bottom card first, with a star marking
 * an open card. The later layers build on the first, since the run length gives the head that taps
 * and hints move. The last test switches the run check off to show what depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rule/card_attach_hinter_spider_impl.h"
#include "spider_rules_fixture.h"

namespace Client::Rule {
namespace {

class SpiderLegalityTest : public Testing::SpiderRulesTest {
protected:
    SpiderLegalityTest() {
        InitTable();
        InitRules();
    }

    // Play-pile indices of the hints whose run starts at the head of pile `from`.
    std::vector<int> HintTargetsFrom(int from) {
        std::vector<int> out;
        const Object::Slot* slot = Play(from);
        // The run length doubles as an index counted from the top: 9H 8H 7H has two links, and
        // reverse index 2 is the 9H, the head of the run.
        Object::Card* head = slot->GetCardByReverseIndex(links_->GetReverseIndexOfLinkedCard(slot->uniqueID()));
        for (const HintResult& hint : hints_->FindHintList()) {
            if (hint.cardList.empty() || hint.cardList.front() != head) continue;
            // A hint has to carry the whole run from the head up to the top card, not the head
            // alone.
            EXPECT_EQ(hint.cardList, slot->GetCardListOfChildCard(*head));
            out.push_back(PlayIndex(hint.targetSlot));
        }
        return out;
    }
};

// The expected value counts links, not cards, so a run of three cards gives 2, a lone card 0 and
// an empty pile -1.
struct RunCase {
    const char* name;
    const char* pile;
    int expect;
};

class RunLengthTest : public SpiderLegalityTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunLengthTest, CountsTheLinksOfTheTopRun) {
    PutAll(*Play(0), GetParam().pile);
    EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(Play(0)->uniqueID()), GetParam().expect);
}

// Only the run that reaches the top counts. In 9H 8H 7S the lower two would link, but the suit
// breaks at the top and the result is 0; a closed 8H between two open cards stops the count in the
// same way.
INSTANTIATE_TEST_SUITE_P(Piles, RunLengthTest,
                         ::testing::Values(RunCase{"ClosedKingUnderOpenQueen", "KS QS*", 0},
                                           RunCase{"OpenKingUnderOpenQueen", "KS* QS*", 1},
                                           RunCase{"ThreeHearts", "9H* 8H* 7H*", 2},
                                           RunCase{"SpadeBreaksTheRun", "9H* 8H* 7S*", 0},
                                           RunCase{"RunAboveABreak", "5D* 9H* 8H* 7H*", 2},
                                           RunCase{"FaceDownInBetween", "9H* 8H 7H*", 0},
                                           RunCase{"Single", "4C*", 0}, RunCase{"Empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ids that match nothing give a plain negative answer, -1 for a run length and false for a drop,
// so callers need no check of their own beforehand.
TEST_F(SpiderLegalityTest, UnknownPilesAndCards) {
    EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(999), -1);
    Object::Card* card = Put(*Play(0), "7H*");
    EXPECT_FALSE(attach_->IsAttachable(card->uniqueID(), 999));
    EXPECT_FALSE(attach_->IsAttachable(999, Play(1)->uniqueID()));
    EXPECT_FALSE(links_->IsLinkableCard(0, 99));
}

struct AttachCase {
    const char* name;
    int slot_uid;  // a play pile (1..10), the stock or the foundation
    const char* pile;
    const char* card;
    bool expect;
};

class AttachTest : public SpiderLegalityTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachTest, DecidesWhetherThePileTakesTheCard) {
    Object::Slot* target = SlotByUid(GetParam().slot_uid);
    PutAll(*target, GetParam().pile);
    // The moved card lies on the last play pile, which no case uses as its target, so a pile is
    // not asked about a card it already holds.
    Object::Card* card = Put(*Play(9), GetParam().card);
    EXPECT_EQ(attach_->IsAttachable(card->uniqueID(), target->uniqueID()), GetParam().expect);
}

// A drop needs an open top exactly one rank higher, whatever its suit: 7H goes onto 8S but not
// onto 7S or 6H. This is looser than a run, where the suit must match too. An empty play pile
// takes the king, while the empty stock and foundation refuse.
INSTANTIATE_TEST_SUITE_P(
    Piles, AttachTest,
    ::testing::Values(AttachCase{"EmptyTakesAKing", 1, "", "KS*", true},
                      AttachCase{"EmptyStockRefuses", SpiderLegalityTest::kStockUid, "", "KS*", false},
                      AttachCase{"EmptyFoundationRefuses", SpiderLegalityTest::kTrashUid, "", "AS*", false},
                      AttachCase{"FaceDownTopRefuses", 1, "8H", "7H*", false},
                      AttachCase{"SuitIgnored", 1, "8S*", "7H*", true},
                      AttachCase{"SameRankRefuses", 1, "7S*", "7H*", false},
                      AttachCase{"LowerRankRefuses", 1, "6H*", "7H*", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A tap picks one pile while hints list all that fit, and the two may disagree about which comes
// first, so both are stated.
struct TargetCase {
    const char* name;
    std::vector<std::string> piles;  // play piles 0..9, bottom first
    int from;                        // the pile whose top run is tapped
    int tap;                         // expected tap target, -1 for none
    std::vector<int> hints;          // expected hint targets of that run, in order
};

class TargetTest : public SpiderLegalityTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, TapTargetAndHintOrder) {
    Lay(GetParam().piles);
    const Object::Slot* own = Play(GetParam().from);
    const Object::Card* head = own->GetCardByReverseIndex(links_->GetReverseIndexOfLinkedCard(own->uniqueID()));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(PlayIndex(attach_->FindAttachableSlot(*head)), GetParam().tap);
    EXPECT_EQ(HintTargetsFrom(GetParam().from), GetParam().hints);
}

// Only an ace could go onto it and no case moves one, so it fills a column without adding a
// target.
const std::string kF = "2C*";  // a top that takes nothing here

// A same-suit top beats a nearer one of another suit: in RunHeadMoves the 8H goes to 9H three
// piles away, not to 9C two away. Among same-suit tops the longer run wins, so pile 8 with TH 9H
// 8H comes before the lone 8H. Remaining ties go by distance for a tap, then to the right, while
// hints keep pile order: with 8H on piles 2 and 6 around pile 4, the tap takes 6 and the hints
// read 2, 6. An empty pile comes last, even right beside the card.
INSTANTIATE_TEST_SUITE_P(
    Positions, TargetTest,
    ::testing::Values(
        TargetCase{"SameSuitThenLongestRun",
                   {kF, "8S*", kF, kF, "7H*", kF, "8H*", kF, "TH* 9H* 8H*", kF}, 4, 8, {8, 6, 1}},
        TargetCase{"EqualDistanceTheRightWins", {kF, kF, "8H*", kF, "7H*", kF, "8H*", kF, kF, kF}, 4, 6, {2, 6}},
        TargetCase{"NearestWhenNoSameSuit", {kF, kF, kF, "8S*", "7H*", kF, kF, kF, kF, "8C*"}, 4, 3, {3, 9}},
        TargetCase{"EqualDistanceNoSameSuit", {kF, kF, kF, "8S*", "7H*", "8C*", kF, kF, kF, kF}, 4, 5, {3, 5}},
        TargetCase{"EmptyPileLosesToAnyRun", {"8S*", kF, kF, kF, "7H*", "", kF, kF, kF, kF}, 4, 0, {0, 5}},
        TargetCase{"FaceDownTopIsNoTarget", {kF, "8S*", kF, kF, "7H*", kF, "8H", kF, kF, kF}, 4, 1, {1}},
        TargetCase{"NoTarget", {kF, kF, kF, kF, "7H*", kF, kF, kF, kF, kF}, 4, -1, {}},
        TargetCase{"RunHeadMoves", {kF, kF, "9C*", kF, "9S* 8H* 7H*", kF, kF, "9H*", kF, kF}, 4, 7, {7, 2}},
        TargetCase{"WholePileOntoEveryEmpty", {"", kF, "KS* QS*", kF, kF, "", kF, kF, kF, ""}, 2, 0, {0, 5, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Hints come pile by pile in play-group order, and every movable head is listed once per pile.
TEST_F(SpiderLegalityTest, HintsFollowPlayGroupOrder) {
    // In pile 1 the suits differ, so the head is the 8H alone and the 9S under it is not offered.
    // The two open nines find no ten and give no hint.
    Lay({"5D*", "9S* 8H*", "6S*", "9H*", "4C*", "7D*", "QH", "9C*", "6H*", "8S*"});
    std::vector<std::pair<int, int>> order;
    for (const HintResult& hint : hints_->FindHintList()) {
        order.emplace_back(PlayIndex(hint.cardList.front()->slot()), PlayIndex(hint.targetSlot));
    }
    // 5D onto 6S, 6H (no same suit, equal runs); 8H onto 9H, 9C; 6S onto 7D; 4C onto 5D; 7D onto 8H,
    // 8S; the closed QH takes nothing; 6H onto 7D; 8S onto 9H, 9C.
    const std::vector<std::pair<int, int>> expected{{0, 2}, {0, 8}, {1, 3}, {1, 7}, {2, 5}, {4, 0},
                                                    {5, 1}, {5, 9}, {8, 5}, {9, 3}, {9, 7}};
    EXPECT_EQ(order, expected);
    auto* hinter = hints_->GetCardAttachHinterByHintType<CardAttachHinter_SpiderImpl>(CardAttachHintType::Spider);
    ASSERT_NE(hinter, nullptr);
    // The hinter keeps the suit of the head it ranked last, so this value holds only after the
    // search above has gone through all piles.
    EXPECT_EQ(hinter->currCardType(), Data::Definition::CardType::Spade);  // the last head ranked: 8S
}

TEST_F(SpiderLegalityTest, WithoutALinkCheckerNothingIsMovable) {
    Lay({"9H* 8H* 7H*", "8S*", kF, kF, "7H*", kF, kF, kF, kF, kF});
    // The position has one hint, the 7H of pile 4 onto the 8S of pile 1. Checking for it first
    // gives the empty lists below a meaning.
    ASSERT_FALSE(hints_->FindHintList().empty());
    links_->DeactiveCardLinkChecker();
    // Without the checker even a full pile answers -1, the same as an empty one, so no head is
    // found and the hint search has nothing to start from.
    for (int i = 0; i < kColumns; ++i) EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(Play(i)->uniqueID()), -1);
    EXPECT_TRUE(hints_->FindMovableCardList().empty());
    EXPECT_TRUE(hints_->FindHintList().empty());
    // The tap target no longer ranks by run: the nearest legal pile wins.
    EXPECT_EQ(attach_->FindAttachableSlot(*Play(4)->GetCardAtLast()), Play(1));
}

}  // namespace
}  // namespace Client::Rule
