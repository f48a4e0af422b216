/*
 * Checks the four rule registries (links, attachment, hints, automatic moves) for how they create,
 * activate and drop their implementations. A registry builds its implementations in Init, passes
 * questions to the one that is active, and answers with fixed defaults while none is. The first
 * tests use the real Spider implementations on a small laid-out table; the later ones put tracing
 * checkers into the link registry to see the exact order of lifecycle calls. The hinter also
 * relies on the attach registry, which the last test shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "rule/card_attach_checker_spider_impl.h"
#include "rule/card_attach_hinter_spider_impl.h"
#include "rule/card_link_checker_spider_impl.h"
#include "spider_rules_fixture.h"

namespace Client::Rule {
namespace {

using Data::Definition::CardNumberType;
using Data::Definition::CardType;

// Records every lifecycle call, tagged with its own name.
class TracingLinkChecker : public CardLinkCheckerImpl {
public:
    // The trace is held by reference, so checkers built in a later Init write to the same list as
    // those they replace, and the order across both generations can be compared.
    TracingLinkChecker(CardLinkCheckerType type, std::string name, std::vector<std::string>& trace)
        : type_(type), name_(std::move(name)), trace_(trace) {}
    CardLinkCheckerType cardMoveCheckerType() const override { return type_; }
    void Init() override { trace_.push_back(name_ + ".Init"); }
    void UnInit() override { trace_.push_back(name_ + ".UnInit"); }
    void Active() override { trace_.push_back(name_ + ".Active"); }
    void Deactive() override { trace_.push_back(name_ + ".Deactive"); }
    void MoveFrame() override { trace_.push_back(name_ + ".MoveFrame"); }
    // Answers 7 whatever the index, a value the registry's default of -1 cannot be mistaken for,
    // so a test sees whether the question reached the active checker.
    int GetReverseIndexOfLinkedCard(int) const override { return 7; }
    bool IsLinkableCard(int, int) const override { return true; }

private:
    CardLinkCheckerType type_;
    std::string name_;
    std::vector<std::string>& trace_;
};

class CheckerRegistryTest : public Testing::SpiderRulesTest {
protected:
    CheckerRegistryTest() {
        InitTable();
        // The last card of the first pile is an 8 of hearts and the second pile ends in a 9 of
        // hearts, so card_ has a real place to go once the Spider rules are active.
        Lay({"9H* 8H*", "9H*", "", "KS"});
        card_ = Play(0)->GetCardAtLast();
    }

    // Every registry answers its fixed defaults.
    void ExpectDefaults() {
        EXPECT_FALSE(links_->IsLinkableCard(CardID(CardType::Heart, CardNumberType::Num_8),
                                            CardID(CardType::Heart, CardNumberType::Num_9)));
        EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(1), -1);
        EXPECT_EQ(attach_->FindAttachableSlot(*card_), nullptr);
        EXPECT_TRUE(attach_->FindAttachableSlotList(*card_).empty());
        EXPECT_TRUE(attach_->FindAttachableSlotListBySlotType(*card_, Object::SlotGroupType::Play).empty());
        EXPECT_FALSE(attach_->IsAttachable(card_->uniqueID(), 3));
        EXPECT_TRUE(hints_->FindHintList().empty());
        EXPECT_TRUE(hints_->FindMovableCardList().empty());
        EXPECT_EQ(auto_moves_->FindCardOfMovableToTrash(), (std::pair<int, Object::Card*>{0, nullptr}));
        EXPECT_EQ(auto_moves_->FindTrashSlotUIDOfMovableCard(card_->uniqueID()), 0);
        EXPECT_FALSE(auto_moves_->IsAttachableTrash(card_->uniqueID(), kTrashUid));
        EXPECT_FALSE(auto_moves_->CheckAllMoveCard());
    }

    Object::Card* card_ = nullptr;
};

TEST_F(CheckerRegistryTest, DefaultsUntilInitAndSpiderActivation) {
    ExpectDefaults();
    // With false the registries are initialised but nothing is activated, which shows that Init
    // alone does not change the answers.
    InitRules(false);
    ExpectDefaults();
    InitRules(true);
    EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(1), 1);
    EXPECT_EQ(attach_->FindAttachableSlot(*card_), Play(1));
    EXPECT_TRUE(attach_->IsAttachable(card_->uniqueID(), 3));
    EXPECT_FALSE(hints_->FindHintList().empty());
    // Still false after activation: the automatic move registry has no implementation to activate,
    // so it keeps its default.
    EXPECT_FALSE(auto_moves_->CheckAllMoveCard());

    // Each registry is deactivated on its own. The implementations are not destroyed by this; the
    // registries just stop asking them, and the defaults return.
    links_->DeactiveCardLinkChecker();
    attach_->DeactiveCardAttachChecker();
    hints_->DeactiveCardAttachHinter();
    auto_moves_->DeactiveCardAttachChecker();
    ExpectDefaults();
}

TEST_F(CheckerRegistryTest, LookupsAndActivationOfTypesWithoutImplementation) {
    InitRules();
    EXPECT_EQ(links_->GetCountOfCardLinkChecker(), 1);
    EXPECT_EQ(attach_->GetCountOfCardAttachChecker(), 1);
    EXPECT_EQ(hints_->GetCountOfCardAttachHinter(), 1);
    EXPECT_EQ(auto_moves_->GetCountOfCardAutoMoveChecker(), 0);
    // With one implementation the only valid index is 0. One past the end and a negative index
    // both give null instead of reading outside the list.
    EXPECT_EQ(attach_->GetCardAttachCheckerByIndex(1), nullptr);
    EXPECT_EQ(attach_->GetCardAttachCheckerByIndex(-1), nullptr);
    ASSERT_NE(attach_->GetCardAttachCheckerByIndex(0), nullptr);
    EXPECT_EQ(attach_->GetCardAttachCheckerByIndex(0)->cardAttachCheckerType(), CardAttachCheckerType::Spider);
    EXPECT_NE(attach_->GetCardAttachCheckerByCheckerType<CardAttachChecker_SpiderImpl>(CardAttachCheckerType::Spider),
              nullptr);
    EXPECT_EQ(attach_->GetCardAttachCheckerByCheckerType(CardAttachCheckerType::Klondike), nullptr);
    EXPECT_NE(links_->GetCardLinkCheckerByCheckerType<CardLinkChecker_SpiderImpl>(CardLinkCheckerType::Spider), nullptr);
    EXPECT_EQ(hints_->GetCardAttachHinterByHintType<CardAttachHinter_SpiderImpl>(CardAttachHintType::FreeCell), nullptr);

    CardAttachCheckerImpl* spider = attach_->activedCardAttachChecker();
    ASSERT_NE(spider, nullptr);
    // Asking for a type that has no implementation leaves the active one in place, so a failed
    // switch does not drop the rules already in use.
    attach_->ActiveCardAttachChecker(CardAttachCheckerType::Klondike);
    EXPECT_EQ(attach_->activedCardAttachChecker(), spider);
    hints_->ActiveCardAttachHinter(CardAttachHintType::FreeCell);
    EXPECT_NE(hints_->activedCardAttachHinter(), nullptr);
    EXPECT_EQ(auto_moves_->activedAutoMoveChecker(), nullptr);
}

TEST_F(CheckerRegistryTest, InitDiscardsTheOldImplementationsAndActivatesNone) {
    std::vector<std::string> trace;
    // The factories are only stored here; the checkers come into being in Init, which is why the
    // MoveFrame before it leaves no trace.
    links_->SetFactories({[&] { return std::make_unique<TracingLinkChecker>(CardLinkCheckerType::Spider, "a", trace); },
                          [&] { return std::make_unique<TracingLinkChecker>(CardLinkCheckerType::Klondike, "b", trace); }});
    links_->MoveFrame();
    links_->Init();
    links_->MoveFrame();  // nothing active
    links_->ActiveCardLinkChecker(CardLinkCheckerType::Spider);
    // Activating the type that is already active is not skipped: the checker is deactivated and
    // activated again, which gives the second a.Active in the expected trace.
    links_->ActiveCardLinkChecker(CardLinkCheckerType::Spider);
    links_->ActiveCardLinkChecker(CardLinkCheckerType::Klondike);
    links_->MoveFrame();
    EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(99), 7);
    // A repeated Init ends both old checkers before it builds new ones from the same factories.
    // The active b gets UnInit without a Deactive before it, and afterwards none is active.
    links_->Init();
    EXPECT_EQ(links_->cardLinkChecker(), nullptr);
    links_->MoveFrame();
    const std::vector<std::string> expected{"a.Init",     "b.Init",   "a.Active", "a.Deactive", "a.Active",
                                            "a.Deactive", "b.Active", "b.MoveFrame", "a.UnInit", "b.UnInit",
                                            "a.Init",     "b.Init"};
    EXPECT_EQ(trace, expected);
    links_->UnInit();
    EXPECT_FALSE(links_->isInited());
    EXPECT_EQ(links_->GetCountOfCardLinkChecker(), 0);
    links_->MoveFrame();
    // UnInit adds one line for each of the two checkers, 12 + 2 = 14, and the MoveFrame after it
    // adds none.
    EXPECT_EQ(trace.size(), expected.size() + 2);
}

TEST_F(CheckerRegistryTest, ASecondImplementationOfOneTypeIsRefusedAndLogged) {
    std::vector<std::string> trace;
    links_->SetFactories({[&] { return std::make_unique<TracingLinkChecker>(CardLinkCheckerType::Spider, "first", trace); },
                          [&] { return std::make_unique<TracingLinkChecker>(CardLinkCheckerType::Spider, "second", trace); }});
    // The capture has to be in place before Init, since the refusal is logged while the factories
    // run.
    engine::ScopedLogCapture capture;
    links_->Init();
    EXPECT_TRUE(capture.sink().Contains("refused"));
    EXPECT_EQ(links_->GetCountOfCardLinkChecker(), 1);
    links_->ActiveCardLinkChecker(CardLinkCheckerType::Spider);
    // The second checker was built but refused before its Init, so its name is not in the trace at
    // all.
    EXPECT_EQ(trace, (std::vector<std::string>{"first.Init", "first.Active"}));
}

TEST_F(CheckerRegistryTest, TheHinterWithoutAnAttachCheckerGivesNoHints) {
    InitRules();
    ASSERT_FALSE(hints_->FindHintList().empty());
    // Finding hints needs a target for each card, which the hinter asks of the attach registry;
    // without an active checker there are none. The list of movable cards does not need a target
    // and stays filled.
    attach_->DeactiveCardAttachChecker();
    EXPECT_TRUE(hints_->FindHintList().empty());
    EXPECT_FALSE(hints_->FindMovableCardList().empty());
}

}  // namespace
}  // namespace Client::Rule
