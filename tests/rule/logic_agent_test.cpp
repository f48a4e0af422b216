/*
 * Runs LogicAgent against a real logic engine and real play records, and checks that the two stay
 * in step. Init_Spider comes first and either resumes the current record or prepares a new deal;
 * RequestInitGame_Spider then delivers the layout and, for a new deal, creates the record. Every
 * accepted move, deal or undo writes the engine's text, score and move count to the current
 * record, while a refused one leaves it alone. Requests answer before they return, so the helpers
 * can hand back the answer as a plain value.
 */
#include "rule/logic_agent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "logic/engine_context.h"
#include "logic/logic_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "table/records/card_action_info_manager.h"

namespace Client::Rule {
namespace {

using Json = nlohmann::json;
using Data::Definition::SpiderSuitType;
using Info::Game::GameModeType;
using Info::Game::GamePlayInfo;
using Protocol::ListOrEmpty;
namespace Spider = Protocol::Spider;

// A legal single-card move in the engine's state: (touched pile, target pile, card).
struct Move {
    int from = 0;
    int to = 0;
    int card = 0;
};

// Reads the top card of each pile from the engine's text and returns the first pair in pile order
// where the target's rank is one higher, such as a 5 onto a 6. Suits are not compared, and runs of
// several cards are not looked for.
std::optional<Move> FindMove(const PJ::Logic::LogicManager& logic) {
    const Json state = Json::parse(logic.ToInfo());
    struct Top {
        int slot;
        int card;
        int rank;
        bool open;
    };
    std::vector<Top> tops;
    for (const Json& pile : state["SlotPlay"]) {
        const Json& cards = pile["Cards"];
        if (cards.empty()) {
            // An empty pile is entered as an open top of rank 14, so a card of rank 13 fits on it.
            // Card 0 keeps the pile from being taken as a source.
            tops.push_back({pile["SlotID"].get<int>(), 0, 14, true});
        } else {
            const Json& card = cards.back()["Card"];
            tops.push_back({pile["SlotID"].get<int>(), card["CardID"].get<int>(), card["CardNo"].get<int>(),
                            card["CardFront"].get<bool>()});
        }
    }
    for (const Top& a : tops) {
        if (a.card == 0 || !a.open) continue;
        for (const Top& b : tops) {
            if (b.slot != a.slot && b.open && b.rank == a.rank + 1) return Move{a.slot, b.slot, a.card};
        }
    }
    return std::nullopt;
}

// The engine, the play and move-history records, and the gateway between them.
class LogicAgentTest : public ::testing::Test {
protected:
    // The record managers are made current first, since the agent finds them through their
    // instances and is not given them.
    LogicAgentTest() : agent_(engine_.Logic()) {
        plays_.InitInstance();
        history_.InitInstance();
    }

    PJ::Logic::LogicManager& logic() { return engine_.Logic(); }
    // Looked up on every call, because the current record can be dropped or replaced between two
    // steps.
    GamePlayInfo* record() { return plays_.currGamePlayInfo(); }

    // Takes the agent as a parameter, so that the resume test can ask a second one. A missing
    // answer fails the check and yields an empty ack, which keeps the test from reading an unset
    // optional.
    Spider::InitSlotAck Layout(LogicAgent& agent, SpiderSuitType suit, GameModeType mode = GameModeType::Normal) {
        std::optional<Spider::InitSlotAck> out;
        agent.RequestInitGame_Spider(suit, mode, [&](const Spider::InitSlotAck& ack) {
            EXPECT_FALSE(out.has_value()) << "called twice";
            out = ack;
        });
        EXPECT_TRUE(out.has_value());
        return out.value_or(Spider::InitSlotAck{});
    }
    Spider::InitSlotAck NewGame(int seed = 12345, SpiderSuitType suit = SpiderSuitType::Suit_1) {
        // Init_Spider returns true only when it resumes a saved game, so this helper must not be
        // called while a usable record is current.
        EXPECT_FALSE(agent_.Init_Spider(seed, suit));
        return Layout(agent_, suit);
    }
    Spider::MoveCardAck MoveCard(int from, int to, std::vector<int> cards) {
        std::optional<Spider::MoveCardAck> out;
        agent_.RequestMoveCard_Spider(from, to, cards, [&](const Spider::MoveCardAck& ack) { out = ack; });
        EXPECT_TRUE(out.has_value());
        return out.value_or(Spider::MoveCardAck{});
    }
    Spider::OpenDeckAck Deal() {
        std::optional<Spider::OpenDeckAck> out;
        agent_.RequestOpenDeck_Spider([&](const Spider::OpenDeckAck& ack) { out = ack; });
        EXPECT_TRUE(out.has_value());
        return out.value_or(Spider::OpenDeckAck{});
    }
    Spider::UndoAck Undo() {
        std::optional<Spider::UndoAck> out;
        agent_.RequestUndo_Spider([&](const Spider::UndoAck& ack) { out = ack; });
        EXPECT_TRUE(out.has_value());
        return out.value_or(Spider::UndoAck{});
    }
    // A legal move, dealing from the stock until one shows.
    Move LegalMove() {
        // Five is the number of deals the stock holds, so every Deal made here can be accepted.
        for (int deals = 0; deals < 5; ++deals) {
            if (auto move = FindMove(logic())) return *move;
            EXPECT_EQ(Deal().result, 0);
        }
        ADD_FAILURE() << "no legal move";
        return {};
    }

