#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/invoker_manager.h"
#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/object.h"
#include "rule/card_drag_controller.h"
#include "rule/card_picker.h"
#include "rule/slot_picker.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Rule {
namespace {

using Lines = std::vector<std::string>;
using Object::Card;
using Object::Slot;
using Object::SlotImpl;

// The game-play tick as the scene runs it: cards and piles, then the pickers and the drag
// controller.
class TableTicker : public engine::Component {
public:
    void Update() override {
        Object::CardManager::instance()->MoveFrame();
        Object::SlotManager::instance()->MoveFrame();
        SlotPicker::instance()->MoveFrame();
        CardPicker::instance()->MoveFrame();
        CardDragController::instance()->MoveFrame();
    }
};

// A headless game scene: a camera at 100 screen pixels per world unit with the origin at the
// screen centre (500, 1000), the card and pile registries, the pickers fed from the engine's
// pointer as the scene feeds them, and a stand-in for the rule that logs every event and holds
// the run on drag-begin.
class TableInputTest : public ::testing::Test {
protected:
    static engine::headless::Harness::Config HarnessConfig() {
        engine::headless::Harness::Config config;
        config.width = 1000;
        config.height = 2000;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        return config;
    }

    TableInputTest()
        : h_(HarnessConfig()),
          graphics_(std::make_unique<engine::Graphics>(h_.engine(), h_.resources())),
          scene_(h_.world().CreateScene("game")) {
        definitions_.Init();
        definitions_.Load();
        engine::World& world = h_.world();
        world.SetActiveScene(&scene_);
        engine::Object* eye = world.CreateObjectIn(scene_, "Camera");
        eye->SetTag(engine::Camera::kMainTag);
        eye->AddComponent<engine::Camera>()->SetOrthographicSize(10.f);
        engine::Object* root = world.CreateObjectIn(scene_, "GameRoot");
        root->SetTag("GameRoot");
        engine::Object* registries = world.CreateObjectIn(scene_, "Registries");
        registries->AddComponent<Client::Base::InvokerManager>();
        cards_ = registries->AddComponent<Object::CardManager>();
        slots_ = registries->AddComponent<Object::SlotManager>();
        engine::Object* input = world.CreateObjectIn(scene_, "Input");
        card_picker_ = input->AddComponent<CardPicker>();
        slot_picker_ = input->AddComponent<SlotPicker>();
        drag_ = input->AddComponent<CardDragController>();
        input->AddComponent<TableTicker>();
        cards_->Init();
        slots_->Init();
        card_picker_->Init();
        slot_picker_->Init();
        drag_->Init();

        h_.input().onPointer.Add([this](const engine::PointerEvent& e) { Route(e); });
        cards_->onSelect.Add([this](Card& c) { log_.push_back("select " + Id(c)); });
        cards_->onDragBegin.Add([this](Card& c) {
            log_.push_back("begin " + Id(c));
            if (hold_on_drag_) drag_->SetKeyCard(c.uniqueID());
        });
        cards_->onDragStay.Add([this](Card& c) {
            log_.push_back("stay " + Id(c));
            drag_->DragCard();
        });
        cards_->onDragEnd.Add([this](Card& c) {
            log_.push_back("end " + Id(c));
            drag_->RestoreDragCard();
        });
        slots_->onSelectSlot.Add([this](Slot& s) { log_.push_back("pile " + std::to_string(s.uniqueID())); });
        slots_->onDropCard.Add([this](Slot& s, Card& c) {
            log_.push_back("drop " + Id(c) + " on " + std::to_string(s.uniqueID()));
        });
    }

    ~TableInputTest() override {
        drag_->UnInit();
        cards_->UnInit();
        slots_->UnInit();
        h_.world().FreeDestroyed();
        graphics_.reset();
        definitions_.UnInit();
    }

    // Touch-down to both pickers; the lift first to the card picker, then the slot picker; a
    // cancelled lift cancels both.
    void Route(const engine::PointerEvent& e) {
        switch (e.type) {
            case engine::PointerEvent::Type::Down:
                card_picker_->InputTouchDown();
                slot_picker_->InputTouchDown();
                break;
            case engine::PointerEvent::Type::Move:
            case engine::PointerEvent::Type::Wheel: break;
            case engine::PointerEvent::Type::Up:
                if (e.cancelled) {
                    card_picker_->InputTouchCancel();
                    slot_picker_->InputTouchCancel();
                } else {
                    card_picker_->InputTouchUp();
                    slot_picker_->InputTouchUp();
                }
                break;
        }
    }

