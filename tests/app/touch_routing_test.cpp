#include "tests/app/game_flow_fixture.h"

#include <string>

#include "rule/card_picker.h"
#include "rule/slot_picker.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "ui/game_page_ui.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::GamePlayState;
using Client::UI::PopupUIType;
namespace Play = Client::Scene::Game::FSM::Play;

enum class Aim { Nothing, Card, Pile };
enum class Release { Lifted, Cancelled };

struct TouchRow {
    Aim aim;
    Release release;
};

constexpr TouchRow kRows[] = {
    {Aim::Nothing, Release::Lifted}, {Aim::Nothing, Release::Cancelled}, {Aim::Card, Release::Lifted},
    {Aim::Card, Release::Cancelled}, {Aim::Pile, Release::Lifted},       {Aim::Pile, Release::Cancelled},
};

std::string RowName(const TouchRow& row) {
    static constexpr const char* kAim[] = {"empty table", "a card", "the stock"};
    return std::string(kAim[static_cast<int>(row.aim)]) + (row.release == Release::Lifted ? ", lifted" : ", cancelled");
}

// One press on the table's input surface, in each play state: what the pickers hold after the
// press, whether the release taps the empty table (the menu slides), and whether the deal changed.
class TouchRouting : public GameFlow {
protected:
    void BootToPlay() {
        ProgramOptions options = Options();
        options.dev.allow_force_result = true;
        Boot(options);
        AgreeToPlay();
        ASSERT_TRUE(Settle());
        // The table's picture of a fresh deal, taken once; the other states press the same points.
        card_at_ = AimAt(*TopCardOfPlayPile());
        stock_at_ = AimAt(*StockPile());
        // Below the dealt piles, above the menu bar.
        empty_at_ = {kWidth * 0.5f, kHeight * 0.72f};
    }

    Client::Object::Card* TopCardOfPlayPile() const {
        const auto* groups = Client::Object::SlotGroupManager::instance();
        const auto* piles = groups->GetSlotGroupBySlotGroupType(Client::Object::SlotGroupType::Play);
        return piles->GetSlotByIndex(0)->GetCardAtLast();
    }
    static int StockCards() {
        const auto* groups = Client::Object::SlotGroupManager::instance();
        const auto* deck = groups->GetSlotGroupBySlotGroupType(Client::Object::SlotGroupType::Deck);
        int cards = 0;
        for (int i = 0; i < deck->GetCountOfSlot(); ++i) cards += deck->GetSlotByIndex(i)->GetCountOfCard();
        return cards;
    }
    engine::Vector2 PointOf(Aim aim) const {
        switch (aim) {
            case Aim::Nothing: return empty_at_;
            case Aim::Card: return card_at_;
            case Aim::Pile: return stock_at_;
        }
        return empty_at_;
    }

    struct Seen {
        bool card_held = false;
        bool pile_held = false;
        bool menu_slid = false;
        bool deal_changed = false;
    };

    // Down, one frame, then the release: a lifted pointer, or a focus loss.
    Seen Press(engine::Vector2 at, Release release) {
        Seen seen;
        const auto* page = GamePlayState::instance()->gamePage();
        const bool menu = page->isShowMenu();
        const std::string position = logic().ToInfo();
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, at));
        Step();
        seen.card_held = Client::Rule::CardPicker::instance()->selectedCard() != nullptr;
        seen.pile_held = Client::Rule::SlotPicker::instance()->selectedSlot() != nullptr;
        if (release == Release::Lifted) {
            Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, at));
            Step();
        } else {
            Push(engine::PlatformEvent::Focused(false));
            Step();
            Push(engine::PlatformEvent::Focused(true));
            Step();
        }
        seen.menu_slid = page->isShowMenu() != menu;
        Step(2);
        EXPECT_EQ(Client::Rule::CardPicker::instance()->selectedCard(), nullptr) << "the press is settled";
        EXPECT_EQ(Client::Rule::SlotPicker::instance()->selectedSlot(), nullptr) << "the press is settled";
        seen.deal_changed = logic().ToInfo() != position;
        return seen;
    }

    // Outside Play a press reaches no picker and its release only slides the menu.
    void ExpectOnlyTheBackBoard() {
        for (const TouchRow& row : kRows) {
            SCOPED_TRACE(RowName(row));
            const Seen seen = Press(PointOf(row.aim), row.release);
            EXPECT_FALSE(seen.card_held);
            EXPECT_FALSE(seen.pile_held);
            EXPECT_EQ(seen.menu_slid, row.release == Release::Lifted);
            EXPECT_FALSE(seen.deal_changed);
        }
    }

    engine::Vector2 card_at_;
    engine::Vector2 stock_at_;
    engine::Vector2 empty_at_;
};

