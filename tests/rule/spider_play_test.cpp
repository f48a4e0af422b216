#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>
#include <string>
#include <tuple>

#include "engine/base/log.h"
#include "tests/rule/spider_table_harness.h"

namespace Client::Rule::Testing {
namespace {

// The running expectation of score and move count (A3).
struct Tally {
    int score = 500;
    int moves = 0;

    void Step(bool completed_run) {
        score = std::max(0, score - 1 + (completed_run ? 100 : 0));
        ++moves;
    }
};

class SpiderPlayTest : public ::testing::Test {
protected:
    // One settled step, checked against the engine and the tally.
    void Settled(const std::string& where) {
        ASSERT_TRUE(t_.settle()) << where << ": the table did not come to rest";
        t_.assert_consistent(where);
        EXPECT_EQ(t_.record()->score(), tally_.score) << where;
        EXPECT_EQ(t_.record()->moveCount(), tally_.moves) << where;
    }

    // A draggable column top with no target, if any.
    Object::Card* CardWithoutTarget() const {
        for (int i = 0; i < 10; ++i) {
            Object::Card* top = t_.PlayPile(i)->GetCardAtLast();
            if (top && top->isDragable() && !t_.attach_->FindAttachableSlot(*top)) return top;
        }
        return nullptr;
    }

    // A column the card may not go onto, if any.
    Object::Slot* RefusingPile(const Object::Card& card) const {
        for (int i = 0; i < 10; ++i) {
            Object::Slot* pile = t_.PlayPile(i);
            if (pile != card.slot() && !t_.attach_->IsAttachable(card.uniqueID(), pile->uniqueID())) return pile;
        }
        return nullptr;
    }

    engine::ScopedLogCapture logs_;
    SpiderTableHarness t_;
    Tally tally_;
};

TEST_F(SpiderPlayTest, ANewDealSettlesInWaitInputMatchingTheEngine) {
    t_.StartGame(12345, 1);
    ASSERT_TRUE(t_.settle(600));
    EXPECT_TRUE(t_.rule_->IsCurrentState(RuleStateType::WaitInput));
    t_.assert_consistent("deal");
    EXPECT_EQ(t_.record()->score(), 500);
    EXPECT_EQ(t_.record()->moveCount(), 0);
}

class SpiderScriptedPlayTest : public SpiderPlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Forty steps chosen from the hints: a tap where the tap target is the hint, a drag otherwise, a
// stock tap when nothing is hinted; one refused drop and one tap without a target on the way.
TEST_P(SpiderScriptedPlayTest, HintedStepsKeepTableAndEngineInStep) {
    const auto [seed, suits] = GetParam();
    t_.StartGame(seed, suits);
    ASSERT_TRUE(t_.settle(600));
    t_.assert_consistent("deal");
    bool refused_drop_done = false;
    bool no_target_done = false;
    int step = 0;
    for (; step < 40; ++step) {
        const std::string where = "step " + std::to_string(step);
        if (!no_target_done) {
            if (Object::Card* lonely = CardWithoutTarget()) {
                t_.tap(*lonely);
                no_target_done = true;
                Settled(where + " (no-target tap)");
                continue;
            }
        }
        const auto hints = t_.hints_->FindHintList();
        if (hints.empty()) {
            const int stock_before = t_.StockPile() ? t_.StockPile()->GetCountOfCard() : 0;
            if (stock_before == 0) break;  // stuck: nothing to play
            const int trash_before = t_.FoundationCardCount();
            const int undo_before = t_.logic().UndoCount();
            t_.tap(*t_.StockPile());
            ASSERT_TRUE(t_.settle()) << where;
            if (t_.logic().UndoCount() == undo_before) break;  // refused: an empty column; nothing else to do
            tally_.Step(t_.FoundationCardCount() > trash_before);
            Settled(where + " (deal)");
            continue;
        }
        Object::Card* head = hints.front().cardList.front();
        Object::Slot* target = hints.front().targetSlot;
        if (!refused_drop_done) {
            if (Object::Slot* wrong = RefusingPile(*head)) {
                t_.drag(*head, *wrong);
                refused_drop_done = true;
                Settled(where + " (refused drop)");
                EXPECT_EQ(head->slot(), hints.front().cardList.front()->slot());
                continue;
            }
        }
        const int trash_before = t_.FoundationCardCount();
        const int undo_before = t_.logic().UndoCount();
        if (t_.attach_->FindAttachableSlot(*head) == target) {
            t_.tap(*head);
        } else {
            t_.drag(*head, *target);
        }
        ASSERT_TRUE(t_.settle()) << where;
        ASSERT_EQ(t_.logic().UndoCount(), undo_before + 1) << where << ": the hinted move was not made";
        const bool completed_run = t_.FoundationCardCount() > trash_before;
        if (!completed_run) {
            EXPECT_EQ(head->slot(), target) << where;
        }
        tally_.Step(completed_run);
        Settled(where);
    }
    EXPECT_GE(step, 25) << "play ended early";
    EXPECT_TRUE(refused_drop_done);
    EXPECT_TRUE(no_target_done);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndSuits, SpiderScriptedPlayTest,
                         ::testing::Combine(::testing::Values(1, 2, 12345), ::testing::Values(1, 2, 4)));

}  // namespace
}  // namespace Client::Rule::Testing