    PJ::EngineContext engine_;
    Info::Game::GamePlayInfoManagerImpl plays_;
    Info::Game::CardActionInfoManagerImpl history_;
    // Declared last: it is built on engine_ and is destroyed before the engine and the records.
    LogicAgent agent_;
};

TEST_F(LogicAgentTest, NewDealMakesTheCurrentPlayRecordFromTheLayout) {
    const auto ack = NewGame(12345, SpiderSuitType::Suit_2);
    EXPECT_FALSE(agent_.isResumedGame());
    ASSERT_EQ(ack.result, 0);
    EXPECT_EQ(ListOrEmpty(ack.playDataList).size(), 10u);
    EXPECT_EQ(ListOrEmpty(ack.deckDataList).size(), 5u);
    EXPECT_EQ(ListOrEmpty(ack.trashDataList).size(), 8u);
    EXPECT_FALSE(ack.playKey.empty());
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->seedID(), ack.seed);
    EXPECT_EQ(record()->playKey(), ack.playKey);
    EXPECT_EQ(record()->selectSuitType(), SpiderSuitType::Suit_2);
    EXPECT_EQ(record()->score(), 500);
    EXPECT_EQ(record()->moveCount(), 0);
    EXPECT_EQ(record()->gameModeType(), GameModeType::Normal);
    // Only a daily challenge carries a day; a normal game keeps the minimum value.
    EXPECT_EQ(record()->playDayTime(), Info::DateTime::MinValue());
    EXPECT_EQ(record()->gamePlayData(), logic().ToInfo());
    EXPECT_EQ(Json::parse(record()->gamePlayData())["Info"]["Mode"], 2);
    EXPECT_EQ(plays_.GetCountOfGamePlayInfo(), 1);
}

TEST_F(LogicAgentTest, DailyChallengeRecordsTheSelectedDay) {
    Info::User::DailyChallengeInfoManagerImpl daily;
    daily.InitInstance();
    const auto day = Info::DateTime::Parse("2026-03-14T00:00:00");
    ASSERT_TRUE(day.has_value());
    // The day is not part of the request. It is read from the daily challenge manager's selection,
    // so it has to be selected before the layout is requested.
    daily.SelectDailyChallengeDayinfo(*day);
    ASSERT_FALSE(agent_.Init_Spider(0, SpiderSuitType::Suit_1));
    Layout(agent_, SpiderSuitType::Suit_1, GameModeType::DailyChallenge);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->gameModeType(), GameModeType::DailyChallenge);
    EXPECT_EQ(record()->playDayTime(), *day);
}

// The engine takes the target first; the gateway takes the touched pile first.
TEST_F(LogicAgentTest, AcceptedStepsKeepThePlayRecordInStepWithTheEngine) {
    NewGame();
    const Move move = LegalMove();
    // Read after LegalMove, which may have dealt from the stock and so changed both numbers.
    const int moves_before = record()->moveCount();
    const int score_before = record()->score();
    const auto ack = MoveCard(move.from, move.to, {move.card});
    ASSERT_EQ(ack.result, 0);
    ASSERT_EQ(ListOrEmpty(ack.moveCardList).size(), 1u);
    EXPECT_EQ(ack.moveCardList->front().touchSlotUID, move.from);
    EXPECT_EQ(ack.moveCardList->front().targetSlotUID, move.to);
    EXPECT_EQ(record()->moveCount(), moves_before + 1);
    // A move costs one point: if no deal came before it, the score goes from 500 to 499.
    EXPECT_EQ(record()->score(), score_before - 1);
    EXPECT_EQ(record()->score(), ack.score);
    EXPECT_EQ(record()->gamePlayData(), logic().ToInfo());
    // The saved text carries one command for each step that can be undone, which is what lets a
    // resumed game undo them.
    EXPECT_EQ(Json::parse(record()->gamePlayData())["Commands"].size(), static_cast<size_t>(logic().UndoCount()));

    const auto deal = Deal();
    ASSERT_EQ(deal.result, 0);
    EXPECT_EQ(record()->moveCount(), deal.moveCount);
    EXPECT_EQ(record()->gamePlayData(), logic().ToInfo());

    const auto undo = Undo();
    ASSERT_EQ(undo.result, 0);
    EXPECT_EQ(record()->score(), undo.score);
    EXPECT_EQ(record()->moveCount(), undo.moveCount);
    EXPECT_EQ(record()->gamePlayData(), logic().ToInfo());
}

