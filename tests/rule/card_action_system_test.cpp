/*
 * Drives a CardActionSystem over a small world with three fake actions and checks how a server
 * answer becomes a history record, and then a played action. Action takes an answer, stores its
 * record in the history and hands that record to the active action of its kind; Record and Play do
 * the same in two steps, and UndoAction plays the newest record backward. The fakes note what they
 * were asked and hold the callbacks, so a test decides when an action ends. In the history the
 * redo list holds the records in force, and the undo list those taken back. The last test calls
 * CardActionRecord::Create directly, with no system or world.
 */
#include "rule/card_action_system.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "rule/card_action_record.h"
#include "rule/protocol/free_cell/move_card_ack.h"
#include "rule/protocol/klondike/move_card_ack.h"
#include "rule/protocol/klondike/open_deck_ack.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/protocol/spider/open_deck_ack.h"
#include "rule/protocol/spider/undo_ack.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info_manager.h"

namespace Client::Rule {
namespace {

using Data::Definition::GameType;
using Info::Game::CardActionInfo;
using Info::Game::CardActionType;
using Info::Game::MoveCardEntry;
using Info::Game::OpenDeckEntry;
using Info::Game::TrashCardEntry;
using Json = nlohmann::json;

// An action that notes what it is asked to play and keeps its on_finish until told to finish.
class FakeAction final : public CardActionImpl {
public:
    GameType game_type = GameType::Spider;
    CardActionType action_type = CardActionType::MoveCard;
    std::vector<std::string> calls;
    // The callbacks in the order of the calls. An empty one is stored too, so its place is kept
    // and FinishAll has to check before calling.
    std::vector<OnFinish> pending;

    GameType gameType() const override { return game_type; }
    CardActionType cardActionType() const override { return action_type; }
    void Redo(const CardActionInfo& info, OnFinish on_finish) override {
        calls.push_back("redo " + std::to_string(info.uniqueID()));
        pending.push_back(std::move(on_finish));
    }
    void Undo(const CardActionInfo& info, OnFinish on_finish) override {
        calls.push_back("undo " + std::to_string(info.uniqueID()));
        pending.push_back(std::move(on_finish));
    }
    // The list is swapped out before the loop, so a callback that starts another action appends to
    // a fresh list instead of changing the one being walked. It also means that no callback is run
    // twice by a second FinishAll.
    void FinishAll() {
        for (auto& finish : std::exchange(pending, {})) {
            if (finish) finish();
        }
    }
};

// The parsed Json is local and ends with this call, so the answer handed back must not depend on
// it. Json::parse throws on malformed text, which fails the test at this point rather than at a
// later check.
template <class T>
T ReadAck(const char* text) {
    T ack;
    const Json json = Json::parse(text);
    ack.LoadFromJsonData(&json);
    return ack;
}

// Cards 40 and 41 go from slot 3 to slot 7, card 39 is opened, and a finished run leaves for slot
// 12. TrashCard names 41 before 40, the reverse of MoveCard, so a record that reused the moved
// order would be caught. Success 0 stands for a game that goes on.
constexpr const char* kSpiderMove = R"({"ret":0,"Command":2,"Score":499,"ScoreGain":-1,"MoveCount":1,"UndoCount":1,
  "MoveCard":[{"TouchSlotID":3,"TargetSlotID":7,"Cards":[{"CardID":40},{"CardID":41}]}],
  "OpenCard":[{"PlaySlotID":3,"Card":{"CardID":39,"CardFront":true}}],
  "MadeCard":[{"PlaySlotID":7,"TrashSlotID":12,"TrashCard":[{"CardID":41,"Order":0},{"CardID":40,"Order":1}]}],
  "GameClear":{"Success":0}})";

