/*
 * Exercises the saved state of a card game: time values, move history, play records and results,
 * mostly by writing a game to JSON text and reading it back. The fixture loads the definition
 * tables and sets up a registry; tests create or load a game through it and reach history and play
 * records through static instances. A running game has to be destroyed before another text can be
 * loaded, so the two calls come in pairs.
 */
#include <gtest/gtest.h>

#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "table/records/card_action_info_manager.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_play_info.h"
#include "table/records/game_result.h"

namespace Client::Info {
namespace {

using Game::CardActionInfoManager;
using Game::GamePlayInfoManager;
using Game::MoveCardEntry;
using Game::OpenDeckEntry;
using Game::TrashCardEntry;

// Each pair is checked both ways, so text and value have to match exactly. Days and the fraction
// appear only when not zero: 26 hours give 1.02:00:00, and one tick is the last of seven fraction
// digits.
TEST(TimeSpan, ConstantForm) {
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::FromSeconds(205.123), "00:03:25.1230000"},
        {TimeSpan::FromSeconds(26 * 3600), "1.02:00:00"},
        {TimeSpan{}, "00:00:00"},
        {TimeSpan{-TimeSpan::kTicksPerSecond * 61}, "-00:01:01"},
        {TimeSpan{1}, "00:00:00.0000001"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToText(), text);
        EXPECT_EQ(TimeSpan::Parse(text), span) << text;
    }
    EXPECT_EQ(TimeSpan::FromSeconds(0.0015).ticks, 20'000);  // half a millisecond rounds away from zero
    EXPECT_EQ(TimeSpan::Parse("00:00:00.5")->ticks, 5'000'000);
    // A bare whole number is days: "0" is the initial text of the cloud's time variables.
    EXPECT_EQ(TimeSpan::Parse("0"), TimeSpan{});
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan{3 * TimeSpan::kTicksPerDay});
    EXPECT_EQ(TimeSpan::Parse("-2"), TimeSpan{-2 * TimeSpan::kTicksPerDay});
    EXPECT_FALSE(TimeSpan::Parse("3x").has_value());
    // Fields need two digits, minutes stay below 60, a dot needs digits after it, and a day count
    // needs all three fields behind it; a miss gives an empty optional, not a partial value.
    for (const char* bad : {"", "-", "1:00:00", "1:2:3", "00:60:00", "00:00:00.", "abc", "00:00:00x", "1.00:00"}) {
        EXPECT_FALSE(TimeSpan::Parse(bad).has_value()) << bad;
    }
}

// Members are built in order and destroyed in reverse, so the log capture covers the tables and
// registry from start to end, and the resources outlive both.
class GameRecordsTest : public ::testing::Test {
protected:
    GameRecordsTest() : resources_(SPIDER_RESOURCE_DIR) {
        // Set before the tables load and cleared in the destructor body, which runs before the
        // members go, so the static pointer does not outlast resources_.
        engine::Resources::SetCurrent(&resources_);
        tables_.Init();
        tables_.Load();
        registry_.Init();
    }
    ~GameRecordsTest() override { engine::Resources::SetCurrent(nullptr); }

    CardActionInfoManager& history() { return *GameInfo<CardActionInfoManager>::instance(); }
    GamePlayInfoManager& plays() { return *GameInfo<GamePlayInfoManager>::instance(); }

    // Records one move as a single history entry. A failed ASSERT leaves only this helper, not the
    // calling test.
    void Move(int from, int to, std::vector<int> cards, std::vector<int> open = {}) {
        auto* move = history().CreateMoveCardActionInfo<Game::Spider::MoveCardActionInfo>();
        ASSERT_NE(move, nullptr);
        move->SetMoveCardUIDList({MoveCardEntry{from, to, std::move(cards)}});
        move->SetOpenCardUIDList(open);
    }

    engine::ScopedLogCapture quiet_;
    engine::Resources resources_;
    Data::DefinitionDataManager tables_;
    GameInfoManager registry_;
};

