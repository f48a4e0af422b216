// Plays cut short by a new game, records naming what the table does not hold, and actions that cannot
// run: no play outlives its game, and every play that runs ends with on_finish.
#include <string>
#include <vector>

#include "tests/rule/card_action_fixture.h"

namespace Client::Rule::Testing {
namespace {

using Info::Game::MoveCardEntry;
using Info::Game::OpenDeckEntry;
using Info::Game::TrashCardEntry;

class CardActionLifecycleTest : public CardActionTest {
protected:
    // Column 4: spades K..2; column 5: the spade Ace, which completes the run.
    Info::Game::Spider::MoveCardActionInfo* RunCompletingMove() {
        for (int i = 0; i < 12; ++i) Put(4, 200 + i, 13 - i, true);
        Put(5, 221, 1, true);
        std::vector<int> run{221};
        for (int uid = 211; uid >= 200; --uid) run.push_back(uid);
        auto* record = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
        record->SetMoveCardUIDList({MoveCardEntry{5, 4, {221}}});
        record->SetTrashCardList({TrashCardEntry{4, kFoundation0, run}});
        EXPECT_TRUE(RunUntil([this] { return AllIdle(); }));
        return record;
    }

    // What the scene does when a new game starts: the registries first, then the action system.
    void NewGame() {
        cards_->ReInit();
        slots_->ReInit();
        BuildPiles();
        system_->Init();
        system_->ActiveCardAction(Data::Definition::GameType::Spider);
    }

    CardAction::OnFinish Counter() {
        return [this] { ++finished_; };
    }

    int finished_ = 0;
};

// A new game during a run-completing move or its undo, early, mid-flight and in the run stage.
TEST_F(CardActionLifecycleTest, NewGameStopsThePlayAndDropsItsFinish) {
    for (const bool undo : {false, true}) {
        for (const int cut_at : {1, 5, 30}) {
            SCOPED_TRACE((undo ? "undo, frame " : "move, frame ") + std::to_string(cut_at));
            NewGame();
            auto* record = RunCompletingMove();
            if (undo) {
                move_->Redo(*record, {});
                ASSERT_TRUE(RunUntil([this] { return AllIdle() && PileUIDs(kFoundation0).size() == 13u; }));
                move_->Undo(*record, Counter());
            } else {
                move_->Redo(*record, Counter());
            }
            for (int i = 0; i < cut_at; ++i) Frame();
            ASSERT_EQ(finished_, 0);
            NewGame();
            for (int i = 0; i < 120; ++i) Frame();
            EXPECT_EQ(finished_, 0);
            EXPECT_EQ(cards_->GetCountOfCard(), 0);
            // The action plays the next game as usual.
            auto* next = RunCompletingMove();
            move_->Redo(*next, Counter());
            ASSERT_TRUE(RunUntil([this] { return finished_ > 0 && AllIdle(); }));
            EXPECT_EQ(finished_, 1);
            ExpectAtRest();
            finished_ = 0;
        }
    }
}

// A table torn down under a play without re-initialising the actions: the play finds no cards, touches
// nothing that was freed and still ends.
TEST_F(CardActionLifecycleTest, PlayOnATornDownTableStillEnds) {
    auto* record = RunCompletingMove();
    move_->Redo(*record, Counter());
    for (int i = 0; i < 3; ++i) Frame();
    engine::ScopedLogCapture logs;
    cards_->ReInit();
    slots_->ReInit();
    ASSERT_TRUE(RunUntil([this] { return finished_ > 0; }, 120));
    EXPECT_EQ(finished_, 1);
}

TEST_F(CardActionLifecycleTest, DestroyedActionNeverFinishes) {
    EXPECT_EQ(Spider::CardAction_MoveCardImpl::instance(), move_);
    EXPECT_EQ(Spider::CardAction_OpenDeckImpl::instance(), deal_);
    auto* record = RunCompletingMove();
    move_->Redo(*record, Counter());
    Frame();
    world_.Destroy(&move_->object());
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(Spider::CardAction_MoveCardImpl::instance(), nullptr);
    EXPECT_EQ(system_->GetCardActionByCardActionType(Info::Game::CardActionType::MoveCard), nullptr);
}

TEST_F(CardActionLifecycleTest, InactiveActionFinishesAtOnce) {
    auto* record = RunCompletingMove();
    move_->object().SetActive(false);
    engine::ScopedLogCapture logs;
    move_->Redo(*record, Counter());
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(logs.sink().Contains("cannot play"));
}

// Unknown cards and piles are skipped with a log line; the rest plays and the action ends.
TEST_F(CardActionLifecycleTest, UnknownCardsAndPilesAreSkipped) {
    Put(1, 101, 9, true);
    Put(1, 102, 8, true);
    Put(2, 120, 36, true);
    Put(3, 130, 41, false);
    ASSERT_TRUE(RunUntil([this] { return AllIdle(); }));
    auto* move = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
    move->SetMoveCardUIDList({MoveCardEntry{1, 2, {101, 999, 102}}, MoveCardEntry{1, 888, {120}}});
    move->SetTrashCardList({TrashCardEntry{3, -1, {130}}, TrashCardEntry{777, kFoundation0, {130}}});
    move->SetOpenCardUIDList({998, 130});

    engine::ScopedLogCapture logs;
    move_->Redo(*move, Counter());
    ASSERT_TRUE(RunUntil([this] { return finished_ > 0 && AllIdle(); }));
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(PileUIDs(2), (std::vector<int>{120, 101, 102}));
    EXPECT_EQ(PileUIDs(kFoundation0), (std::vector<int>{130}));  // by the run entry that names a foundation
    EXPECT_TRUE(cards_->GetCardByUniqueID(130)->isOpened());
    for (const char* what : {"no card 999", "no pile 888", "no pile -1", "no card 998"}) {
        EXPECT_TRUE(logs.sink().Contains(what)) << what;
    }
    ExpectAtRest();

    finished_ = 0;
    move_->Undo(*move, Counter());
    ASSERT_TRUE(RunUntil([this] { return finished_ > 0 && AllIdle(); }));
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(PileUIDs(1), (std::vector<int>{101, 102, 120}));
    EXPECT_EQ(PileUIDs(3), (std::vector<int>{130}));  // by the run entry that names a play pile
    EXPECT_FALSE(cards_->GetCardByUniqueID(130)->isOpened());
    EXPECT_TRUE(logs.sink().Contains("no pile 777"));

    // A deal from a stock the table does not hold plays nothing and ends.
    auto* deal = history().CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
    deal->SetDeckSlotUID(555);
    deal->SetOpenDeckList({OpenDeckEntry{1, 997}});
    finished_ = 0;
    deal_->Redo(*deal, Counter());
    deal_->Undo(*deal, Counter());
    ASSERT_TRUE(RunUntil([this] { return finished_ == 2; }));
}

// A record of the other kind is refused by each action and still ends the caller's wait.
TEST_F(CardActionLifecycleTest, RecordOfTheOtherKindFinishesAtOnce) {
    auto* deal = history().CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
    auto* move = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
    engine::ScopedLogCapture logs;
    move_->Redo(*deal, Counter());
    deal_->Undo(*move, Counter());
    EXPECT_EQ(finished_, 2);
    EXPECT_EQ(logs.sink().Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace Client::Rule::Testing