// Two cards are dealt, one each to slots 1 and 2, and Success is 1, so this answer also covers the
// clear flag that the move answer leaves unset.
constexpr const char* kSpiderDeal = R"({"ret":0,"Command":1,"DeckSlotID":11,
  "DeckCard":[{"PlaySlotID":1,"Card":{"CardID":90}},{"PlaySlotID":2,"Card":{"CardID":89}}],
  "OpenCard":[],"MadeCard":[],"GameClear":{"Success":1}})";

// Builds the smallest setting in which the system can record and play: definition tables, a game
// in the registry, and a system object with the fakes as its children. Members are declared in the
// order they depend on each other; scene_ is a reference into world_ and must therefore come after
// it.
class CardActionSystemTest : public ::testing::Test {
protected:
    CardActionSystemTest() : resources_(SPIDER_RESOURCE_DIR), scene_(world_.CreateScene("game")) {
        // The resources are made current before the tables load, and the game exists before the
        // system is initialised. Collecting comes after the three fakes are attached, since an
        // action added later would not be in the list.
        engine::Resources::SetCurrent(&resources_);
        tables_.Init();
        tables_.Load();
        registry_.Init();
        registry_.CreateGame(1);
        engine::Object* root = world_.CreateObjectIn(scene_, "CardActionSystem");
        system_ = root->AddComponent<CardActionSystem>();
        move_ = world_.CreateObject("Move", root)->AddComponent<FakeAction>();
        deal_ = world_.CreateObject("Deal", root)->AddComponent<FakeAction>();
        deal_->action_type = CardActionType::OpenDeck;
        klondike_ = world_.CreateObject("Klondike", root)->AddComponent<FakeAction>();
        klondike_->game_type = GameType::Klondike;
        system_->CollectCardActions();
        system_->Init();
        // Only actions of the Spider type are keyed from here on: move_ and deal_ can play, while
        // klondike_ is collected but stays inactive.
        system_->ActiveCardAction(GameType::Spider);
    }
    ~CardActionSystemTest() override {
        // Taken down in reverse of the setup: the objects go first, while the registry and the
        // tables still exist, and the current resources pointer is cleared last, before resources_
        // itself is destroyed.
        world_.TearDown();
        registry_.UnInit();
        tables_.UnInit();
        engine::Resources::SetCurrent(nullptr);
    }

public:
    // Public because the lambdas in the case table below are not members of the fixture, yet need
    // to fill or clear the history. The manager is looked up anew on each call and is there only
    // between registry_.Init and UnInit.
    Info::Game::CardActionInfoManagerImpl& history() {
        return *dynamic_cast<Info::Game::CardActionInfoManagerImpl*>(
            Info::GameInfo<Info::Game::CardActionInfoManager>::instance());
    }

protected:
    // Each run of the callback adds one to finished_, so a test can tell "never", "once" and
    // "twice" apart. The callback holds the fixture's address and must not be run after the
    // fixture is gone.
    CardAction::OnFinish Counter() {
        return [this] { ++finished_; };
    }

    engine::ScopedLogCapture logs_;
    engine::Resources resources_;
    Data::DefinitionDataManager tables_;
    Info::GameInfoManager registry_;
    engine::World world_;
    engine::Scene& scene_;
    CardActionSystem* system_ = nullptr;
    FakeAction* move_ = nullptr;
    FakeAction* deal_ = nullptr;
    FakeAction* klondike_ = nullptr;
    int finished_ = 0;
};