    static std::string Id(const Card& c) { return std::to_string(c.uniqueID()); }

    // A tableau column of `width` × 180 px cards at world (x, y), base order 100, fanning down 20 px per closed and
    // 60 px per open card, with its touch area over the whole fan.
    SlotImpl* Column(int uid, float x, float y, int first_card, int count, int open_from, float width = 130.f) {
        SlotImpl* slot = slots_->CreateSlot(uid, 1, Object::SlotGroupType::Play);
        slot->SetCardAlignmentAxis(Object::SlotAxis::Vertical);
        slot->SetCardAlignment(Object::SlotAlignment::Right);
        slot->SetCardAlignmnetReverse(true);
        slot->slotObject()->SetIntervals({0, 20}, {0, 60}, {0, 20}, {0, 60});
        slot->SetSlotSize({width, 180.f});
        slot->SetPosition({x, y, 0.f});
        slot->SetSlotOrder(100);
        for (int i = 0; i < count; ++i) {
            Card* card = cards_->CreateCard(first_card + i, 1 + (first_card + i) % 52, 1, 1);
            card->SetOpen(i >= open_from);
            slot->AttachCard(*card);
            card->Ready();
        }
        slot->RefreshSlotCollider();
        return slot;
    }

    Card* CardOf(int uid) const { return cards_->GetCardByUniqueID(uid); }

    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector2 screen{static_cast<float>(h_.engine().screenWidth()),
                                     static_cast<float>(h_.engine().screenHeight())};
        return engine::Camera::Main(h_.world())->WorldToScreenPoint(world, screen);
    }
    // The centre of a card in whole screen pixels.
    engine::Vector2 CentreOf(const Card& card) {
        const engine::Vector2 p = ScreenOf(card.position());
        return {std::round(p.x), std::round(p.y)};
    }
    // A point on the card's visible strip: 10 px below its top edge.
    engine::Vector2 StripOf(const Card& card) {
        const engine::Vector2 c = CentreOf(card);
        return {c.x, c.y + 80.f};
    }

    // Steps until every card is at rest again; false after a second.
    bool Settle() {
        return h_.StepUntil([this] { return cards_->IsAllStateType(Object::CardStateType::Idle); }, 60);
    }

    engine::headless::Harness h_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::Scene& scene_;
    Data::DefinitionDataManager definitions_;
    Object::CardManager* cards_ = nullptr;
    Object::SlotManager* slots_ = nullptr;
    CardPicker* card_picker_ = nullptr;
    SlotPicker* slot_picker_ = nullptr;
    CardDragController* drag_ = nullptr;
    bool hold_on_drag_ = true;
    Lines log_;
};