TEST_F(GameRecordsTest, FreshGameText) {
    EXPECT_EQ(registry_.SaveToJsonText(), "");
    registry_.CreateGame(1);
    EXPECT_TRUE(registry_.isNewGame());
    EXPECT_EQ(registry_.gameType(), Data::Definition::GameType::Spider);
    // Empty lists and the absent current record are left out of the text, so a fresh game is this
    // short.
    EXPECT_EQ(registry_.SaveToJsonText(), R"({"game_id":1,"CardAction":{"game_type":"Spider"},"GamePlay":{"id_count":0}})");
}

TEST_F(GameRecordsTest, HistoryStacksAndUndo) {
    registry_.CreateGame(1);
    Move(3, 7, {10, 11, 12, 13}, {41});
    Move(4, 5, {20});
    Move(5, 6, {});
    EXPECT_TRUE(history().IsUndoable());
    auto text = registry_.SaveToJsonText();
    // Done moves sit in redo_list and count as undoable; undo_list stays out of the text while
    // empty. The newest move comes first, hence id 3 at the head.
    EXPECT_EQ(text.find("undo_list"), std::string::npos);
    EXPECT_NE(text.find(R"("redo_list":[{"type":"MoveCard","info":{"unique_id":3,"clear_game":false,)"
                        R"("move_card_list":[{"original_slot_uid":5,"target_slot_uid":6}]}})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"unique_id":1,"clear_game":false,"move_card_list":[{"original_slot_uid":3,"target_slot_uid":7,)"
                        R"("card_uid":[10,11,12,13]}],"open_card_uid_list":[41]})"),
              std::string::npos)
        << text;

    // Popping hands back the newest move and shifts it to the other list, so three moves become
    // counts of 2 and 1.
    auto* undone = history().PopRedoCardActionInfoAtLast();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->uniqueID(), 3);
    EXPECT_TRUE(history().IsRedoable());
    auto& impl = *registry_.GetGameInfoByGameInfoType<Game::CardActionInfoManagerImpl>(GameInfoType::CardAction);
    EXPECT_EQ(impl.redoCount(), 2u);
    EXPECT_EQ(impl.undoCount(), 1u);
    // A new move drops what was undone, so there is nothing left to redo.
    Move(1, 2, {30});
    EXPECT_FALSE(history().IsRedoable());
}

TEST_F(GameRecordsTest, HistoryOrderSurvivesALoadAndEmptyEntriesKeepTheirPlace) {
    registry_.CreateGame(1);
    Move(1, 2, {1});
    Move(2, 3, {2});
    const std::string text = registry_.SaveToJsonText();
    registry_.DestoryGame();
    ASSERT_TRUE(registry_.LoadFromJsonText(text));
    EXPECT_FALSE(registry_.isNewGame());
    EXPECT_EQ(registry_.SaveToJsonText(), text);
    EXPECT_EQ(history().PopRedoCardActionInfoAtLast()->uniqueID(), 2);

    registry_.DestoryGame();
    // Two entries that cannot become records, one of unknown type and one without a type, still
    // take a place each: the count is 3 and the first two pops give null.
    ASSERT_TRUE(registry_.LoadFromJsonText(
        R"({"game_id":1,"CardAction":{"game_type":"Spider","redo_list":[{"type":"Unknown","info":{}},{"info":{}},)"
        R"({"type":"OpenDeck","info":{"unique_id":9,"deck_slot_id":4}}]}})"));
    auto& impl = *registry_.GetGameInfoByGameInfoType<Game::CardActionInfoManagerImpl>(GameInfoType::CardAction);
    EXPECT_EQ(impl.redoCount(), 3u);
    EXPECT_EQ(history().PopRedoCardActionInfoAtLast(), nullptr);
    EXPECT_EQ(history().PopRedoCardActionInfoAtLast(), nullptr);
    auto* deal = dynamic_cast<Game::Spider::OpenDeckCardActionInfo*>(history().PopRedoCardActionInfoAtLast());
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->deckSlotID(), 4);
    // Null here means an empty history, unlike the two above; only the count tells the cases
    // apart.
    EXPECT_EQ(history().PopRedoCardActionInfoAtLast(), nullptr);
}