TEST_F(TouchRouting, InPlayThePickersTakeThePressAndOnlyAnEmptyLiftedTapSlidesTheMenu) {
    BootToPlay();
    for (const TouchRow& row : kRows) {
        SCOPED_TRACE(RowName(row));
        ASSERT_TRUE(Settle());
        const int stock_cards = StockCards();
        const engine::Vector2 at = row.aim == Aim::Card ? AimAt(*TopCardOfPlayPile()) : PointOf(row.aim);
        const Seen seen = Press(at, row.release);
        // The stock's top card takes the press as well as its pile.
        EXPECT_EQ(seen.card_held, row.aim != Aim::Nothing);
        EXPECT_EQ(seen.pile_held, row.aim != Aim::Nothing) << "the pile under a card is held too";
        // Read before the pickers settle the release: anything held keeps the menu where it is.
        EXPECT_EQ(seen.menu_slid, row.aim == Aim::Nothing && row.release == Release::Lifted);
        if (row.release == Release::Cancelled) {
            EXPECT_FALSE(seen.deal_changed) << "a cancelled press never counts as a tap";
        }
        if (row.aim == Aim::Pile) {
            ASSERT_TRUE(Settle());
            EXPECT_EQ(StockCards() < stock_cards, row.release == Release::Lifted) << "the stock deals on a tap";
        }
    }
    ASSERT_TRUE(Settle());
}

TEST_F(TouchRouting, InTheResultSequenceAndInReadyTheReleaseOnlySlidesTheMenu) {
    BootToPlay();
    ASSERT_TRUE(rule()->ForceResult());
    // The flight: nothing is open over the table.
    ASSERT_TRUE(StepUntilLine("Result flight 104 waves", 300));
    ASSERT_TRUE(Play::PlayFSM::instance()->IsCurrentState(Play::FSMType::Result));
    ASSERT_EQ(Client::UI::PopupUIManager::instance()->GetCountOfOpenedPopupUI(), 0);
    {
        SCOPED_TRACE("result");
        ExpectOnlyTheBackBoard();
    }
    ASSERT_TRUE(Play::PlayFSM::instance()->IsCurrentState(Play::FSMType::Result)) << "the rows ran inside the flight";

    // Closed: Ready waits for a new game under the games menu; with the menu gone the table is bare.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
    TapPopupNode(PopupUIType::Result, "Close");
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
    Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::Games);
    Step(30);
    ASSERT_TRUE(Play::PlayFSM::instance()->IsCurrentState(Play::FSMType::Ready));
    ASSERT_EQ(Client::UI::PopupUIManager::instance()->GetCountOfOpenedPopupUI(), 0);
    {
        SCOPED_TRACE("ready");
        ExpectOnlyTheBackBoard();
    }
    EXPECT_TRUE(Play::PlayFSM::instance()->IsCurrentState(Play::FSMType::Ready));
}