namespace Client::Rule::Testing {
namespace {

// One step of the auto player: a deal, or the run headed by `key_card_uid` onto `target_slot_uid`.
struct AutoStep {
    bool deal = false;
    int key_card_uid = 0;
    int target_slot_uid = 0;
};

// The engine's auto player on its own, from the current position, until the game is won; the
// steps, or none when it got stuck.
std::optional<std::vector<AutoStep>> AutoPlayToWin(int max_steps) {
    std::vector<AutoStep> steps;
    for (int i = 0; i < max_steps; ++i) {
        nlohmann::json answer;
        SpiderTableHarness::logic().RequestAIRun([&](const nlohmann::json& j) { answer = j; });
        if (answer.value("ret", -1) != 0) return std::nullopt;
        AutoStep step;
        if (answer.value("Command", 0) == 1) {
            step.deal = true;
        } else {
            const auto& move = answer.at("MoveCard").at(0);
            step.key_card_uid = move.at("Cards").at(0).at("CardID").get<int>();
            step.target_slot_uid = move.at("TargetSlotID").get<int>();
        }
        steps.push_back(step);
        if (answer.contains("GameClear") && answer["GameClear"].value("Success", 0) == 1) return steps;
    }
    return std::nullopt;
}

class SpiderWinTest : public SpiderPlayTest {};

// A deal the auto player wins, replayed as drags and stock taps on all-zero timings (every wait
// must still end): the rule ends in Result with every run on the foundations.
TEST_F(SpiderWinTest, AWinReplayedFromTheAutoPlayer) {
    t_.SetTimings(Data::CardSeqTimeData{});
    std::optional<std::vector<AutoStep>> script;
    std::string opening;
    for (int seed = 1; seed <= 20 && !script; ++seed) {
        t_.StartGame(seed, 1);
        ASSERT_TRUE(t_.settle(600));
        opening = t_.logic().ToInfo();
        script = AutoPlayToWin(500);
    }
    ASSERT_TRUE(script.has_value()) << "no seed was won by the auto player";
    // Back to the deal: the ids are kept, the history is empty.
    ASSERT_TRUE(t_.logic().Init(opening));
    ASSERT_EQ(t_.logic().UndoCount(), 0);
    t_.assert_consistent("opening");

    for (size_t i = 0; i < script->size(); ++i) {
        const AutoStep& step = (*script)[i];
        const std::string where = "step " + std::to_string(i);
        const int trash_before = t_.FoundationCardCount();
        if (step.deal) {
            t_.tap(*t_.StockPile());
        } else {
            Object::Card* key = t_.cards_->GetCardByUniqueID(step.key_card_uid);
            Object::Slot* target = t_.slots_->GetSlotByUniqueID(step.target_slot_uid);
            ASSERT_TRUE(key && target) << where;
            ASSERT_TRUE(key->isDragable()) << where;
            t_.drag(*key, *target, 2);
        }
        if (i + 1 == script->size()) {
            // The win is booked only once the last run has landed.
            ASSERT_TRUE(t_.h_.StepUntil([this] { return t_.rule_->IsCurrentState(RuleStateType::Result); }, 240));
            for (int c = 0; c < t_.cards_->GetCountOfCard(); ++c) {
                EXPECT_TRUE(t_.cards_->GetCardByIndex(c)->IsCurrStateType(Object::CardStateType::Idle));
            }
        }
        ASSERT_TRUE(t_.settle()) << where;
        ASSERT_EQ(t_.logic().UndoCount(), static_cast<int>(i) + 1) << where << ": the step was not taken";
        tally_.Step(t_.FoundationCardCount() > trash_before);
        if (i + 1 < script->size()) Settled(where);
    }
    EXPECT_TRUE(t_.rule_->IsCurrentState(RuleStateType::Result));
    EXPECT_EQ(t_.game_ends_, (std::vector<bool>{true}));
    EXPECT_EQ(t_.FoundationCardCount(), 104);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(t_.PlayPile(i)->IsEmptySlot());
    EXPECT_TRUE(t_.StockPile()->IsEmptySlot());
    // The won game's record is forgotten by the rule; the registry still holds it.
    EXPECT_EQ(t_.rule_->gamePlayInfo(), nullptr);
    EXPECT_EQ(t_.record()->score(), tally_.score);
    EXPECT_EQ(t_.record()->moveCount(), tally_.moves);
}

}  // namespace
}  // namespace Client::Rule::Testing
