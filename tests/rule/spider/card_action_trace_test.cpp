// Golden command traces of the Spider move and deal actions: every card command with its delay,
// durations, keep-order flag and drawing offset, every sound, the call of on_finish and the frame in
// which all cards are at rest again, each stamped with its frame from the start of the play. A sound
// shows in the frame the sound player plays it: its tick after the request.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/rule/card_action_fixture.h"

namespace Client::Rule::Testing {
namespace {

using Info::Game::MoveCardEntry;
using Info::Game::OpenDeckEntry;
using Info::Game::TrashCardEntry;

// Plays eight named Spider scenarios under three sets of timings and compares what the cards, the
// sounds and on_finish did, frame by frame, with a stored text. Cases() supplies the rows, each a
// scenario name, a timing and the expected trace. MatchesGolden applies the timing, has a SetUp
// helper lay out the cards and build the record, and hands the action call to Play, which restarts
// the trace, runs frames until the play is over and checks that nothing follows. The test then
// checks the piles and compares the whole trace. Timings have to be applied before the play, and
// an undo needs its forward play first.
enum class Timing { Shipped, Zero, HalfUndo };

// One row of the suite. The name selects the branch in MatchesGolden and also becomes part of the
// test name, so it may hold only letters, digits and underscores, and each name and timing pair
// may occur once.
struct TraceCase {
    std::string name;
    Timing timing;
    // Compared as a whole string, so the order of lines within a frame and the final newline count
    // too. In each frame the sound lines stand last.
    std::string golden;
};

// The result ends up in the generated test names, which restricts it to letters, digits and
// underscores. The switch has no default, so compilers that check enum switches can warn when a
// new Timing is not handled.
std::string TimingName(Timing timing) {
    switch (timing) {
        case Timing::Shipped: return "shipped";
        case Timing::Zero: return "zero";
        case Timing::HalfUndo: return "half_undo";
    }
    // Reached only by a value outside the enumerators. It keeps every path returning a string, but
    // GoogleTest would not accept the question mark in a test name.
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TraceCase. It keeps the long golden text out of the parameter's printed form: a row shows as
// run_move/zero.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name << "/" << TimingName(c.timing); }

// Adds timings, scenario tables and the play loop to the shared card action fixture. The SetUp
// helpers put cards on the table and return a record, but start no play themselves.
class CardActionTraceTest : public CardActionTest, public ::testing::WithParamInterface<TraceCase> {
protected:
    void ApplyTiming(Timing timing) {
        // Each variant starts from the shipped values. HalfUndo therefore differs in undoTimeScale
        // alone, and a difference between its trace and the shipped one can come only from that
        // scale.
        Data::CardSeqTimeData t = ShippedTimings();
        // Replaces the whole structure by a default-constructed one; the zero goldens show every
        // delay and duration as 0.0000 with it.
        if (timing == Timing::Zero) t = Data::CardSeqTimeData{};
        if (timing == Timing::HalfUndo) t.undoTimeScale = 0.5f;
        SetTimings(t);
    }

    // Plays and runs until on_finish has come and every card is at rest. "all idle" marks each frame in
    // which the last moving card came to rest.
    void Play(const std::function<void(CardAction::OnFinish)>& play) {
        // Lets movement left from laying out the table end first, so that it cannot enter the
        // trace. A failed ASSERT here leaves only Play; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(RunUntil([this] { return AllIdle(); })) << "the table never came to rest";
        // Restarts the trace and its frame count. An undo case calls Play twice, and its golden
        // holds only the second play, counted from f0 again.
        Mark();
        // Has to be cleared before play(), because an action may call on_finish before Redo or
        // Undo returns, and because the forward play of an undo case has already counted one.
        finished_ = 0;
        play([this] {
            ++finished_;
            Note("finish");
        });
        // Sampled after play(), since forward plays issue their first commands at f0, whereas the
        // undo of a plain deal issues none before f1. Starting from the true state avoids noting a
        // rest that no movement came before.
        bool was_idle = AllIdle();
        // Both conditions are needed because their order varies: the three-card move finishes at
        // f1 and rests at f17, while the run-completing move rests at f73 and finishes at f74.
        const bool done = RunUntil([&] {
            const bool idle = AllIdle();
            // Notes only the change from moving to resting. A play in stages can give several such
            // lines, as kRunMove does at f13 and f73. If a new stage starts in the very frame the
            // old one ends, no rest is seen and no line is written.
            if (idle && !was_idle) Note("all idle");
            was_idle = idle;
            return finished_ > 0 && idle;
        });
        ASSERT_TRUE(done) << "the play never ended";
        for (int i = 0; i < 3; ++i) Frame();  // nothing may follow
        // Checked after the extra frames, so a second, late call of on_finish fails the test as
        // well.
        EXPECT_EQ(finished_, 1);
        ExpectAtRest();
    }

    // Column 1: H5 open, then S9 S8 S7; column 2: H10. The three spades move to column 2.
    Info::Game::Spider::MoveCardActionInfo* SetUpThreeCardMove() {
        // The arguments are pile, uid, card value and whether the card is open. Values run
        // thirteen to a suit: spades from 1, hearts from 27, diamonds from 40. So 31 is the heart
        // Five (27 + 4) and 36 the heart Ten.
        Put(1, 110, 31, true);
        Put(1, 101, 9, true);
        Put(1, 102, 8, true);
        Put(1, 103, 7, true);
        Put(2, 120, 36, true);
        auto* record = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
        // The uids go from the lowest card of the group to the top one. The trace follows this
        // order: 101 leaves at once, 102 after 0.0333 and 103 after 0.0666.
        record->SetMoveCardUIDList({MoveCardEntry{1, 2, {101, 102, 103}}});
        return record;
    }

    // Column 3: D2 face down under S6; S6 moves to column 2 (H7) and exposes D2.
    Info::Game::Spider::MoveCardActionInfo* SetUpExposingMove() {
        // Put first so that it lies under 131. Its value 41 is 40 + 1, the diamond Two, and false
        // leaves it face down for the play to open.
        Put(3, 130, 41, false);
        Put(3, 131, 6, true);
        Put(2, 120, 33, true);
        auto* record = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
        record->SetMoveCardUIDList({MoveCardEntry{3, 2, {131}}});
        // The record names the exposed card explicitly; this entry is what the Open command for
        // 130 in the golden answers to.
        record->SetOpenCardUIDList({130});
        return record;
    }

    // Column 4: spades K..2 (uids 200-211); column 5: H3 under the spade Ace 221. The Ace completes
    // the run, which goes to foundation 12 Ace first.
    Info::Game::Spider::MoveCardActionInfo* SetUpRunCompletingMove() {
        // Gives uid 200 the King (13) and uid 211 the Two (13 - 11), so a higher uid lies nearer
        // the top of the column.
        for (int i = 0; i < 12; ++i) Put(4, 200 + i, 13 - i, true);
        // Keeps column 5 from being empty after the Ace leaves, and lets the undo case check that
        // 221 comes back on top of 220.
        Put(5, 220, 29, true);
        Put(5, 221, 1, true);
        std::vector<int> run{221};
        // Counts down from the Two to the King after the Ace, which gives 13 entries: 221, 211,
        // 210 and so on to 200.
        for (int uid = 211; uid >= 200; --uid) run.push_back(uid);
        auto* record = history().CreateMoveCardActionInfo<Info::Game::Spider::MoveCardActionInfo>();
        record->SetMoveCardUIDList({MoveCardEntry{5, 4, {221}}});
        // Names pile 4 as the source for the whole run, the Ace included, although the Ace starts
        // in pile 5: the move entry has taken it to pile 4 by then.
        record->SetTrashCardList({TrashCardEntry{4, kFoundation0, run}});
        return record;
    }

    // Each column holds one open heart; the stock holds 300-309, 309 on top. Column i gets 309 - i.
    Info::Game::Spider::OpenDeckCardActionInfo* SetUpTenCardDeal() {
        // Hearts Ace to Ten, one for each column, under uids 500 to 509.
        for (int i = 0; i < 10; ++i) Put(kColumn0 + i, 500 + i, 27 + i, true);
        // Exactly ten cards, so the deal empties the stock. The last one put, 309, is on top.
        for (int i = 0; i < 10; ++i) Put(kDeck, 300 + i, 14 + i, false);
        auto* record = history().CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
        record->SetDeckSlotUID(kDeck);
        std::vector<OpenDeckEntry> deals;
        // Takes the stock from the top down: the first column gets 309, the last one 300. The
        // order of the list is also the order of the Deploy commands.
        for (int i = 0; i < 10; ++i) deals.push_back(OpenDeckEntry{kColumn0 + i, 309 - i});
        record->SetOpenDeckList(deals);
        return record;
    }

    // Column 1: D9 face down under spades K..2 (400-411); the others one open heart each. The spade
    // Ace 409 dealt to column 1 completes the run and exposes D9 (399).
    Info::Game::Spider::OpenDeckCardActionInfo* SetUpRunCompletingDeal() {
        Put(kColumn0, 399, 48, false);
        // Uid 400 is the King and 411 the Two; 409 is the spade Four (13 - 9). The Ace that
        // completes the run is not in the column yet but comes from the stock.
        for (int i = 0; i < 12; ++i) Put(kColumn0, 400 + i, 13 - i, true);
        for (int i = 1; i < 10; ++i) Put(kColumn0 + i, 500 + i, 27 + i, true);
        // Fills uids 300 to 308 with diamonds Ace to Nine. Uid 308 has value 48, the same as the
        // face-down 399, so cards have to be told apart by uid and not by value.
        for (int i = 0; i < 9; ++i) Put(kDeck, 300 + i, 40 + i, false);
        // The spade Ace, put last so that it is on top and is dealt to the first column.
        Put(kDeck, 309, 1, false);
        auto* record = history().CreateOpenDeckCardActionInfo<Info::Game::Spider::OpenDeckCardActionInfo>();
        record->SetDeckSlotUID(kDeck);
        std::vector<OpenDeckEntry> deals;
        for (int i = 0; i < 10; ++i) deals.push_back(OpenDeckEntry{kColumn0 + i, 309 - i});
        record->SetOpenDeckList(deals);
        // The run starts with the dealt Ace 309 and goes on from the Two 411 to the King 400. Its
        // source is the first column, where the Ace lies once the deal has landed.
        std::vector<int> run{309};
        for (int uid = 411; uid >= 400; --uid) run.push_back(uid);
        record->SetTrashCardList({TrashCardEntry{kColumn0, kFoundation0, run}});
        record->SetOpenCardUIDList({399});
        return record;
    }

    // A count and not a flag, so that a second on_finish within one play shows up as 2.
    int finished_ = 0;
};

// Forward plays; the half-undo rows prove forward timings never use the undo scale.
TEST_P(CardActionTraceTest, MatchesGolden) {
    const TraceCase& c = GetParam();
    ApplyTiming(c.timing);
    // Opened before the table is laid out, so an error logged during the set-up counts against the
    // check at the end too.
    engine::ScopedLogCapture logs;
    const std::string& name = c.name;
    if (name == "three_card_move") {
        auto* record = SetUpThreeCardMove();
        Play([&](auto finish) { move_->Redo(*record, finish); });
        // The moved cards keep their order on top of the Ten.
        EXPECT_EQ(PileUIDs(2), (std::vector<int>{120, 101, 102, 103}));
    } else if (name == "exposing_move") {
        auto* record = SetUpExposingMove();
        Play([&](auto finish) { move_->Redo(*record, finish); });
        EXPECT_TRUE(cards_->GetCardByUniqueID(130)->isOpened());
    } else if (name == "run_move") {
        auto* record = SetUpRunCompletingMove();
        Play([&](auto finish) { move_->Redo(*record, finish); });
        EXPECT_EQ(PileUIDs(kFoundation0).size(), 13u);
        // The column held nothing but the run, so it has to be empty afterwards.
        EXPECT_TRUE(PileUIDs(4).empty());
    } else if (name == "run_move_undo") {
        auto* record = SetUpRunCompletingMove();
        Play([&](auto finish) { move_->Redo(*record, finish); });
        Play([&](auto finish) { move_->Undo(*record, finish); });
        // King to Two as they lay before the move. The Ace is missing here because it belongs back
        // in column 5.
        std::vector<int> column{200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211};
        EXPECT_EQ(PileUIDs(4), column);
        EXPECT_EQ(PileUIDs(5), (std::vector<int>{220, 221}));
        EXPECT_TRUE(PileUIDs(kFoundation0).empty());
    } else if (name == "ten_card_deal") {
        auto* record = SetUpTenCardDeal();
        Play([&](auto finish) { deal_->Redo(*record, finish); });
        // The trace shows commands only; these checks prove that the cards really changed pile and
        // face.
        EXPECT_TRUE(PileUIDs(kDeck).empty());
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(cards_->GetCardByUniqueID(309 - i)->isOpened());
    } else if (name == "ten_card_deal_undo") {
        auto* record = SetUpTenCardDeal();
        // Taken before the forward play, which empties the stock.
        const std::vector<int> stock = PileUIDs(kDeck);
        Play([&](auto finish) { deal_->Redo(*record, finish); });
        Play([&](auto finish) { deal_->Undo(*record, finish); });
        EXPECT_EQ(PileUIDs(kDeck), stock);  // the first column's card on top again
        for (int uid : stock) EXPECT_FALSE(cards_->GetCardByUniqueID(uid)->isOpened());
    } else if (name == "run_deal") {
        auto* record = SetUpRunCompletingDeal();
        Play([&](auto finish) { deal_->Redo(*record, finish); });
        EXPECT_EQ(PileUIDs(kFoundation0).size(), 13u);
        // Only the face-down card is left of the fourteen the column held after the deal; thirteen
        // went to the foundation.
        EXPECT_EQ(PileUIDs(kColumn0), (std::vector<int>{399}));
        EXPECT_TRUE(cards_->GetCardByUniqueID(399)->isOpened());
    } else if (name == "run_deal_undo") {
        auto* record = SetUpRunCompletingDeal();
        const std::vector<int> stock = PileUIDs(kDeck);
        Play([&](auto finish) { deal_->Redo(*record, finish); });
        Play([&](auto finish) { deal_->Undo(*record, finish); });
        EXPECT_EQ(PileUIDs(kDeck), stock);
        // The face-down 399 and the twelve spades; the Ace is in the stock again.
        EXPECT_EQ(PileUIDs(kColumn0).size(), 13u);
        EXPECT_FALSE(cards_->GetCardByUniqueID(399)->isOpened());
    } else {
        // A new scenario needs a branch above as well as rows in Cases(). FAIL returns from the
        // test, so the log and trace checks below are skipped.
        FAIL() << "unknown case " << name;
    }
    EXPECT_EQ(logs.sink().Count(engine::LogLevel::Error), 0u);
    // On a mismatch the message carries the full actual trace, which can be compared with the
    // golden line by line.
    EXPECT_EQ(Trace(), c.golden) << "actual trace of " << name << "/" << TimingName(c.timing) << ":\n" << Trace();
}

// Declared ahead because the instantiation below uses it, while its body needs the goldens that
// follow. Those are constexpr pointers to literals, set without any run-time initialisation, so
// they are ready whenever Cases() is called.
std::vector<TraceCase> Cases();

// The last argument names each test after its row, for example run_move_undo_half_undo, instead of
// by a bare index.
INSTANTIATE_TEST_SUITE_P(Spider, CardActionTraceTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name + "_" + TimingName(info.param.timing); });

// Golden traces.
constexpr const char* kThreeCardMove = R"(f0 101 MoveToSlot d=0.0000 t=0.2000 k=0 o=1000
f0 102 MoveToSlot d=0.0333 t=0.2000 k=0 o=1000
f0 103 MoveToSlot d=0.0666 t=0.2000 k=0 o=1000
f1 finish
f1 sound KEY_CARD_MOVE
f17 all idle
)";

// Without durations the commands and their order stay the same, yet rest still comes only at f2.
// on_finish does not wait for it: it comes at f1 in both timings.
constexpr const char* kThreeCardMoveZero = R"(f0 101 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f0 102 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f0 103 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 finish
f1 sound KEY_CARD_MOVE
f2 all idle
)";