TEST_F(GameRecordsTest, RecordsOfEachVariant) {
    registry_.CreateGame(1);
    auto* deal = history().CreateOpenDeckCardActionInfo<Game::Spider::OpenDeckCardActionInfo>();
    ASSERT_NE(deal, nullptr);
    std::vector<int> run_a(13), run_b(13);
    for (int i = 0; i < 13; ++i) {
        run_a[i] = 100 + i;
        run_b[i] = 200 + i;
    }
    deal->SetDeckSlotUID(1);
    deal->SetOpenDeckList({OpenDeckEntry{2, 50}, OpenDeckEntry{3, 51}});
    deal->SetTrashCardList({TrashCardEntry{2, 12, run_a}, TrashCardEntry{3, 13, run_b}});
    deal->SetOpenCardUIDList({7});
    // The setter appends: 7 then 8 gives both.
    deal->SetOpenCardUIDList({8});
    EXPECT_EQ(deal->openCardUIDList(), (std::vector<int>{7, 8}));
    const std::string text = registry_.SaveToJsonText();
    registry_.DestoryGame();
    ASSERT_TRUE(registry_.LoadFromJsonText(text));
    auto* loaded = dynamic_cast<Game::Spider::OpenDeckCardActionInfo*>(history().PopRedoCardActionInfoAtLast());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->trashCardList().size(), 2u);
    EXPECT_EQ(loaded->trashCardList()[0].trash_card_uid, run_a);
    EXPECT_EQ(loaded->trashCardList()[1].trash_card_uid, run_b);
    EXPECT_EQ(loaded->openDeckList()[1], (OpenDeckEntry{3, 51}));

    Game::Klondike::OpenDeckCardActionInfoImpl klondike(5);
    klondike.SetReload(true);
    klondike.SetFreeSlotUID(9);
    klondike.SetDeckSlotUID(2);
    // The reload flag and the free slot are not carried by the saved data and return as false and
    // 0; the deck slot is kept.
    const auto json = nlohmann::json::parse(klondike.SaveToJsonData().dump());
    Game::Klondike::OpenDeckCardActionInfoImpl back(0);
    ASSERT_TRUE(back.LoadFromJsonData(&json));
    EXPECT_FALSE(back.isReload());
    EXPECT_EQ(back.freeSlotUID(), 0);
    EXPECT_EQ(back.deckSlotUID(), 2);

    Game::CardActionInfoManagerImpl freecell;
    freecell.LoadFromJsonData(nullptr);
    const auto fc = nlohmann::json::parse(R"({"game_type":"FreeCell"})");
    ASSERT_TRUE(freecell.LoadFromJsonData(&fc));
    // FreeCell has no deal records: the call gives null and adds nothing to the history, so
    // callers have to check the pointer.
    EXPECT_EQ(freecell.CreateOpenDeckCardActionInfo<Game::OpenDeckCardActionInfo>(), nullptr);
    EXPECT_EQ(freecell.redoCount(), 0u);
    EXPECT_NE(freecell.CreateMoveCardActionInfo<Game::FreeCell::MoveCardActionInfo>(), nullptr);
}

