/*
 * Plays seeded Spider games in the engine and copies the state of the positions reached, as JSON,
 * into table objects, so that both can be asked the same questions. The engine holds the game; the
 * table is a copy that the moves sent here do not touch, so it has to be rebuilt once the engine
 * has moved on. Probing moves go to the engine and are undone at once, and comparing the state
 * before and after shows that they left nothing behind but the move counter. The test body then
 * advances the game by a deal or a randomly picked hint and starts over.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "logic/data_card.h"
#include "logic/engine_context.h"
#include "logic/logic_manager.h"
#include "spider_rules_fixture.h"

namespace Client::Rule {
namespace {

using Json = nlohmann::json;
using Data::Definition::CardNumberType;
using Data::Definition::CardType;

// The table rules against the engine, on positions reached by playing hints and deals: the table's
// run lengths are the engine's, every hint is a move the engine accepts, and a head's drop test
// agrees with the engine on every column.
class SpiderHintPropertyTest : public Testing::SpiderRulesTest, public ::testing::WithParamInterface<int> {
protected:
    static PJ::GAME_MODE ModeOf(int suits) {
        return suits == 4 ? PJ::GAME_MODE::SPIDER_FOUR_HARD
                          : suits == 2 ? PJ::GAME_MODE::SPIDER_TWO_NORMAL : PJ::GAME_MODE::SPIDER_ONE_EASY;
    }
    static CardType TypeOf(int kind) {
        switch (static_cast<PJ::CARD_KIND>(kind)) {
            case PJ::CARD_KIND::SPADE: return CardType::Spade;
            case PJ::CARD_KIND::DIAMOND: return CardType::Diamond;
            case PJ::CARD_KIND::HEART: return CardType::Heart;
            default: return CardType::Clover;
        }
    }
    // The rank is passed on as the engine counts it, from one. The face flag is set separately
    // because EngineRunLength stops at a closed card.
    static PJ::Data::DataCard EngineCard(const Json& card) {
        PJ::Data::DataCard out(static_cast<PJ::CARD_KIND>(card["CardKind"].get<int>()), card["CardNo"].get<int>(),
                               card["CardID"].get<int>());
        out.m_isCardFront = card["CardFront"].get<bool>();
        return out;
    }

    // The table laid out as the engine's state, with the engine's ids.
    void BuildTable(const Json& state) {
        // CheckPosition builds the same state twice with the same ids, so the previous cards,
        // slots and groups are cleared before new ones are made.
        cards_->ReInit();
        slots_->ReInit();
        groups_->UnInit();
        groups_->Init();
        cards_->MoveFrame();
        const std::pair<const char*, Object::SlotGroupType> kGroups[] = {{"SlotDeck", Object::SlotGroupType::Deck},
                                                                          {"SlotPlay", Object::SlotGroupType::Play},
                                                                          {"SlotTrash", Object::SlotGroupType::Trash}};
        int group_id = 1;
        for (const auto& [key, type] : kGroups) {
            Object::SlotGroup* group = groups_->CreateSlotGroup(group_id++, type);
            for (const Json& pile : state[key]) {
                Object::Slot* slot = group->CreateSlot(pile["SlotID"].get<int>(), 1);
                for (const Json& entry : pile["Cards"]) {
                    const Json& card = entry["Card"];
                    // The engine counts ranks from one and the table's enum from zero, so a king's
                    // CardNo of 13 becomes 12.
                    const int card_id = CardID(TypeOf(card["CardKind"].get<int>()),
                                               static_cast<CardNumberType>(card["CardNo"].get<int>() - 1));
                    Object::Card* made = cards_->CreateCard(card["CardID"].get<int>(), card_id, 1, 1);
                    made->SetOpen(card["CardFront"].get<bool>());
                    // Cards are attached in the order of the JSON array, which keeps the bottom
                    // card first and makes the last one the top.
                    slot->AttachCard(*made);
                }
            }
        }
    }

    // Links at the top of a pile, judged by the engine's own rules.
    int EngineRunLength(const Json& pile) {
        const Json& cards = pile["Cards"];
        // An empty pile gives -1, the table's own answer for it, while a single card gives 0.
        // Returning here also keeps size() - 1 below from wrapping around.
        if (cards.empty()) return -1;
        int count = 0;
        for (size_t i = cards.size() - 1; i > 0; --i) {
            const auto upper = EngineCard(cards[i]["Card"]);
            const auto lower = EngineCard(cards[i - 1]["Card"]);
            // Counting runs from the top down and ends at the first closed card or broken link. If
            // the top two of three open cards link and the lower two do not, the result is 1.
            if (!lower.m_isCardFront || !logic().CheckLinkCard(&lower, &upper)) break;
            ++count;
        }
        return count;
    }

    // The engine takes the target before the touched pile, the reverse of the order here. The
    // answer is read as soon as the request returns, so the callback must have run by then;
    // without a "ret" the result stays -1 and counts as a refusal.
    int Send(int touch, int target, const std::vector<int>& ids) {
        int ret = -1;
        logic().RequestCardMove(target, touch, ids, [&](const Json& answer) { ret = answer.value("ret", -1); });
        return ret;
    }
    void UndoOnce() {
        int ret = -1;
        logic().RequestUndo([&](const Json& answer) { ret = answer.value("ret", -1); });
        ASSERT_EQ(ret, 0);
    }

    // The order is kept, so the head of the run comes first, followed by the cards lying on it.
    static std::vector<int> Ids(const std::vector<Object::Card*>& cards) {
        std::vector<int> ids;
        for (const Object::Card* card : cards) ids.push_back(card->uniqueID());
        return ids;
    }

    // Checks one position; gives the hints found.
    std::vector<HintResult> CheckPosition() {
        const std::string before = logic().ToInfo();
        const Json state = Json::parse(before);
        BuildTable(state);
        for (const Json& pile : state["SlotPlay"]) {
            EXPECT_EQ(links_->GetReverseIndexOfLinkedCard(pile["SlotID"].get<int>()), EngineRunLength(pile));
        }
        std::vector<HintResult> hints = hints_->FindHintList();
        for (const HintResult& hint : hints) {
            const Object::Card* head = hint.cardList.front();
            const Object::Card* top = hint.targetSlot->GetCardAtLast();
            // Both engine cards are made as spades, so this check can only tell ranks apart; the
            // move sent below carries the real ids and so the real suits. Adding one returns to
            // the engine's count of ranks.
            const PJ::Data::DataCard engine_head(PJ::CARD_KIND::SPADE, static_cast<int>(head->cardNumberType()) + 1,
                                                 head->uniqueID());
            if (top != nullptr) {
                const PJ::Data::DataCard engine_top(PJ::CARD_KIND::SPADE, static_cast<int>(top->cardNumberType()) + 1,
                                                    top->uniqueID());
                EXPECT_TRUE(logic().CheckAttachCard(&engine_top, &engine_head));
            }
            EXPECT_EQ(Send(head->slot()->uniqueID(), hint.targetSlot->uniqueID(), Ids(hint.cardList)), 0)
                << "hint refused: pile " << head->slot()->uniqueID() << " onto " << hint.targetSlot->uniqueID();
            // Taking the move back lets the next hint be tried from the same position, the one the
            // table still shows.
            UndoOnce();
        }
        // The drop test of every head agrees with the engine on every other column.
        const Object::SlotGroup* play = groups_->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Play);
        for (Object::Card* head : hints_->FindMovableCardList()) {
            // The list can name a closed card as the head of its pile, and such a card is not
            // probed.
            if (!head->isOpened()) continue;
            const std::vector<int> ids = Ids(head->slot()->GetCardListOfChildCard(*head));
            for (int i = 0; i < play->GetCountOfSlot(); ++i) {
                const Object::Slot* target = play->GetSlotByIndex(i);
                if (target == head->slot()) continue;
                const bool accepted = Send(head->slot()->uniqueID(), target->uniqueID(), ids) == 0;
                EXPECT_EQ(attach_->IsAttachable(head->uniqueID(), target->uniqueID()), accepted)
                    << "pile " << head->slot()->uniqueID() << " onto " << target->uniqueID();
                // A refused move added nothing to undo; an undo here would take back the move that
                // led to this position.
                if (accepted) UndoOnce();
            }
        }
        // Undo counts as a move; everything else is as before the probes.
        Json after = Json::parse(logic().ToInfo());
        // The counter is removed from both sides, so all other fields must match exactly,
        // including the faces of cards that a probe may have turned.
        Json expected = state;
        after["Info"].erase("Move");
        expected["Info"].erase("Move");
        EXPECT_TRUE(after == expected) << "the probes left the engine changed";
        // The ids of the last build stay valid for the caller.
        BuildTable(state);
        // Hints point at cards and slots of the table, which has just been rebuilt, so they are
        // searched again instead of returning the earlier list.
        return hints_->FindHintList();
    }

    PJ::Logic::LogicManager& logic() { return engine_.Logic(); }

    PJ::EngineContext engine_;
};

TEST_P(SpiderHintPropertyTest, HintsAreMovesTheEngineAccepts) {
    InitRules();
    const int suits = GetParam();
    // The seed depends only on the suit count, for example 15838 for two suits, so a failing run
    // can be repeated.
    std::mt19937 rng(static_cast<uint32_t>(suits * 7919));
    int positions = 0;
    int hinted = 0;
    for (int seed : {1, 2, 3}) {
        ASSERT_TRUE(logic().Init(PJ::GAME_KIND::SPIDER, ModeOf(suits), 1, seed, 0));
        for (int step = 0; step < 20; ++step) {
            const std::vector<HintResult> hints = CheckPosition();
            ++positions;
            hinted += static_cast<int>(hints.size());
            // HasFailure also catches the EXPECT failures inside CheckPosition, so the game does
            // not go on from a position already known to be wrong.
            if (HasFailure()) return;
            bool dealt = false;
            // A deal is tried when there is no hint, and otherwise about one time in six. If the
            // engine refuses it, dealt stays false and a hint is played instead.
            if (hints.empty() || rng() % 6 == 0) {
                logic().RequestDeckOpen([&](const Json& answer) { dealt = answer.value("ret", -1) == 0; }, 0);
            }
            if (dealt) continue;
            // With neither a deal nor a hint the game is stuck and the next seed starts. This also
            // keeps the modulo below from dividing by zero.
            if (hints.empty()) break;
            const HintResult& hint = hints[rng() % hints.size()];
            ASSERT_EQ(Send(hint.cardList.front()->slot()->uniqueID(), hint.targetSlot->uniqueID(), Ids(hint.cardList)), 0);
        }
    }
    // Three seeds of 20 steps give at most 60 positions. The lower bounds keep the test from
    // passing when games end early or hardly a hint was checked.
    EXPECT_GT(positions, 30);
    EXPECT_GT(hinted, 30);
}

INSTANTIATE_TEST_SUITE_P(Suits, SpiderHintPropertyTest, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Suits"; });

}  // namespace
}  // namespace Client::Rule