TEST_F(CardActionSystemTest, ActiveCardActionKeysTheActionsOfOneGameType) {
    // All three fakes are collected whatever their game type; activation then narrows them to the
    // two Spider ones. The fakes are told apart by pointer, because move_ and klondike_ share the
    // kind MoveCard.
    EXPECT_EQ(system_->cardActionList().size(), 3u);
    EXPECT_EQ(system_->activeCount(), 2u);
    EXPECT_EQ(system_->GetCardActionByCardActionType(CardActionType::MoveCard), move_);
    EXPECT_EQ(system_->GetCardActionByCardActionType<FakeAction>(CardActionType::OpenDeck), deal_);

    system_->ActiveCardAction(GameType::Klondike);
    EXPECT_EQ(system_->activeCount(), 1u);
    EXPECT_EQ(system_->GetCardActionByCardActionType(CardActionType::MoveCard), klondike_);
    system_->ActiveCardAction(GameType::FreeCell);
    EXPECT_EQ(system_->activeCount(), 0u);

    // A second action of one kind is refused; the first stays.
    klondike_->game_type = GameType::Spider;
    // The type is read again at activation, not kept from collecting: klondike_ now claims Spider
    // and MoveCard, the same key as move_, which was collected before it.
    system_->ActiveCardAction(GameType::Spider);
    EXPECT_EQ(system_->GetCardActionByCardActionType(CardActionType::MoveCard), move_);
    EXPECT_TRUE(logs_.sink().Contains("the first is kept"));

    system_->UnInit();
    EXPECT_EQ(system_->activeCount(), 0u);
    EXPECT_FALSE(system_->isInited());
}

TEST_F(CardActionSystemTest, ActionRecordsTheMoveThenPlaysIt) {
    // An undone record lies on the undone stack; the new action drops it.
    system_->Action(nullptr, {});
    // Creating puts the record on the redo list, and popping moves it to the undo list, which
    // gives the one undone record the next action has to drop.
    history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
    history().PopRedoCardActionInfoAtLast();
    ASSERT_EQ(history().undoCount(), 1u);

    const auto ack = ReadAck<Protocol::Spider::MoveCardAck>(kSpiderMove);
    system_->Action(&ack, Counter());
    EXPECT_EQ(history().undoCount(), 0u);
    ASSERT_EQ(history().redoCount(), 1u);
    ASSERT_EQ(move_->calls.size(), 1u);
    EXPECT_EQ(deal_->calls.size(), 0u);

    // Popping is the way to reach the newest record, but it also moves it to the undo list, so
    // both counts are checked before this line.
    auto* record = dynamic_cast<Info::Game::Spider::MoveCardActionInfo*>(history().PopRedoCardActionInfoAtLast());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(move_->calls[0], "redo " + std::to_string(record->uniqueID()));
    EXPECT_FALSE(record->isClearGame());
    // An entry reads source slot, target slot, cards: {3, 7, {40, 41}}. The opened cards keep only
    // their id, and the trash entry keeps the order 41, 40 of the answer.
    EXPECT_EQ(record->moveCardUIDList(), (std::vector<MoveCardEntry>{{3, 7, {40, 41}}}));
    EXPECT_EQ(record->openCardUIDList(), (std::vector<int>{39}));
    EXPECT_EQ(record->trashCardList(), (std::vector<TrashCardEntry>{{7, 12, {41, 40}}}));

    EXPECT_EQ(finished_, 0);  // on_finish belongs to the action
    move_->FinishAll();
    EXPECT_EQ(finished_, 1);
}

TEST_F(CardActionSystemTest, DealRecordsClearFlagAndDealList) {
    const auto ack = ReadAck<Protocol::Spider::OpenDeckAck>(kSpiderDeal);
    system_->Action(&ack, Counter());
    ASSERT_EQ(deal_->calls.size(), 1u);
    auto* record = dynamic_cast<Info::Game::Spider::OpenDeckCardActionInfo*>(history().PopRedoCardActionInfoAtLast());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isClearGame());
    EXPECT_EQ(record->deckSlotID(), 11);
    // Each dealt card becomes a pair of play slot and card, in the order of the answer: card 90 to
    // slot 1, then card 89 to slot 2.
    EXPECT_EQ(record->openDeckList(), (std::vector<OpenDeckEntry>{{1, 90}, {2, 89}}));
    EXPECT_TRUE(record->openCardUIDList().empty());
    EXPECT_TRUE(record->trashCardList().empty());
}