// Which layer takes a press: a popup or the message box over the table takes it whole; a button of
// the page takes it before the input surface under it.
TEST_F(TouchRouting, PopupsTheMessageBoxAndThePageButtonsTakeThePressBeforeTheTable) {
    BootToPlay();
    const int stock_cards = StockCards();
    auto* page = GamePlayState::instance()->gamePage();

    GamePlayState::instance()->OnGames();
    Step();
    ASSERT_TRUE(IsOpen(PopupUIType::Games));
    GamePlayState::instance()->OnOption();
    Step();
    ASSERT_TRUE(IsOpen(PopupUIType::Option));
    for (const char* over : {"two popups", "one popup"}) {
        SCOPED_TRACE(over);
        for (const TouchRow& row : kRows) {
            SCOPED_TRACE(RowName(row));
            if (row.release == Release::Cancelled) continue;
            const Seen seen = Press(PointOf(row.aim), row.release);
            EXPECT_FALSE(seen.card_held);
            EXPECT_FALSE(seen.pile_held);
            EXPECT_FALSE(seen.menu_slid);
            EXPECT_FALSE(seen.deal_changed);
        }
        // The newest popup draws on top; closing it leaves the one under it.
        Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::Option);
        Step(30);
    }
    Client::UI::PopupUIManager::instance()->ClosePopupUIAll();
    Step(30);

    auto* box = Client::UI::MessageBoxUI::instance();
    Back();
    ASSERT_TRUE(box->IsShow());
    {
        SCOPED_TRACE("message box");
        const Seen seen = Press(stock_at_, Release::Lifted);
        EXPECT_FALSE(seen.pile_held);
        EXPECT_FALSE(seen.menu_slid);
        EXPECT_FALSE(seen.deal_changed);
        EXPECT_TRUE(box->IsShow()) << "the box waits for its answer";
    }
    box->OnCancelClick();
    Step();
    EXPECT_EQ(StockCards(), stock_cards);

    // The menu bar's games button: the popup opens and the surface below sees nothing.
    const bool menu = page->isShowMenu();
    const auto games = NodeCentre(page->activedUI()->object(), "Games");
    ASSERT_TRUE(games.has_value());
    Tap(*games);
    Step();
    EXPECT_TRUE(IsOpen(PopupUIType::Games));
    EXPECT_EQ(page->isShowMenu(), menu);
    Client::UI::PopupUIManager::instance()->ClosePopupUIAll();
    Step(30);
    // And with no popup the same stock tap deals.
    const Seen seen = Press(stock_at_, Release::Lifted);
    EXPECT_TRUE(seen.deal_changed);
}

// A drag cancelled over a legal target drops nothing: the run goes back to its pile. Then several
// presses and releases in one frame settle as one tap without a stray move.
TEST_F(TouchRouting, ACancelledDragPutsTheRunBackAndPressesInOneFrameSettle) {
    BootToPlay();
    Table().SetCardSeqTimeData({});
    auto script = WinScript();
    ASSERT_TRUE(script.has_value());
    const AutoStep* move = nullptr;
    for (const AutoStep& step : *script) {
        if (!step.deal) {
            move = &step;
            break;
        }
    }
    ASSERT_NE(move, nullptr);
    auto* key = Client::Object::CardManager::instance()->GetCardByUniqueID(move->key_card_uid);
    auto* target = Client::Object::SlotManager::instance()->GetSlotByUniqueID(move->target_slot_uid);
    ASSERT_TRUE(key && target);
    const Client::Object::Slot* home = key->slot();
    const engine::Vector3 rest = key->position();
    const std::string position = logic().ToInfo();
    const engine::Vector2 from = AimAt(*key);
    const engine::Vector2 to = AimAt(*target);

    Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, from));
    Step();
    for (int i = 1; i <= 4; ++i) {
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / 4.f)));
        Step();
    }
    EXPECT_GT(engine::Vector3::Distance(key->position(), rest), 0.1f) << "the run follows the pointer";
    Push(engine::PlatformEvent::Focused(false));
    Step();
    Push(engine::PlatformEvent::Focused(true));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(logic().ToInfo(), position) << "a cancelled drag is no drop";
    EXPECT_EQ(logic().UndoCount(), 0);
    EXPECT_EQ(key->slot(), home);
    EXPECT_LT(engine::Vector3::Distance(key->position(), rest), 0.01f);

    // The same drag lifted over the target moves the run: the rows above are not blind.
    Drag(from, to, 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(key->slot(), target);
    EXPECT_EQ(logic().UndoCount(), 1);

    // Two presses and releases in one frame on the stock: one deal at most, nothing held after.
    const int stock_cards = StockCards();
    for (int i = 0; i < 2; ++i) {
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, stock_at_));
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, stock_at_));
    }
    Step();
    ASSERT_TRUE(Settle());
    EXPECT_GE(StockCards(), stock_cards - 10);
    EXPECT_LE(logic().UndoCount(), 2);
    EXPECT_EQ(Client::Rule::CardPicker::instance()->selectedCard(), nullptr);
    EXPECT_EQ(Client::Rule::SlotPicker::instance()->selectedSlot(), nullptr);
}

}  // namespace
}  // namespace app::testing