constexpr const char* kExposingMove = R"(f0 131 MoveToSlot d=0.0000 t=0.2000 k=0 o=1000
f0 130 Open d=0.0000 t=0.1000
f1 finish
f1 sound KEY_CARD_MOVE
f1 sound KEY_CARD_OPEN
f13 all idle
)";

constexpr const char* kExposingMoveZero = R"(f0 131 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f0 130 Open d=0.0000 t=0.0000
f1 finish
f1 sound KEY_CARD_MOVE
f1 sound KEY_CARD_OPEN
f2 all idle
)";

// Two stages. The Ace first flies to a position with the keep-order flag set, and six frames after
// it rests the run leaves, Ace first. Offsets fall by 10 from 1130 to 1010, so the Ace has the
// highest. The last card needs 0.6 + 0.3 s, or 54 frames: f19 + 54 = f73, and on_finish comes one
// frame later.
constexpr const char* kRunMove = R"(f0 221 MoveToPosition d=0.0000 t=0.2000 k=1 o=1130
f1 sound KEY_CARD_MOVE
f13 all idle
f19 221 MoveToSlot d=0.0000 t=0.3000 k=0 o=1130
f19 211 MoveToSlot d=0.0500 t=0.3000 k=0 o=1120
f19 210 MoveToSlot d=0.1000 t=0.3000 k=0 o=1110
f19 209 MoveToSlot d=0.1500 t=0.3000 k=0 o=1100
f19 208 MoveToSlot d=0.2000 t=0.3000 k=0 o=1090
f19 207 MoveToSlot d=0.2500 t=0.3000 k=0 o=1080
f19 206 MoveToSlot d=0.3000 t=0.3000 k=0 o=1070
f19 205 MoveToSlot d=0.3500 t=0.3000 k=0 o=1060
f19 204 MoveToSlot d=0.4000 t=0.3000 k=0 o=1050
f19 203 MoveToSlot d=0.4500 t=0.3000 k=0 o=1040
f19 202 MoveToSlot d=0.5000 t=0.3000 k=0 o=1030
f19 201 MoveToSlot d=0.5500 t=0.3000 k=0 o=1020
f19 200 MoveToSlot d=0.6000 t=0.3000 k=0 o=1010
f20 sound KEY_CARD_TRASH_MOVE_SPIDER
f73 all idle
f74 finish
)";