TEST_F(CardActionSystemTest, AbsentListsAndClearDataReadAsEmptyAndNotCleared) {
    // Without DeckCard, OpenCard, MadeCard and GameClear the answer still makes a record and is
    // still played; the missing parts turn into empty lists and a clear flag of false.
    const auto ack = ReadAck<Protocol::Spider::OpenDeckAck>(R"({"ret":0,"DeckSlotID":11})");
    system_->Action(&ack, Counter());
    auto* record = dynamic_cast<Info::Game::Spider::OpenDeckCardActionInfo*>(history().PopRedoCardActionInfoAtLast());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isClearGame());
    EXPECT_TRUE(record->openDeckList().empty());
    EXPECT_EQ(deal_->calls.size(), 1u);
}

// A deal is in the history as soon as it is recorded, before its animation plays (while an ad shows).
TEST_F(CardActionSystemTest, RecordKeepsTheDealForALaterPlay) {
    const auto ack = ReadAck<Protocol::Spider::OpenDeckAck>(kSpiderDeal);
    CardActionInfo* record = system_->Record(&ack);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(history().redoCount(), 1u);
    // The save text is taken between Record and Play, so finding the deal in it shows that a game
    // saved at that moment already contains the deal.
    const std::string saved = registry_.SaveToJsonText();
    EXPECT_NE(saved.find("\"open_deck_list\""), std::string::npos);
    EXPECT_TRUE(deal_->calls.empty());
    EXPECT_TRUE(system_->hasRecordToPlay());

    system_->Play(Counter());
    EXPECT_EQ(deal_->calls, (std::vector<std::string>{"redo " + std::to_string(record->uniqueID())}));
    EXPECT_EQ(history().redoCount(), 1u);  // the check for the newest record leaves the stacks as they were
    EXPECT_EQ(history().undoCount(), 0u);

    // A second Play has nothing left: it finishes at once.
    system_->Play(Counter());
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(deal_->calls.size(), 1u);
}

TEST_F(CardActionSystemTest, InitDropsTheRecordToPlay) {
    const auto ack = ReadAck<Protocol::Spider::OpenDeckAck>(kSpiderDeal);
    system_->Record(&ack);
    system_->ReInit();
    // Activated again so that a lack of actions cannot be the reason nothing plays: what stops
    // Play here is that the record was forgotten.
    system_->ActiveCardAction(GameType::Spider);
    system_->Play(Counter());
    EXPECT_TRUE(deal_->calls.empty());
    EXPECT_EQ(finished_, 1);
}

TEST_F(CardActionSystemTest, PlayRefusesARecordThatLeftTheHistory) {
    const auto ack = ReadAck<Protocol::Spider::OpenDeckAck>(kSpiderDeal);
    system_->Record(&ack);
    // The system still remembers a record that the history no longer holds. Play compares the two
    // before it hands the record to an action, and otherwise finishes at once and logs why.
    history().Clear();
    system_->Play(Counter());
    EXPECT_TRUE(deal_->calls.empty());
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(logs_.sink().Contains("the record left the history"));
}

TEST_F(CardActionSystemTest, UndoActionPlaysTheNewestRecordBackward) {
    const auto move = ReadAck<Protocol::Spider::MoveCardAck>(kSpiderMove);
    const auto deal = ReadAck<Protocol::Spider::OpenDeckAck>(kSpiderDeal);
    system_->Action(&move, {});
    system_->Action(&deal, {});
    system_->UndoAction(Counter());
    // Ids count up from 1 in the new game, so the move is record 1 and the deal record 2. The
    // undos come newest first, and the list sizes go from 2 and 0 to 1 and 1, then to 0 and 2.
    EXPECT_EQ(deal_->calls.back(), "undo 2");
    EXPECT_EQ(history().redoCount(), 1u);
    EXPECT_EQ(history().undoCount(), 1u);
    system_->UndoAction(Counter());
    EXPECT_EQ(move_->calls.back(), "undo 1");
    EXPECT_EQ(history().undoCount(), 2u);
    // Undo passes its callback on just as a forward play does; the fakes still hold both, so none
    // has run.
    EXPECT_EQ(finished_, 0);
    // The next action empties the undone stack.
    system_->Action(&move, {});
    EXPECT_EQ(history().undoCount(), 0u);
    EXPECT_EQ(history().redoCount(), 1u);
}