TEST_F(GameRecordsTest, PlayRecordEventsAndRoundTrip) {
    registry_.CreateGame(1);
    std::vector<std::string> events;
    // Handlers stay attached to the manager when a game is destroyed, so the same list collects
    // events across the loads below.
    plays().onCreateGamePlayInfo().Add([&](Game::GamePlayInfo*) { events.push_back("create"); });
    plays().onDestroyGamePlayInfo().Add([&](Game::GamePlayInfo*) { events.push_back("destroy"); });
    plays().onUpdateScore().Add([&](Game::GamePlayInfo* r) { events.push_back("score " + std::to_string(r->score())); });
    EXPECT_EQ(plays().seedID(), 0);
    EXPECT_EQ(plays().playKey(), "");
    EXPECT_EQ(plays().SavePrevGamePlayInfo(), "");

    auto& record = plays().CreateGamePlayInfo();
    plays().SelectCurrGamePlayInfo(record.uniqueID());
    record.SetScore(500);
    // Setting the same score again still raises the event.
    record.SetScore(500);
    record.SetSeedID(1234);
    record.SetPlayKey("key-1");
    record.SetSuitType(Data::Definition::SpiderSuitType::Suit_2);
    record.SetGamePlayData(R"({"state":"x\"y"})");
    record.UpdatePlayTime(205.123);
    record.UpdateRawPlayTime(3);
    record.HintCountUp();
    record.SetPlayDayTime(DateTime{2024, 5, 1, 0, 0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"create", "score 500", "score 500"}));

    const std::string text = registry_.SaveToJsonText();
    // The inner JSON is stored as a string, so its quotes and backslash are escaped once more.
    // 205.123 s is 3 min 25.123 s.
    EXPECT_NE(text.find(R"("GamePlay":{"id_count":1,"into_list":[{"unique_id":1,"play_time":"00:03:25.1230000","score":500,)"
                        R"("move_count":0,"hint_count":1,"undo_count":0,"seed_id":1234,"play_key":"key-1","suit_type":"Suit_2",)"
                        R"("play_day_time":"2024-05-01T00:00:00","game_play_data":"{\"state\":\"x\\\"y\"}"}],"curr_info":1})"),
              std::string::npos)
        << text;

    registry_.DestoryGame();
    EXPECT_EQ(events.back(), "destroy");
    // The destroyed record remains reachable as the previous one and can still be saved.
    EXPECT_NE(plays().prevGamePlayInfo(), nullptr);
    EXPECT_FALSE(plays().SavePrevGamePlayInfo().empty());
    ASSERT_TRUE(registry_.LoadFromJsonText(text));
    EXPECT_EQ(events.back(), "create");
    // Raw play time is not in the text, so the 3 s added above are gone after a load.
    EXPECT_EQ(plays().currGamePlayInfo()->rawPlayTime(), TimeSpan{});
    // The mode is not saved: a set play day marks a resumed daily deal, so its day is still booked.
    EXPECT_EQ(plays().currGamePlayInfo()->gameModeType(), Game::GameModeType::DailyChallenge);
    EXPECT_EQ(registry_.SaveToJsonText(), text);

    registry_.DestoryGame();
    // Both dates are 19 characters long. The first day of year 1 counts as no play day, so the
    // mode falls back to Normal.
    const auto normal = std::string(text).replace(text.find("2024-05-01T00:00:00"), 19, "0001-01-01T00:00:00");
    ASSERT_TRUE(registry_.LoadFromJsonText(normal));
    EXPECT_EQ(plays().currGamePlayInfo()->gameModeType(), Game::GameModeType::Normal);
}

TEST_F(GameRecordsTest, LoadingWithoutCurrentRecordRaisesNothing) {
    int created = 0;
    plays().onCreateGamePlayInfo().Add([&](Game::GamePlayInfo*) { ++created; });
    // The record is listed but curr_info is absent, so it loads without becoming current and no
    // create event follows.
    ASSERT_TRUE(registry_.LoadFromJsonText(R"({"game_id":1,"GamePlay":{"id_count":1,"into_list":[{"unique_id":1}]}})"));
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(plays().hasCurrGamePlayInfo());
    EXPECT_EQ(plays().GetCountOfGamePlayInfo(), 1);
}

TEST_F(GameRecordsTest, RegistryLoadRules) {
    EXPECT_FALSE(registry_.LoadFromJsonText(""));
    EXPECT_FALSE(registry_.LoadFromJsonText("garbage"));
    EXPECT_FALSE(registry_.LoadFromJsonText("[1]"));
    EXPECT_FALSE(registry_.isCreated());

    registry_.CreateGame(1);
    registry_.DestoryGame();
    // An empty object still loads and gives game id 1, that of the game destroyed just before; it
    // counts as a resumed game, not a new one.
    ASSERT_TRUE(registry_.LoadFromJsonText("{}"));
    EXPECT_EQ(registry_.gameID(), 1);
    EXPECT_TRUE(registry_.isCreated());
    EXPECT_FALSE(registry_.isNewGame());
    // Refused because a game is already running.
    EXPECT_FALSE(registry_.LoadFromJsonText("{}"));

    registry_.DestoryGame();
    ASSERT_TRUE(registry_.LoadFromJsonText(
        R"({"game_id":1,"CardAction":{"game_type":"Spider","redo_list":[{"type":"MoveCard","info":{"unique_id":1}}]}})"));
    EXPECT_TRUE(history().IsUndoable());
    EXPECT_EQ(plays().GetCountOfGamePlayInfo(), 0);
}