// The six frames between the rest at f2 and the run stage at f8 remain, as from f13 to f19 in the
// shipped trace, so this gap does not come from the timing data.
constexpr const char* kRunMoveZero = R"(f0 221 MoveToPosition d=0.0000 t=0.0000 k=1 o=1130
f1 sound KEY_CARD_MOVE
f2 all idle
f8 221 MoveToSlot d=0.0000 t=0.0000 k=0 o=1130
f8 211 MoveToSlot d=0.0000 t=0.0000 k=0 o=1120
f8 210 MoveToSlot d=0.0000 t=0.0000 k=0 o=1110
f8 209 MoveToSlot d=0.0000 t=0.0000 k=0 o=1100
f8 208 MoveToSlot d=0.0000 t=0.0000 k=0 o=1090
f8 207 MoveToSlot d=0.0000 t=0.0000 k=0 o=1080
f8 206 MoveToSlot d=0.0000 t=0.0000 k=0 o=1070
f8 205 MoveToSlot d=0.0000 t=0.0000 k=0 o=1060
f8 204 MoveToSlot d=0.0000 t=0.0000 k=0 o=1050
f8 203 MoveToSlot d=0.0000 t=0.0000 k=0 o=1040
f8 202 MoveToSlot d=0.0000 t=0.0000 k=0 o=1030
f8 201 MoveToSlot d=0.0000 t=0.0000 k=0 o=1020
f8 200 MoveToSlot d=0.0000 t=0.0000 k=0 o=1010
f9 all idle
f9 sound KEY_CARD_TRASH_MOVE_SPIDER
f10 finish
)";