// Down on the top card of pile 1, one move right by `distance` px in the next frame, the lift
// there in the frame after, then one settling frame.
struct ThresholdCase {
    const char* name;
    float distance;
    Lines expect;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class ThresholdTest : public TableInputTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, MoveThenLiftOnTheSamePile) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    const engine::Vector2 down = CentreOf(*CardOf(12));
    const engine::Vector2 lift = down + engine::Vector2{GetParam().distance, 0.f};
    h_.PointerDown(down);
    h_.Step();
    h_.PointerMove(lift);
    h_.Step();
    h_.PointerUp(lift);
    h_.Step(2);
    EXPECT_EQ(log_, GetParam().expect);
    EXPECT_FALSE(drag_->isKeyCard());
    EXPECT_EQ(card_picker_->selectedCard(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ThresholdTest,
    ::testing::Values(ThresholdCase{"Still", 0.f, {"pile 1", "select 12"}},
                      ThresholdCase{"PileTapJustInside", 14.9f, {"pile 1", "select 12"}},
                      // 15 to 30 px on one pile: a card tap, no pile tap and, with no run held, no drop.
                      ThresholdCase{"PileTapEdge", 15.f, {"select 12"}},
                      ThresholdCase{"CardTapEdge", 30.f, {"select 12"}},
                      // The lift comes before the tick, so the drop precedes drag-end.
                      ThresholdCase{"DragJustPast", 30.01f, {"begin 12", "stay 12", "drop 12 on 1", "end 12"}}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

TEST_F(TableInputTest, ADragThatComesBackStaysADragAndEndsWithDragEnd) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    const engine::Vector2 down = CentreOf(*CardOf(12));
    h_.PointerDown(down);
    h_.Step();
    h_.PointerMove(down + engine::Vector2{40.f, 0.f});
    h_.Step();
    h_.PointerMove(down);
    h_.Step();
    h_.PointerUp(down);
    h_.Step(2);
    // Back at the start on the same pile the lift is a pile tap, never a card select.
    EXPECT_EQ(log_, (Lines{"begin 12", "stay 12", "stay 12", "pile 1", "end 12"}));
}

TEST_F(TableInputTest, DownMoveAndUpInOneFrameIsATap) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    const engine::Vector2 down = CentreOf(*CardOf(12));
    h_.PointerDown(down);
    h_.PointerMove(down + engine::Vector2{31.f, 0.f});
    h_.PointerUp(down + engine::Vector2{31.f, 0.f});
    h_.Step(2);
    EXPECT_EQ(log_, (Lines{"select 12"}));
}

TEST_F(TableInputTest, ADragFollowsThePointerWithoutAJumpAndIsSentBack) {
    SlotImpl* from = Column(1, -2.f, 3.f, 10, 4, 1);
    Column(2, 2.f, 3.f, 20, 1, 0);
    Card* key = CardOf(12);
    const engine::Vector3 rest12 = key->position();
    const engine::Vector3 rest13 = CardOf(13)->position();
    const engine::Vector2 down = StripOf(*key);
    h_.PointerDown(down);
    h_.Step();
    h_.PointerMove(down + engine::Vector2{35.f, 0.f});
    h_.Step();
    ASSERT_EQ(drag_->GetIDListOfCard(), (std::vector<int>{12, 13}));
    // Held at the pointer's place when the drag began: nothing moved yet.
    EXPECT_NEAR(key->position().x, rest12.x, 1e-5);
    EXPECT_EQ(key->offsetSortingOrder(), CardDragController::kDragSortingOffset);
    EXPECT_EQ(CardOf(13)->offsetSortingOrder(), CardDragController::kDragSortingOffset);
    EXPECT_EQ(CardOf(11)->offsetSortingOrder(), 0);
    EXPECT_GT(key->sortingOrder(), 1612);
    h_.PointerMove(down + engine::Vector2{135.f, -50.f});
    h_.Step();
    EXPECT_NEAR(key->position().x, rest12.x + 1.f, 1e-4);
    EXPECT_NEAR(key->position().y, rest12.y - 0.5f, 1e-4);
    EXPECT_NEAR(CardOf(13)->position().x, rest13.x + 1.f, 1e-4);
    EXPECT_NEAR(CardOf(13)->position().y, rest13.y - 0.5f, 1e-4);
    // Lifted over no pile: no drop; drag-end sends the run back with a restore move.
    h_.PointerUp(down + engine::Vector2{135.f, -50.f});
    h_.Step();
    EXPECT_EQ(log_.back(), "end 12");
    EXPECT_FALSE(drag_->isKeyCard());
    EXPECT_EQ(drag_->GetCountOfCard(), 0);
    EXPECT_TRUE(key->IsCurrStateType(Object::CardStateType::Restore));
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(key->position().x, rest12.x, 1e-5);
    EXPECT_NEAR(key->position().y, rest12.y, 1e-5);
    EXPECT_NEAR(CardOf(13)->position().y, rest13.y, 1e-5);
    EXPECT_EQ(key->offsetSortingOrder(), 0);
    EXPECT_EQ(key->slot(), from);
}

TEST_F(TableInputTest, ALiftOverAnotherPileDropsOnlyWhileARunIsHeld) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    const engine::Vector2 down = CentreOf(*CardOf(12));
    const engine::Vector2 over = CentreOf(*CardOf(20));
    h_.Drag(down, over, 4);
    h_.Step();
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_[log_.size() - 2], "drop 12 on 2");
    EXPECT_EQ(log_.back(), "end 12");

    // The rule did not hold the card (it may not move): the same lift raises nothing on the pile.
    ASSERT_TRUE(Settle());
    log_.clear();
    hold_on_drag_ = false;
    h_.Drag(down, over, 4);
    h_.Step();
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), "begin 12");
    EXPECT_EQ(log_.back(), "end 12");
    for (const std::string& line : log_) EXPECT_EQ(line.rfind("drop", 0), std::string::npos) << line;
}