TEST_F(GameRecordsTest, CreateGameTwiceDestroysTheFirst) {
    registry_.CreateGame(1);
    Move(1, 2, {3});
    int destroyed = 0;
    plays().onDestroyGamePlayInfo().Add([&](Game::GamePlayInfo*) { ++destroyed; });
    plays().SelectCurrGamePlayInfo(plays().CreateGamePlayInfo().uniqueID());
    // The second call tears the first game down by itself: history and records go, and one destroy
    // event is raised.
    registry_.CreateGame(1);
    EXPECT_FALSE(history().IsUndoable());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(plays().GetCountOfGamePlayInfo(), 0);
}

// A long game: the whole text comes back byte for byte.
TEST_F(GameRecordsTest, LongMoveHistoryRoundTripIsByteIdentical) {
    registry_.CreateGame(1);
    auto& record = plays().CreateGamePlayInfo();
    plays().SelectCurrGamePlayInfo(record.uniqueID());
    record.SetGamePlayData(std::string(4000, 'g'));
    for (int i = 0; i < 500; ++i) {
        // Every tenth entry is a deal, giving 450 moves and 50 deals. Moves open a card only when
        // i is divisible by 3, so the optional list is both present and absent; for i = 3 the move
        // goes from 5 to 8 and opens 10.
        if (i % 10 == 9) {
            auto* deal = history().CreateOpenDeckCardActionInfo<Game::Spider::OpenDeckCardActionInfo>();
            deal->SetDeckSlotUID(1);
            std::vector<OpenDeckEntry> cards;
            for (int p = 0; p < 10; ++p) cards.push_back({p + 2, 100 + i + p});
            deal->SetOpenDeckList(cards);
        } else {
            Move(i % 10 + 2, (i + 3) % 10 + 2, {i, i + 1, i + 2}, i % 3 == 0 ? std::vector<int>{i + 7} : std::vector<int>{});
        }
    }
    // Undoing entries 499 down to 495, a deal and four moves, fills undo_list too, so both lists
    // are covered.
    for (int i = 0; i < 5; ++i) history().PopRedoCardActionInfoAtLast();
    const std::string first = registry_.SaveToJsonText();
    registry_.DestoryGame();
    ASSERT_TRUE(registry_.LoadFromJsonText(first));
    const std::string second = registry_.SaveToJsonText();
    EXPECT_EQ(second, first);
    registry_.DestoryGame();
    ASSERT_TRUE(registry_.LoadFromJsonText(second));
    EXPECT_EQ(registry_.SaveToJsonText(), first);
}

TEST(GameResult, ResultsAndIds) {
    Object::GameResultManager manager;
    manager.Init();
    auto& first = manager.CreateGameResult();
    first.SetClearDayTime(DateTime{2021, 3, 14, 18, 30, 0});
    // Only the day is kept; 18:30 is cut to midnight.
    EXPECT_EQ(first.clearDayTime(), (DateTime{2021, 3, 14, 0, 0, 0}));
    manager.DestroyGameResultAll();
    EXPECT_EQ(manager.GetGameResultByUniqueID(1), nullptr);
    manager.Init();
    // Neither destroying all results nor Init resets the id counter: id 1 was used, so the next is
    // 2.
    EXPECT_EQ(manager.CreateGameResult().uniqueID(), 2);
    manager.DestoryGameResult(2);
    EXPECT_EQ(manager.GetCountOfGameResult(), 0);
    EXPECT_EQ(manager.GetGameResultByIndex(0), nullptr);
}

}  // namespace
}  // namespace Client::Info