// The run returns King first, the reverse of the way out. The Ace goes last and only to a
// position, and its move to column 5 follows at f43: 0.3996 + 0.3 s is 42 frames after f1. That
// command falls in the frame the first stage ends, so there is no rest line between the stages.
// on_finish does not wait for the last move.
constexpr const char* kRunMoveUndo = R"(f1 200 MoveToSlot d=0.0000 t=0.3000 k=0 o=1000
f1 201 MoveToSlot d=0.0333 t=0.3000 k=0 o=1000
f1 202 MoveToSlot d=0.0666 t=0.3000 k=0 o=1000
f1 203 MoveToSlot d=0.0999 t=0.3000 k=0 o=1000
f1 204 MoveToSlot d=0.1332 t=0.3000 k=0 o=1000
f1 205 MoveToSlot d=0.1665 t=0.3000 k=0 o=1000
f1 206 MoveToSlot d=0.1998 t=0.3000 k=0 o=1000
f1 207 MoveToSlot d=0.2331 t=0.3000 k=0 o=1000
f1 208 MoveToSlot d=0.2664 t=0.3000 k=0 o=1000
f1 209 MoveToSlot d=0.2997 t=0.3000 k=0 o=1000
f1 210 MoveToSlot d=0.3330 t=0.3000 k=0 o=1000
f1 211 MoveToSlot d=0.3663 t=0.3000 k=0 o=1000
f1 221 MoveToPosition d=0.3996 t=0.3000 k=0 o=1000
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f43 221 MoveToSlot d=0.0000 t=0.2000 k=0 o=1000
f44 finish
f44 sound KEY_CARD_MOVE
f55 all idle
)";