TEST_F(TableInputTest, TheDropComesAtTheLiftAndDragEndAtTheNextTick) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    std::vector<std::string> phases;
    slots_->onDropCard.Add([&](Slot&, Card&) { phases.push_back(std::string(engine::FramePhaseName(h_.engine().phase()))); });
    cards_->onDragEnd.Add([&](Card&) { phases.push_back(std::string(engine::FramePhaseName(h_.engine().phase()))); });
    h_.Drag(CentreOf(*CardOf(12)), CentreOf(*CardOf(20)), 3);
    h_.Step();
    EXPECT_EQ(phases, (std::vector<std::string>{"pump", "update"}));
}

TEST_F(TableInputTest, PicksTheTopCardOfAFanAndSkipsHiddenCards) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    // Each card starts 60 px below the one under it: 40 px below the centre of card 10 all three
    // overlap, at its centre two, 60 px above it only card 10 itself.
    const engine::Vector2 centre = CentreOf(*CardOf(10));
    h_.Tap(centre + engine::Vector2{0.f, -40.f});
    h_.Tap(centre);
    h_.Tap(centre + engine::Vector2{0.f, 60.f});
    EXPECT_EQ(log_, (Lines{"pile 1", "select 12", "pile 1", "select 11", "pile 1", "select 10"}));

    // Hidden cards (inactive objects) cannot be picked.
    log_.clear();
    CardOf(12)->SetShow(false);
    CardOf(11)->SetShow(false);
    h_.Tap(centre + engine::Vector2{0.f, -40.f});
    EXPECT_EQ(log_, (Lines{"pile 1", "select 10"}));
}

TEST_F(TableInputTest, OnEqualOrdersTheFirstCreatedCardWins) {
    // Two columns on the same spot, both with base order 100: their cards tie index for index.
    Column(1, 0.f, 0.f, 10, 1, 0);
    Column(2, 0.f, 0.f, 20, 1, 0);
    ASSERT_EQ(CardOf(10)->sortingOrder(), CardOf(20)->sortingOrder());
    h_.Tap(CentreOf(*CardOf(20)));
    // The pile goes by query order alone: the first one.
    EXPECT_EQ(log_, (Lines{"pile 1", "select 10"}));

    log_.clear();
    CardOf(20)->SetSortingOrder(CardOf(10)->sortingOrder() + 1);
    h_.Tap(CentreOf(*CardOf(20)));
    EXPECT_EQ(log_, (Lines{"pile 1", "select 20"}));
}

TEST_F(TableInputTest, TouchAreasExcludeTheirMaximumEdge) {
    // Two piles of 150 px side by side, their areas touching at x = 0.75 world (575 px); every
    // value here is exact in binary.
    Column(1, 0.f, 0.f, 10, 1, 0, 150.f);
    Column(2, 1.5f, 0.f, 20, 1, 0, 150.f);
    h_.Tap({575.f, 1000.f});
    EXPECT_EQ(log_, (Lines{"pile 2", "select 20"}));
}

TEST_F(TableInputTest, PickingFollowsTheScreenSize) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    // Landscape at half the height: 50 px per world unit, the origin at (1000, 500).
    h_.SetScreenSize(2000, 1000);
    h_.Step();
    ASSERT_EQ(CentreOf(*CardOf(20)), (engine::Vector2{1100.f, 650.f}));
    h_.Tap(CentreOf(*CardOf(20)));
    // Card 11's visible strip is now the 30 px below its top edge, 45 px above its centre.
    h_.Tap(CentreOf(*CardOf(11)) + engine::Vector2{0.f, 40.f});
    EXPECT_EQ(log_, (Lines{"pile 2", "select 20", "pile 1", "select 11"}));
}