// Whatever keeps the system from playing, the caller's wait ends: on_finish comes once, with a log line.
struct NothingToPlayCase {
    const char* name;
    // Gets the fixture for the history and the system as an argument of its own, since system_ is
    // protected and out of reach for a lambda outside the class.
    std::function<void(CardActionSystemTest&, CardActionSystem&, CardAction::OnFinish)> call;
    // Expected size of the redo list after the call; it tells the cases that stop before a record
    // is made from those that stop after.
    size_t records_after;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const NothingToPlayCase& c, std::ostream* os) { *os << c.name; }

class CardActionNothingToPlay : public CardActionSystemTest,
                                public ::testing::WithParamInterface<NothingToPlayCase> {};

TEST_P(CardActionNothingToPlay, FinishesOnceWithALogLine) {
    const auto& c = GetParam();
    // The fixture's setup may have logged already; clearing first makes sure the line counted
    // below comes from the call under test.
    logs_.sink().Clear();
    c.call(*this, *system_, Counter());
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(move_->calls.empty() && deal_->calls.empty() && klondike_->calls.empty());
    EXPECT_EQ(history().redoCount(), c.records_after);
    EXPECT_GE(logs_.sink().lines().size(), 1u);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardActionNothingToPlay,
    ::testing::Values(
        NothingToPlayCase{"NoAnswer", [](auto&, CardActionSystem& s, auto f) { s.Action(nullptr, f); }, 0},
        NothingToPlayCase{"AnswerOfAnotherKind",
                          [](auto&, CardActionSystem& s, auto f) {
                              // An undo answer is none of the kinds a record is made from, so the
                              // call ends with nothing stored.
                              const auto ack = ReadAck<Protocol::Spider::UndoAck>(R"({"ret":0})");
                              s.Action(&ack, f);
                          },
                          0},
        NothingToPlayCase{"NoActionForTheGameType",
                          [](auto&, CardActionSystem& s, auto f) {
                              // The record is stored before the action is looked up, so it stays
                              // in the history even though no action can play it: one record
                              // remains.
                              s.ActiveCardAction(GameType::FreeCell);
                              const auto ack = ReadAck<Protocol::Spider::MoveCardAck>(kSpiderMove);
                              s.Action(&ack, f);
                          },
                          1},
        NothingToPlayCase{"UndoOfAnEmptyHistory", [](auto&, CardActionSystem& s, auto f) { s.UndoAction(f); }, 0},
        NothingToPlayCase{"UndoOfAnEmptyEntry",
                          [](CardActionSystemTest& t, CardActionSystem& s, auto f) {
                              const Json json = Json::parse(R"({"game_type":"Spider","redo_list":[{"type":"Unknown"}]})");
                              t.history().Clear();
                              t.history().LoadFromJsonData(&json);
                              s.UndoAction(f);
                          },
                          0},
        NothingToPlayCase{"UndoWithoutAnAction",
                          [](CardActionSystemTest& t, CardActionSystem& s, auto f) {
                              // The undo takes the record off the redo list before it looks for an
                              // action, so none is left there although nothing was played.
                              t.history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
                              s.ActiveCardAction(GameType::FreeCell);
                              s.UndoAction(f);
                          },
                          0},
        NothingToPlayCase{"PlayWithoutRecord", [](auto&, CardActionSystem& s, auto f) { s.Play(f); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The other variants' answers fill their own records; the answer kinds are told apart in a fixed order.
TEST(CardActionRecordTest, KlondikeAndFreeCellAnswersFillTheirRecords) {
    Info::Game::CardActionInfoManagerImpl history;
    // Loading a text that holds just the game type is enough to make this a Klondike history, and
    // that type decides which records Create may make.
    const Json klondike = Json::parse(R"({"game_type":"Klondike"})");
    history.LoadFromJsonData(&klondike);

    const auto move = ReadAck<Protocol::Klondike::MoveCardAck>(R"({"ret":0,
      "MoveCard":[{"TouchSlotID":2,"TargetSlotID":5,"Cards":[{"CardID":30}]}],
      "OpenCard":[{"PlaySlotID":2,"Card":{"CardID":29}}],"GameClear":{"Success":1}})");
    // Create returns null when it makes no record, and dynamic_cast passes null through, so the
    // one check after it covers both a missing record and one of the wrong class.
    auto* moved = dynamic_cast<Info::Game::Klondike::MoveCardActionInfo*>(CardActionRecord::Create(history, move));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->isClearGame());
    EXPECT_EQ(moved->moveCardUIDList(), (std::vector<MoveCardEntry>{{2, 5, {30}}}));
    EXPECT_EQ(moved->openCardUIDList(), (std::vector<int>{29}));

    // The dealt card names a free slot instead of a play slot, and the entry takes it as its slot:
    // {2, 50}. With no Reload key the record reads as a plain draw.
    const auto draw = ReadAck<Protocol::Klondike::OpenDeckAck>(R"({"ret":0,"DeckSlotID":1,"FreeSlotID":2,
      "DeckCard":[{"FreeSlotID":2,"Card":{"CardID":50}}]})");
    auto* drawn = dynamic_cast<Info::Game::Klondike::OpenDeckCardActionInfo*>(CardActionRecord::Create(history, draw));
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->isReload());
    EXPECT_EQ(drawn->deckSlotUID(), 1);
    EXPECT_EQ(drawn->freeSlotUID(), 2);
    EXPECT_EQ(drawn->openDeckList(), (std::vector<OpenDeckEntry>{{2, 50}}));

    const auto reload = ReadAck<Protocol::Klondike::OpenDeckAck>(R"({"ret":0,"Reload":true,"DeckSlotID":1,"FreeSlotID":2})");
    auto* reloaded = dynamic_cast<Info::Game::Klondike::OpenDeckCardActionInfo*>(CardActionRecord::Create(history, reload));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->isReload());
    EXPECT_TRUE(reloaded->openDeckList().empty());
    // The move, the draw and the reload are one record each, all in this history; the refused
    // answer below comes after the count.
    EXPECT_EQ(history.redoCount(), 3u);

    // A Spider answer makes no Spider record in a Klondike game.
    const auto spider = ReadAck<Protocol::Spider::MoveCardAck>(kSpiderMove);
    EXPECT_EQ(CardActionRecord::Create(history, spider), nullptr);

    Info::Game::CardActionInfoManagerImpl free_cell;
    const Json free_cell_type = Json::parse(R"({"game_type":"FreeCell"})");
    free_cell.LoadFromJsonData(&free_cell_type);
    const auto free_move = ReadAck<Protocol::FreeCell::MoveCardAck>(R"({"ret":0,
      "MoveCard":[{"TouchSlotID":9,"TargetSlotID":4,"Cards":[{"CardID":12},{"CardID":13}]}]})");
    auto* free_moved = dynamic_cast<Info::Game::FreeCell::MoveCardActionInfo*>(CardActionRecord::Create(free_cell, free_move));
    ASSERT_NE(free_moved, nullptr);
    EXPECT_FALSE(free_moved->isClearGame());
    EXPECT_EQ(free_moved->moveCardUIDList(), (std::vector<MoveCardEntry>{{9, 4, {12, 13}}}));
    // FreeCell has no deal record.
    EXPECT_EQ(CardActionRecord::Create(free_cell, draw), nullptr);
}

}  // namespace
}  // namespace Client::Rule