// Each stage shrinks to one frame, but the two stages still run one after the other, at f1 and f2.
constexpr const char* kRunMoveUndoZero = R"(f1 200 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 201 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 202 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 203 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 204 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 205 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 206 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 207 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 208 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 209 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 210 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 211 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 221 MoveToPosition d=0.0000 t=0.0000 k=0 o=1000
f2 221 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f3 finish
f3 all idle
f3 sound KEY_CARD_MOVE
)";

// Delays and durations are both halved: 0.3 becomes 0.15 and the step 0.0333 becomes 0.01665,
// printed as 0.0167. The second stage moves up with them: 0.1998 + 0.15 s is 21 frames, so it
// starts at f22 and not f43.
constexpr const char* kRunMoveUndoHalfUndo = R"(f1 200 MoveToSlot d=0.0000 t=0.1500 k=0 o=1000
f1 201 MoveToSlot d=0.0167 t=0.1500 k=0 o=1000
f1 202 MoveToSlot d=0.0333 t=0.1500 k=0 o=1000
f1 203 MoveToSlot d=0.0500 t=0.1500 k=0 o=1000
f1 204 MoveToSlot d=0.0666 t=0.1500 k=0 o=1000
f1 205 MoveToSlot d=0.0833 t=0.1500 k=0 o=1000
f1 206 MoveToSlot d=0.0999 t=0.1500 k=0 o=1000
f1 207 MoveToSlot d=0.1166 t=0.1500 k=0 o=1000
f1 208 MoveToSlot d=0.1332 t=0.1500 k=0 o=1000
f1 209 MoveToSlot d=0.1499 t=0.1500 k=0 o=1000
f1 210 MoveToSlot d=0.1665 t=0.1500 k=0 o=1000
f1 211 MoveToSlot d=0.1832 t=0.1500 k=0 o=1000
f1 221 MoveToPosition d=0.1998 t=0.1500 k=0 o=1000
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f22 221 MoveToSlot d=0.0000 t=0.1000 k=0 o=1000
f23 finish
f23 sound KEY_CARD_MOVE
f28 all idle
)";

// The ten cards leave one after another, the last after 0.15 s, nine steps of about 0.0167. Unlike
// a plain move, a deal calls on_finish only after the cards rest, here eight frames later.
constexpr const char* kTenCardDeal = R"(f0 309 Deploy d=0.0000 t=0.2500/0.1000 k=0 o=1000
f0 308 Deploy d=0.0167 t=0.2500/0.1000 k=0 o=1000
f0 307 Deploy d=0.0333 t=0.2500/0.1000 k=0 o=1000
f0 306 Deploy d=0.0500 t=0.2500/0.1000 k=0 o=1000
f0 305 Deploy d=0.0667 t=0.2500/0.1000 k=0 o=1000
f0 304 Deploy d=0.0834 t=0.2500/0.1000 k=0 o=1000
f0 303 Deploy d=0.1000 t=0.2500/0.1000 k=0 o=1000
f0 302 Deploy d=0.1167 t=0.2500/0.1000 k=0 o=1000
f0 301 Deploy d=0.1334 t=0.2500/0.1000 k=0 o=1000
f0 300 Deploy d=0.1500 t=0.2500/0.1000 k=0 o=1000
f1 sound KEY_CARD_DECK_MOVE_SPIDER
f38 all idle
f46 finish
)";

// on_finish again comes eight frames after the rest, at f10 after f2, so this wait does not shrink
// with the timings.
constexpr const char* kTenCardDealZero = R"(f0 309 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 308 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 307 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 306 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 305 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 304 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 303 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 302 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 301 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 300 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 sound KEY_CARD_DECK_MOVE_SPIDER
f2 all idle
f10 finish
)";