TEST_F(TableInputTest, ASecondDownBeforeTheTickIsIgnoredByTheCardPickerOnly) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    const engine::Vector2 a = CentreOf(*CardOf(12));
    const engine::Vector2 b = CentreOf(*CardOf(20));
    h_.PointerDown(a);
    h_.PointerUp(a);
    h_.PointerDown(b);
    h_.Step();
    EXPECT_EQ(card_picker_->selectedCard(), nullptr);
    EXPECT_EQ(slot_picker_->selectedSlot(), slots_->GetSlotByUniqueID(2));
    h_.PointerUp(b);
    h_.Step(2);
    EXPECT_EQ(log_, (Lines{"pile 1", "select 12", "pile 2"}));
}

TEST_F(TableInputTest, ALostTouchCancelsADragAndSendsTheRunBack) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    Column(2, 2.f, 3.f, 20, 1, 0);
    const engine::Vector3 rest = CardOf(12)->position();
    const engine::Vector2 down = CentreOf(*CardOf(12));
    h_.PointerDown(down);
    h_.Step();
    h_.PointerMove(CentreOf(*CardOf(20)));
    h_.Step(2);
    ASSERT_TRUE(drag_->isKeyCard());
    h_.Focus(false);
    h_.Step();
    EXPECT_EQ(log_.back(), "end 12");
    EXPECT_FALSE(drag_->isKeyCard());
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(CardOf(12)->position().x, rest.x, 1e-5);
    EXPECT_EQ(slot_picker_->selectedSlot(), nullptr);

    // Back in focus, the next lift over pile 2 is a fresh touch: a tap there, no drop of the old run.
    log_.clear();
    h_.Focus(true);
    h_.Tap(CentreOf(*CardOf(20)));
    h_.Step();
    EXPECT_EQ(log_, (Lines{"pile 2", "select 20"}));
}

TEST_F(TableInputTest, ALostTouchOnATapRaisesNothing) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    h_.PointerDown(CentreOf(*CardOf(12)));
    h_.Step();
    h_.Focus(false);
    h_.Step(2);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(card_picker_->selectedCard(), nullptr);
    h_.Focus(true);
    h_.Tap(CentreOf(*CardOf(11)) + engine::Vector2{0.f, 80.f});
    h_.Step();
    EXPECT_EQ(log_, (Lines{"pile 1", "select 11"}));
}

TEST_F(TableInputTest, ReInitForgetsAHeldTouch) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    h_.PointerDown(CentreOf(*CardOf(12)));
    h_.Step();
    ASSERT_NE(card_picker_->selectedCard(), nullptr);
    card_picker_->Init();
    slot_picker_->Init();
    EXPECT_EQ(card_picker_->selectedCard(), nullptr);
    EXPECT_EQ(slot_picker_->selectedSlot(), nullptr);
    h_.PointerUp(CentreOf(*CardOf(12)));
    h_.Step(2);
    // The lift still lands on the pile, but there is no touch-down to match it.
    EXPECT_EQ(log_, Lines{});
}

TEST_F(TableInputTest, UninitialisedPickerTicksRaiseNothing) {
    Column(1, -2.f, 3.f, 10, 3, 0);
    card_picker_->UnInit();
    h_.Tap(CentreOf(*CardOf(12)));
    h_.Step();
    EXPECT_EQ(log_, (Lines{"pile 1"}));
}