TEST_F(LogicAgentTest, RefusedStepsChangeNoRecordAndStillAnswer) {
    NewGame();
    const std::string text = record()->gamePlayData();
    int raised = 0;
    plays_.onUpdateScore().Add([&](GamePlayInfo*) { ++raised; });

    const auto refused_move = MoveCard(1, 2, {999999});
    EXPECT_EQ(refused_move.result, 1);
    // Nothing can be undone here, as the deal is new and the refused move left no history.
    const auto refused_undo = Undo();
    EXPECT_EQ(refused_undo.result, 1);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Deal().result, 0);
    const std::string dealt_out = record()->gamePlayData();
    const int moves = record()->moveCount();
    // The five accepted deals may have raised the score event, so the count starts again and
    // covers only the refused sixth deal.
    raised = 0;
    const auto refused_deal = Deal();
    EXPECT_EQ(refused_deal.result, 1);
    EXPECT_FALSE(refused_deal.isClearGame());
    EXPECT_EQ(record()->gamePlayData(), dealt_out);
    EXPECT_EQ(record()->moveCount(), moves);
    EXPECT_EQ(raised, 0);
    // Shows that accepted deals do change the text, without which the equality above would prove
    // little.
    EXPECT_NE(text, dealt_out);
}

// Saved mid-game, resumed on a fresh engine: the record keeps its seed and play key, and the engine
// text resumes to the position after the last move with the move in its undo history.
TEST_F(LogicAgentTest, ResumeKeepsSeedAndPlayKeyAndTheUndoHistory) {
    const auto first = NewGame(4242, SpiderSuitType::Suit_1);
    const Move move = LegalMove();
    ASSERT_EQ(MoveCard(move.from, move.to, {move.card}).result, 0);
    const std::string saved = record()->gamePlayData();
    const int undo_count = logic().UndoCount();
    const int score = record()->score();

    PJ::EngineContext other_engine;
    LogicAgent other(other_engine.Logic());
    // The seed 777 and Suit_4 are ignored when a game is resumed: the record keeps its first seed
    // and Suit_1, and the engine is filled from the record's text.
    EXPECT_TRUE(other.Init_Spider(777, SpiderSuitType::Suit_4));
    EXPECT_TRUE(other.isResumedGame());
    const auto layout = Layout(other, SpiderSuitType::Suit_4);
    ASSERT_EQ(layout.result, 0);
    EXPECT_EQ(record()->seedID(), first.seed);
    EXPECT_EQ(record()->playKey(), first.playKey);
    EXPECT_EQ(record()->selectSuitType(), SpiderSuitType::Suit_1);
    EXPECT_EQ(record()->score(), score);
    EXPECT_EQ(other_engine.Logic().UndoCount(), undo_count);
    // Still one record, because resuming goes on with the current one and creates no other.
    EXPECT_EQ(plays_.GetCountOfGamePlayInfo(), 1);
    const Json resumed = Json::parse(other_engine.Logic().ToInfo());
    const Json before = Json::parse(saved);
    EXPECT_EQ(resumed["SlotPlay"], before["SlotPlay"]);
    EXPECT_EQ(resumed["SlotDeck"], before["SlotDeck"]);

    // Sent by hand because the Undo helper talks to agent_, whose engine still holds the first
    // game.
    std::optional<Spider::UndoAck> undo;
    other.RequestUndo_Spider([&](const Spider::UndoAck& ack) { undo = ack; });
    ASSERT_TRUE(undo.has_value());
    EXPECT_EQ(undo->result, 0);
    EXPECT_EQ(other_engine.Logic().UndoCount(), undo_count - 1);
}

struct UnusableSave {
    const char* name;
    // Stored in the record as it stands, except for "corrupt piles", which the test replaces with
    // a real save that has been damaged.
    std::string text;
};

class UnusableSaveTest : public LogicAgentTest, public ::testing::WithParamInterface<UnusableSave> {};