// The undo keeps the order of the deal, 309 first, although 309 has to end on top of the stock.
// on_finish comes one frame after the commands and does not wait for the rest, in contrast to the
// forward deal.
constexpr const char* kTenCardDealUndo = R"(f1 309 Undeploy d=0.0000 t=0.2500/0.1000 k=0 o=0
f1 308 Undeploy d=0.0167 t=0.2500/0.1000 k=0 o=0
f1 307 Undeploy d=0.0333 t=0.2500/0.1000 k=0 o=0
f1 306 Undeploy d=0.0500 t=0.2500/0.1000 k=0 o=0
f1 305 Undeploy d=0.0667 t=0.2500/0.1000 k=0 o=0
f1 304 Undeploy d=0.0834 t=0.2500/0.1000 k=0 o=0
f1 303 Undeploy d=0.1000 t=0.2500/0.1000 k=0 o=0
f1 302 Undeploy d=0.1167 t=0.2500/0.1000 k=0 o=0
f1 301 Undeploy d=0.1334 t=0.2500/0.1000 k=0 o=0
f1 300 Undeploy d=0.1500 t=0.2500/0.1000 k=0 o=0
f2 finish
f2 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
f38 all idle
)";

// The offset is 1000 here but 0 in the undo traces with real durations, so this text is not just
// the shipped one with its times set to zero.
constexpr const char* kTenCardDealUndoZero = R"(f1 309 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 308 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 307 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 306 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 305 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 304 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 303 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 302 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 301 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 300 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 finish
f2 all idle
f2 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
)";

// Halving also covers the second duration of the pair, 0.1 to 0.05. The commands still start at
// f1, because that first frame is not a scaled time.
constexpr const char* kTenCardDealUndoHalfUndo = R"(f1 309 Undeploy d=0.0000 t=0.1250/0.0500 k=0 o=0
f1 308 Undeploy d=0.0083 t=0.1250/0.0500 k=0 o=0
f1 307 Undeploy d=0.0167 t=0.1250/0.0500 k=0 o=0
f1 306 Undeploy d=0.0250 t=0.1250/0.0500 k=0 o=0
f1 305 Undeploy d=0.0333 t=0.1250/0.0500 k=0 o=0
f1 304 Undeploy d=0.0417 t=0.1250/0.0500 k=0 o=0
f1 303 Undeploy d=0.0500 t=0.1250/0.0500 k=0 o=0
f1 302 Undeploy d=0.0583 t=0.1250/0.0500 k=0 o=0
f1 301 Undeploy d=0.0667 t=0.1250/0.0500 k=0 o=0
f1 300 Undeploy d=0.0750 t=0.1250/0.0500 k=0 o=0
f2 finish
f2 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
f20 all idle
)";

// Only 309, which will join the run, is dealt with the keep-order flag and the raised offset 1130
// that it has again in the run stage. The run leaves six frames after the rest, and 399 is opened
// one frame after that. on_finish comes at f46, long before the rest at f98, whereas the
// run-completing move finishes after its rest.
constexpr const char* kRunDeal = R"(f0 309 Deploy d=0.0000 t=0.2500/0.1000 k=1 o=1130
f0 308 Deploy d=0.0167 t=0.2500/0.1000 k=0 o=1000
f0 307 Deploy d=0.0333 t=0.2500/0.1000 k=0 o=1000
f0 306 Deploy d=0.0500 t=0.2500/0.1000 k=0 o=1000
f0 305 Deploy d=0.0667 t=0.2500/0.1000 k=0 o=1000
f0 304 Deploy d=0.0834 t=0.2500/0.1000 k=0 o=1000
f0 303 Deploy d=0.1000 t=0.2500/0.1000 k=0 o=1000
f0 302 Deploy d=0.1167 t=0.2500/0.1000 k=0 o=1000
f0 301 Deploy d=0.1334 t=0.2500/0.1000 k=0 o=1000
f0 300 Deploy d=0.1500 t=0.2500/0.1000 k=0 o=1000
f1 sound KEY_CARD_DECK_MOVE_SPIDER
f38 all idle
f44 309 MoveToSlot d=0.0000 t=0.3000 k=0 o=1130
f44 411 MoveToSlot d=0.0500 t=0.3000 k=0 o=1120
f44 410 MoveToSlot d=0.1000 t=0.3000 k=0 o=1110
f44 409 MoveToSlot d=0.1500 t=0.3000 k=0 o=1100
f44 408 MoveToSlot d=0.2000 t=0.3000 k=0 o=1090
f44 407 MoveToSlot d=0.2500 t=0.3000 k=0 o=1080
f44 406 MoveToSlot d=0.3000 t=0.3000 k=0 o=1070
f44 405 MoveToSlot d=0.3500 t=0.3000 k=0 o=1060
f44 404 MoveToSlot d=0.4000 t=0.3000 k=0 o=1050
f44 403 MoveToSlot d=0.4500 t=0.3000 k=0 o=1040
f44 402 MoveToSlot d=0.5000 t=0.3000 k=0 o=1030
f44 401 MoveToSlot d=0.5500 t=0.3000 k=0 o=1020
f44 400 MoveToSlot d=0.6000 t=0.3000 k=0 o=1010
f45 399 Open d=0.0000 t=0.1000
f45 sound KEY_CARD_TRASH_MOVE_SPIDER
f46 finish
f46 sound KEY_CARD_OPEN
f98 all idle
)";