// The drag controller on its own, driven by the pointer position.
TEST_F(TableInputTest, SetKeyCardSendsBackARunStillHeld) {
    Column(1, -2.f, 3.f, 10, 4, 0);
    Column(2, 2.f, 3.f, 20, 3, 0);
    const engine::Vector3 rest11 = CardOf(11)->position();
    h_.PointerDown({300.f, 300.f});
    h_.Step();
    drag_->SetKeyCard(11);
    h_.PointerMove({400.f, 300.f});
    h_.Step();
    drag_->DragCard();
    ASSERT_NEAR(CardOf(11)->position().x, rest11.x + 1.f, 1e-4);

    // A second run without Clear or RestoreDragCard in between: the first goes home first.
    drag_->SetKeyCard(21);
    EXPECT_EQ(drag_->GetIDListOfCard(), (std::vector<int>{21, 22}));
    EXPECT_EQ(drag_->keyCard(), CardOf(21));
    EXPECT_EQ(CardOf(10)->offsetSortingOrder(), 0);
    for (int uid : {11, 12, 13}) {
        EXPECT_TRUE(CardOf(uid)->IsCurrStateType(Object::CardStateType::Restore)) << uid;
    }
    h_.Step(30);
    for (int uid : {10, 11, 12, 13}) {
        EXPECT_TRUE(CardOf(uid)->IsCurrStateType(Object::CardStateType::Idle)) << uid;
        EXPECT_EQ(CardOf(uid)->offsetSortingOrder(), 0) << uid;
    }
    EXPECT_NEAR(CardOf(11)->position().x, rest11.x, 1e-5);
    EXPECT_EQ(CardOf(21)->offsetSortingOrder(), CardDragController::kDragSortingOffset);
}

TEST_F(TableInputTest, SetKeyCardWithinTheHeldRunSendsBackOnlyTheCardsLeftOut) {
    Column(1, -2.f, 3.f, 10, 4, 0);
    drag_->SetKeyCard(11);
    drag_->SetKeyCard(12);
    EXPECT_EQ(drag_->GetIDListOfCard(), (std::vector<int>{12, 13}));
    EXPECT_EQ(CardOf(11)->offsetSortingOrder(), 0);
    // Taken over where they are: no restore move that would end by dropping the raised order.
    for (int uid : {12, 13}) {
        EXPECT_TRUE(CardOf(uid)->IsCurrStateType(Object::CardStateType::Idle)) << uid;
        EXPECT_EQ(CardOf(uid)->offsetSortingOrder(), CardDragController::kDragSortingOffset) << uid;
    }
    h_.Step(30);
    EXPECT_TRUE(CardOf(11)->IsCurrStateType(Object::CardStateType::Idle));
    EXPECT_EQ(CardOf(11)->offsetSortingOrder(), 0);
    EXPECT_EQ(CardOf(13)->offsetSortingOrder(), CardDragController::kDragSortingOffset);
}

TEST_F(TableInputTest, DragControllerListAndClear) {
    Column(1, -2.f, 3.f, 10, 4, 0);
    drag_->SetKeyCard(12);
    EXPECT_TRUE(drag_->isKeyCard());
    EXPECT_EQ(drag_->GetCountOfCard(), 2);
    EXPECT_EQ(drag_->GetCardByIndex(0), CardOf(12));
    EXPECT_EQ(drag_->GetCardByIndex(1), CardOf(13));
    EXPECT_EQ(drag_->GetCardByIndex(2), nullptr);
    EXPECT_EQ(drag_->GetCardByIndex(-1), nullptr);

    // Clear leaves the cards as they are: the card actions take over from here.
    drag_->Clear();
    EXPECT_FALSE(drag_->isKeyCard());
    EXPECT_EQ(drag_->GetCountOfCard(), 0);
    EXPECT_EQ(CardOf(12)->offsetSortingOrder(), CardDragController::kDragSortingOffset);
    drag_->RestoreDragCard();
    EXPECT_EQ(CardOf(12)->offsetSortingOrder(), CardDragController::kDragSortingOffset);
    drag_->DragCard();

    engine::ScopedLogCapture capture;
    drag_->SetKeyCard(999);
    EXPECT_TRUE(capture.sink().Contains("no card 999"));
    EXPECT_FALSE(drag_->isKeyCard());
    EXPECT_EQ(drag_->GetCountOfCard(), 0);
}

TEST_F(TableInputTest, ARunWhoseCardIsDestroyedDropsIt) {
    Column(1, -2.f, 3.f, 10, 4, 0);
    drag_->SetKeyCard(12);
    cards_->DestroyCard(13);
    EXPECT_EQ(drag_->GetCardByIndex(1), nullptr);
    drag_->DragCard();
    drag_->RestoreDragCard();
    EXPECT_EQ(CardOf(12)->offsetSortingOrder(), 0);
}

}  // namespace
}  // namespace Client::Rule