// A saved text that cannot be resumed is dropped with a log line; a new game is dealt and recorded.
TEST_P(UnusableSaveTest, DropsTheSaveAndDealsNew) {
    NewGame();
    // Puts an entry in the move history, so that the IsUndoable check below has something to see
    // cleared.
    ASSERT_TRUE(history_.CreateMoveCardActionInfo<Info::Game::MoveCardActionInfo>() != nullptr);
    std::string text = GetParam().text;
    if (text == "corrupt piles") {
        Json saved = Json::parse(record()->gamePlayData());
        // Still valid JSON with all its parts, but the cards of the first pile are gone. This case
        // gets past the parser and has to be refused for its content.
        saved["SlotPlay"][0]["Cards"] = Json::array();
        text = saved.dump();
    }
    record()->SetGamePlayData(text);
    const int old_id = record()->uniqueID();

    engine::ScopedLogCapture capture;
    EXPECT_FALSE(agent_.Init_Spider(99, SpiderSuitType::Suit_1));
    EXPECT_TRUE(capture.sink().Contains("cannot be resumed"));
    // Init_Spider only drops the old record; the new one appears with the layout request. Its
    // different id shows that the old record was not filled again.
    EXPECT_EQ(record(), nullptr);
    EXPECT_FALSE(history_.IsUndoable());
    const auto ack = Layout(agent_, SpiderSuitType::Suit_1);
    ASSERT_EQ(ack.result, 0);
    ASSERT_NE(record(), nullptr);
    EXPECT_NE(record()->uniqueID(), old_id);
    EXPECT_EQ(record()->seedID(), ack.seed);
    EXPECT_EQ(record()->score(), 500);
    EXPECT_EQ(record()->gamePlayData(), logic().ToInfo());
    EXPECT_EQ(logic().UndoCount(), 0);
}

// The cases run from text that is no JSON, through JSON that lacks a part, to a save of another
// kind of game. The last argument turns each name into the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnusableSaveTest,
    ::testing::Values(UnusableSave{"NotJson", "not json at all"}, UnusableSave{"Empty", ""},
                      UnusableSave{"EmptyObject", "{}"},
                      UnusableSave{"NoInfo", R"({"SlotPlay":[],"SlotDeck":[],"SlotTrash":[]})"},
                      UnusableSave{"Klondike", R"({"Info":{"Kind":3,"Mode":4,"Stage":1,"Seed":1},
                                   "SlotPlay":[],"SlotDeck":[],"SlotTrash":[]})"},
                      UnusableSave{"NoStock", R"({"Info":{"Kind":1,"Mode":1,"Stage":1,"Seed":1},
                                   "SlotPlay":[],"SlotTrash":[]})"},
                      UnusableSave{"CorruptPiles", "corrupt piles"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no record manager current, the layout, deal and undo still go through the engine and are
// answered; the agent only logs that the game was not recorded.
TEST_F(LogicAgentTest, WithoutPlayRecordsTheStepsStillAnswer) {
    plays_.UnInitInstance();
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(agent_.Init_Spider(5, SpiderSuitType::Suit_1));
    const auto ack = Layout(agent_, SpiderSuitType::Suit_1);
    EXPECT_EQ(ack.result, 0);
    EXPECT_TRUE(capture.sink().Contains("not recorded"));
    EXPECT_EQ(Deal().result, 0);
    EXPECT_EQ(Undo().result, 0);
}

// Init_Spider is not called, so the engine has no game. The callbacks still come, with a result
// other than 0, and a refused layout must not create a record.
TEST_F(LogicAgentTest, WithoutAGameEveryRequestAnswersRefused) {
    EXPECT_EQ(Layout(agent_, SpiderSuitType::Suit_1).result, 1);
    EXPECT_EQ(record(), nullptr);
    EXPECT_NE(MoveCard(1, 2, {3}).result, 0);
    EXPECT_NE(Deal().result, 0);
    EXPECT_NE(Undo().result, 0);
    EXPECT_EQ(record(), nullptr);
}

TEST_F(LogicAgentTest, InstanceIsTheFirstAgent) {
    EXPECT_EQ(LogicAgent::instance(), &agent_);
    {
        // The second agent lives only in this block: neither its creation nor its destruction may
        // change which agent is the instance.
        PJ::EngineContext other_engine;
        LogicAgent second(other_engine.Logic());
        EXPECT_EQ(LogicAgent::instance(), &agent_);
    }
    EXPECT_EQ(LogicAgent::instance(), &agent_);
    // Nothing is compared after these two calls; they only have to return.
    agent_.UseLocalPush(true);
    agent_.RegistLocalPush();
}

}  // namespace
}  // namespace Client::Rule