// The open still follows one frame after the run stage, at f9 after f8, so the stages keep their
// order without any durations.
constexpr const char* kRunDealZero = R"(f0 309 Deploy d=0.0000 t=0.0000/0.0000 k=1 o=1130
f0 308 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 307 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 306 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 305 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 304 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 303 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 302 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 301 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f0 300 Deploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f1 sound KEY_CARD_DECK_MOVE_SPIDER
f2 all idle
f8 309 MoveToSlot d=0.0000 t=0.0000 k=0 o=1130
f8 411 MoveToSlot d=0.0000 t=0.0000 k=0 o=1120
f8 410 MoveToSlot d=0.0000 t=0.0000 k=0 o=1110
f8 409 MoveToSlot d=0.0000 t=0.0000 k=0 o=1100
f8 408 MoveToSlot d=0.0000 t=0.0000 k=0 o=1090
f8 407 MoveToSlot d=0.0000 t=0.0000 k=0 o=1080
f8 406 MoveToSlot d=0.0000 t=0.0000 k=0 o=1070
f8 405 MoveToSlot d=0.0000 t=0.0000 k=0 o=1060
f8 404 MoveToSlot d=0.0000 t=0.0000 k=0 o=1050
f8 403 MoveToSlot d=0.0000 t=0.0000 k=0 o=1040
f8 402 MoveToSlot d=0.0000 t=0.0000 k=0 o=1030
f8 401 MoveToSlot d=0.0000 t=0.0000 k=0 o=1020
f8 400 MoveToSlot d=0.0000 t=0.0000 k=0 o=1010
f9 399 Open d=0.0000 t=0.0000
f9 sound KEY_CARD_TRASH_MOVE_SPIDER
f10 finish
f10 all idle
f10 sound KEY_CARD_OPEN
)";

// Undoes the stages backwards: 399 is closed at f0, the run comes back from f1, and the deal is
// taken back at f43. The Ace 309 flies only to a position, since it goes on to the stock with the
// other nine cards in the last stage.
constexpr const char* kRunDealUndo = R"(f0 399 Close d=0.0000 t=0.1000
f1 400 MoveToSlot d=0.0000 t=0.3000 k=0 o=1000
f1 401 MoveToSlot d=0.0333 t=0.3000 k=0 o=1000
f1 402 MoveToSlot d=0.0666 t=0.3000 k=0 o=1000
f1 403 MoveToSlot d=0.0999 t=0.3000 k=0 o=1000
f1 404 MoveToSlot d=0.1332 t=0.3000 k=0 o=1000
f1 405 MoveToSlot d=0.1665 t=0.3000 k=0 o=1000
f1 406 MoveToSlot d=0.1998 t=0.3000 k=0 o=1000
f1 407 MoveToSlot d=0.2331 t=0.3000 k=0 o=1000
f1 408 MoveToSlot d=0.2664 t=0.3000 k=0 o=1000
f1 409 MoveToSlot d=0.2997 t=0.3000 k=0 o=1000
f1 410 MoveToSlot d=0.3330 t=0.3000 k=0 o=1000
f1 411 MoveToSlot d=0.3663 t=0.3000 k=0 o=1000
f1 309 MoveToPosition d=0.3996 t=0.3000 k=0 o=1000
f1 sound KEY_CARD_CLOSE
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f43 309 Undeploy d=0.0000 t=0.2500/0.1000 k=0 o=0
f43 308 Undeploy d=0.0167 t=0.2500/0.1000 k=0 o=0
f43 307 Undeploy d=0.0333 t=0.2500/0.1000 k=0 o=0
f43 306 Undeploy d=0.0500 t=0.2500/0.1000 k=0 o=0
f43 305 Undeploy d=0.0667 t=0.2500/0.1000 k=0 o=0
f43 304 Undeploy d=0.0834 t=0.2500/0.1000 k=0 o=0
f43 303 Undeploy d=0.1000 t=0.2500/0.1000 k=0 o=0
f43 302 Undeploy d=0.1167 t=0.2500/0.1000 k=0 o=0
f43 301 Undeploy d=0.1334 t=0.2500/0.1000 k=0 o=0
f43 300 Undeploy d=0.1500 t=0.2500/0.1000 k=0 o=0
f44 finish
f44 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
f80 all idle
)";

// Close, run and deal follow in successive frames, f0, f1 and f2. As in the plain deal undo
// without durations, Undeploy has offset 1000.
constexpr const char* kRunDealUndoZero = R"(f0 399 Close d=0.0000 t=0.0000
f1 400 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 401 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 402 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 403 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 404 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 405 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 406 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 407 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 408 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 409 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 410 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 411 MoveToSlot d=0.0000 t=0.0000 k=0 o=1000
f1 309 MoveToPosition d=0.0000 t=0.0000 k=0 o=1000
f1 sound KEY_CARD_CLOSE
f2 309 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 308 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 307 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 306 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 305 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 304 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 303 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 302 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 301 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 300 Undeploy d=0.0000 t=0.0000/0.0000 k=0 o=1000
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f3 finish
f3 all idle
f3 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
)";

// The scale reaches all three stages, the close included (0.1 to 0.05). The last stage starts at
// f22, as in the halved move undo, and rests 19 frames later at f41, just as the halved deal undo
// does from f1 to f20.
constexpr const char* kRunDealUndoHalfUndo = R"(f0 399 Close d=0.0000 t=0.0500
f1 400 MoveToSlot d=0.0000 t=0.1500 k=0 o=1000
f1 401 MoveToSlot d=0.0167 t=0.1500 k=0 o=1000
f1 402 MoveToSlot d=0.0333 t=0.1500 k=0 o=1000
f1 403 MoveToSlot d=0.0500 t=0.1500 k=0 o=1000
f1 404 MoveToSlot d=0.0666 t=0.1500 k=0 o=1000
f1 405 MoveToSlot d=0.0833 t=0.1500 k=0 o=1000
f1 406 MoveToSlot d=0.0999 t=0.1500 k=0 o=1000
f1 407 MoveToSlot d=0.1166 t=0.1500 k=0 o=1000
f1 408 MoveToSlot d=0.1332 t=0.1500 k=0 o=1000
f1 409 MoveToSlot d=0.1499 t=0.1500 k=0 o=1000
f1 410 MoveToSlot d=0.1665 t=0.1500 k=0 o=1000
f1 411 MoveToSlot d=0.1832 t=0.1500 k=0 o=1000
f1 309 MoveToPosition d=0.1998 t=0.1500 k=0 o=1000
f1 sound KEY_CARD_CLOSE
f2 sound KEY_CARD_UNDO_TRASH_MOVE_SPIDER
f22 309 Undeploy d=0.0000 t=0.1250/0.0500 k=0 o=0
f22 308 Undeploy d=0.0083 t=0.1250/0.0500 k=0 o=0
f22 307 Undeploy d=0.0167 t=0.1250/0.0500 k=0 o=0
f22 306 Undeploy d=0.0250 t=0.1250/0.0500 k=0 o=0
f22 305 Undeploy d=0.0333 t=0.1250/0.0500 k=0 o=0
f22 304 Undeploy d=0.0417 t=0.1250/0.0500 k=0 o=0
f22 303 Undeploy d=0.0500 t=0.1250/0.0500 k=0 o=0
f22 302 Undeploy d=0.0583 t=0.1250/0.0500 k=0 o=0
f22 301 Undeploy d=0.0667 t=0.1250/0.0500 k=0 o=0
f22 300 Undeploy d=0.0750 t=0.1250/0.0500 k=0 o=0
f23 finish
f23 sound KEY_CARD_UNDO_DECK_MOVE_SPIDER
f41 all idle
)";

// Lists each scenario once for each timing. The five forward scenarios share one golden between
// Shipped and HalfUndo; the three undo scenarios have a golden of their own for every timing,
// because the scale does change them.
std::vector<TraceCase> Cases() {
    return {
        {"three_card_move", Timing::Shipped, kThreeCardMove},
        {"three_card_move", Timing::Zero, kThreeCardMoveZero},
        {"three_card_move", Timing::HalfUndo, kThreeCardMove},  // forward plays ignore the undo scale
        {"exposing_move", Timing::Shipped, kExposingMove},
        {"exposing_move", Timing::Zero, kExposingMoveZero},
        {"exposing_move", Timing::HalfUndo, kExposingMove},  // forward plays ignore the undo scale
        {"run_move", Timing::Shipped, kRunMove},
        {"run_move", Timing::Zero, kRunMoveZero},
        {"run_move", Timing::HalfUndo, kRunMove},  // forward plays ignore the undo scale
        {"run_move_undo", Timing::Shipped, kRunMoveUndo},
        {"run_move_undo", Timing::Zero, kRunMoveUndoZero},
        {"run_move_undo", Timing::HalfUndo, kRunMoveUndoHalfUndo},
        {"ten_card_deal", Timing::Shipped, kTenCardDeal},
        {"ten_card_deal", Timing::Zero, kTenCardDealZero},
        {"ten_card_deal", Timing::HalfUndo, kTenCardDeal},  // forward plays ignore the undo scale
        {"ten_card_deal_undo", Timing::Shipped, kTenCardDealUndo},
        {"ten_card_deal_undo", Timing::Zero, kTenCardDealUndoZero},
        {"ten_card_deal_undo", Timing::HalfUndo, kTenCardDealUndoHalfUndo},
        {"run_deal", Timing::Shipped, kRunDeal},
        {"run_deal", Timing::Zero, kRunDealZero},
        {"run_deal", Timing::HalfUndo, kRunDeal},  // forward plays ignore the undo scale
        {"run_deal_undo", Timing::Shipped, kRunDealUndo},
        {"run_deal_undo", Timing::Zero, kRunDealUndoZero},
        {"run_deal_undo", Timing::HalfUndo, kRunDealUndoHalfUndo},
    };
}

}  // namespace
}  // namespace Client::Rule::Testing
