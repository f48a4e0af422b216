/*
 * Runs cards through their timed states on a stepped clock and checks where, when and with which
 * picture and sorting offset they come to rest. A command on CardImpl enters a state, which starts
 * tweens on the CardObject and for some moves a fallback on invoker_; when the motion has ended,
 * the next tick hands the card back to Idle. The open flag may change in the call while the
 * picture follows during the flip. Trace records a card after each frame, and many tests close by
 * checking that no tween, fallback or offset is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/data/card_seq_time_data.h"
#include "table/card_skin_object.h"
#include "table/card_state/move_to_slot_state.h"
#include "table/card_state/notify_state.h"
#include "card_timeline_fixture.h"

namespace Client::Object {
namespace {

using Testing::CardTimelineTest;

constexpr double kTol = 2.5 / 60.0;  // one frame of tolerance, plus the tick that hands back to Idle

struct Sample {
    double t;
    CardStateType state;
    int offset;
    bool opened;
    bool opened_skin;
    float scale_x;
    engine::Vector3 local;
};

class CardStateTest : public CardTimelineTest {
protected:
    // Samples the card after every frame.
    class Trace {
    public:
        // Times count from here, so a trace has to be made right after the command it measures,
        // before a step.
        Trace(CardStateTest& test, const CardImpl& card) : test_(test), card_(card), start_(test.now()) {}

        void Run(double seconds, const std::function<void()>& each = nullptr) {
            // The small margin keeps rounding in the added frame times from costing one frame
            // more. A second call goes on from where the first ended and adds to the same samples.
            const double end = Elapsed() + seconds - 1e-9;
            while (Elapsed() < end) {
                // Stepping comes before sampling, so the first sample lies one frame after the
                // start and time 0 itself is not recorded.
                test_.Step();
                samples_.push_back({Elapsed(), card_.currStateType(), card_.offsetSortingOrder(), card_.isOpened(),
                                    card_.cardObject()->isOpenedSkin(), card_.scale().x, card_.localPosition()});
                if (each) each();
            }
        }
        // The first sample in Idle, or a negative time.
        double IdleAt() const {
            for (const Sample& s : samples_) {
                if (s.state == CardStateType::Idle) return s.t;
            }
            return -1.0;
        }
        // Every sample in [from, to) satisfies `pred`.
        bool All(double from, double to, const std::function<bool(const Sample&)>& pred) const {
            // A window without a sample passes, so it must be longer than a frame. The tests
            // narrow their bounds by kTol: 0.2 to 0.3 shrinks to about 0.242 to 0.258, which
            // leaves about one frame.
            for (const Sample& s : samples_) {
                if (s.t >= from && s.t < to && !pred(s)) return false;
            }
            return true;
        }

    private:
        double Elapsed() const { return test_.now() - start_; }

        CardStateTest& test_;
        const CardImpl& card_;
        double start_;
        std::vector<Sample> samples_;
    };
};

bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

TEST_F(CardStateTest, DeployMovesWithRaisedOrderThenFlipsAtTheTarget) {
    for (const bool keep_order : {false, true}) {
        SCOPED_TRACE(keep_order ? "keep order" : "drop order");
        CardImpl* card = NewCard(keep_order ? 2 : 1);
        card->SetOffsetSortingOrder(20);
        const engine::Vector3 target{1.f, -2.f, 0.f};
        card->SetTargetPosition(target);
        // Delay 0.5, move 0.3, then two half flips of 0.1: the card leaves at 0.5, lands at 0.8,
        // swaps its picture at 0.9 and rests at 1.0.
        card->Deplay(0.3f, 0.1f, 0.5f, keep_order);
        EXPECT_TRUE(card->isOpened());  // the flag leads the picture
        EXPECT_FALSE(card->cardObject()->isOpenedSkin());
        // The move adds 1000 to the 20 already set. After landing, keep_order leaves 20 for the
        // flip and otherwise the offset drops to 0; at rest it is 0 in both cases.
        EXPECT_EQ(card->offsetSortingOrder(), 1020);
        Trace trace(*this, *card);
        trace.Run(1.2);
        const int flip_offset = keep_order ? 20 : 0;
        EXPECT_TRUE(trace.All(0.0, 0.8 - kTol, [](const Sample& s) { return s.offset == 1020 && s.opened; }));
        EXPECT_TRUE(trace.All(0.8 + kTol, 1.0 - kTol, [&](const Sample& s) { return s.offset == flip_offset; }));
        // Still in place until the delay ends, then on the target before the flip.
        EXPECT_TRUE(trace.All(0.0, 0.5 - kTol, [](const Sample& s) { return Near(s.local, {}); }));
        EXPECT_TRUE(trace.All(0.8 + kTol, 1.2, [&](const Sample& s) { return Near(s.local, target); }));
        // The picture changes in the middle of the flip, when the card is edge-on.
        EXPECT_TRUE(trace.All(0.0, 0.9 - kTol, [](const Sample& s) { return !s.opened_skin; }));
        EXPECT_TRUE(trace.All(0.9 + kTol, 1.2, [](const Sample& s) { return s.opened_skin; }));
        EXPECT_NEAR(trace.IdleAt(), 1.0, kTol);
        EXPECT_EQ(card->offsetSortingOrder(), 0);
        EXPECT_EQ(card->scale().x, 1.f);
        EXPECT_TRUE(card->isDragable());
    }
}

TEST_F(CardStateTest, UndeployFlipsDownThenMovesToTheTarget) {
    CardImpl* card = NewCard(1, true);
    const engine::Vector3 target{-1.f, 3.f, 0.f};
    card->SetTargetPosition(target);
    // The reverse of a deploy: the flip comes first and takes 2 x 0.1, then the move runs from 0.2
    // to 0.5. The offset is raised for the move alone.
    card->Undeplay(0.3f, 0.1f, 0.f, false);
    EXPECT_FALSE(card->isOpened());
    Trace trace(*this, *card);
    trace.Run(0.7);
    EXPECT_TRUE(trace.All(0.0, 0.2 - kTol, [](const Sample& s) { return s.offset == 0 && Near(s.local, {}); }));
    EXPECT_TRUE(trace.All(0.2 + kTol, 0.5 - kTol, [](const Sample& s) { return s.offset == 1000 && !s.opened_skin; }));
    EXPECT_NEAR(trace.IdleAt(), 0.5, kTol);
    EXPECT_TRUE(Near(card->position(), target));
    EXPECT_EQ(card->offsetSortingOrder(), 0);
}

// FW1: the fallback of a delayed slide waits for the delay too, so the card never rests before it lands.
TEST_F(CardStateTest, FW1_MoveToSlotFallbackCountsTheDelay) {
    SlotImpl* from = Column(1, {-2.f, 0.f, 0.f});
    SlotImpl* to = Column(2, {2.f, 0.f, 0.f});
    CardImpl* card = CardInSlot(*from, 10);
    card->SetSlot(to);
    // Read after SetSlot, because the place is asked of the new pile.
    const engine::Vector3 fan = to->GetCardLocalPositionByCard(*card);
    // A slide of 0.3 after a delay of 2 lands at 2.3. A fallback counted without the delay would
    // fire while the card still waits and end the state early.
    card->MoveToSlot(0.3f, 2.f, false);
    auto* state = card->cardObject()->GetState<CardState::MoveToSlotState>(CardStateType::MoveToSlot);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isFallbackPending());
    Trace trace(*this, *card);
    trace.Run(2.6);
    EXPECT_TRUE(trace.All(0.0, 2.3 - kTol, [](const Sample& s) {
        return s.offset == 1000 && s.state == CardStateType::MoveToSlot;
    }));
    EXPECT_NEAR(trace.IdleAt(), 2.3, kTol);
    EXPECT_TRUE(Near(card->localPosition(), fan));
    EXPECT_EQ(card->offsetSortingOrder(), 0);
    EXPECT_EQ(invoker_->invokingCount(), 0u);
    EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(CardStateTest, MoveToSlotKeepOrderCarriesTheOffsetUntilIdle) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->SetLocalPosition({1.f, 1.f, 0.f});
    card->SetOffsetSortingOrder(30);
    // The sorting order is the pile's own order plus the offset, so taking off 30 leaves the
    // pile's share, which must hold during the move and after it.
    const int pile_order = card->sortingOrder() - 30;
    card->MoveToSlot(0.1f, 0.f, true);
    EXPECT_EQ(card->offsetSortingOrder(), 1030);
    EXPECT_EQ(card->sortingOrder(), pile_order + 1030);
    ASSERT_GT(RunUntilIdle(*card, 1.0), 0.0);
    // Keeping the order lasts until Idle, which clears the offset to 0 and not back to 30.
    EXPECT_EQ(card->offsetSortingOrder(), 0);
    EXPECT_EQ(card->sortingOrder(), pile_order);
}

TEST_F(CardStateTest, MoveToPositionGoesToTheWorldTarget) {
    SlotImpl* slot = Column(1, {1.f, 1.f, 0.f});
    CardImpl* card = CardInSlot(*slot, 10);
    // The pile stands at 1, 1. A target wrongly taken as local would end at world -2, 3, so the
    // check reads position() and not localPosition().
    card->SetTargetPosition({-3.f, 2.f, 0.f});
    card->MoveToPosition(0.2f, 0.1f, false);
    EXPECT_EQ(card->offsetSortingOrder(), 1000);
    EXPECT_NEAR(RunUntilIdle(*card, 1.0), 0.3, kTol);
    EXPECT_TRUE(Near(card->position(), {-3.f, 2.f, 0.f}));
}

TEST_F(CardStateTest, CloseWithItsDefaultTimeSwapsAtOnce) {
    CardImpl* card = NewCard(1, true);
    // No time means no tween, and the picture changes in the call. The state itself still needs a
    // tick to get back to Idle.
    card->CloseCard(0.f, 0.f);
    EXPECT_FALSE(card->cardObject()->isOpenedSkin());
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Close));
    Step();
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(CardStateTest, OpenFlipsOverTwiceItsTime) {
    CardImpl* card = NewCard(1);
    // The first argument is the time of half a flip and the second the delay: the card narrows
    // from 0.2 to 0.3, swaps its picture there and widens until 0.4.
    card->OpenCard(0.1f, 0.2f);
    Trace trace(*this, *card);
    trace.Run(0.6);
    EXPECT_TRUE(trace.All(0.0, 0.2 - kTol, [](const Sample& s) { return !s.opened_skin && s.scale_x == 1.f; }));
    EXPECT_TRUE(trace.All(0.2 + kTol, 0.3 - kTol, [](const Sample& s) { return s.scale_x < 1.f && !s.opened_skin; }));
    EXPECT_TRUE(trace.All(0.3 + kTol, 0.6, [](const Sample& s) { return s.opened_skin; }));
    EXPECT_NEAR(trace.IdleAt(), 0.4, kTol);
    EXPECT_EQ(card->scale().x, 1.f);
}

TEST_F(CardStateTest, RestoreAtRestCompletesAtTheNextTick) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->Restore(true);
    EXPECT_EQ(tweens().liveCount(), 0u);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Restore));
    Step();
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_EQ(card->offsetSortingOrder(), 0);
}

TEST_F(CardStateTest, RestoreSlidesADisplacedCardBackAndMendsItsFace) {
    for (const bool unuse_order : {false, true}) {
        SCOPED_TRACE(unuse_order ? "unuse order" : "raised order");
        SlotImpl* slot = Column(unuse_order ? 2 : 1);
        CardImpl* card = CardInSlot(*slot, unuse_order ? 20 : 10, false);
        const engine::Vector3 fan = card->localPosition();
        card->SetLocalPosition(fan + engine::Vector3{0.5f, 0.5f, 0.f});
        card->SetOpen(true);
        // The picture is corrected in the call and only the position takes time, 0.3 seconds. The
        // argument decides the offset on the way: true leaves it at 0, false raises it to 1000.
        card->Restore(unuse_order);
        EXPECT_TRUE(card->cardObject()->isOpenedSkin());  // no flip
        Trace trace(*this, *card);
        trace.Run(0.5);
        const int raised = unuse_order ? 0 : 1000;
        EXPECT_TRUE(trace.All(0.0, 0.3 - kTol, [&](const Sample& s) { return s.offset == raised; }));
        EXPECT_NEAR(trace.IdleAt(), 0.3, kTol);
        EXPECT_TRUE(Near(card->localPosition(), fan));
        EXPECT_EQ(card->offsetSortingOrder(), 0);
    }
}

TEST_F(CardStateTest, NotifyShakesAroundWhereItStartsAndEndsOnTheFan) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    const engine::Vector3 fan = card->localPosition();
    // Starting 0.3 beside the fan tells the two centres apart: a shake around the start peaks at
    // fan.x + 0.36, one around the fan at fan.x + 0.06.
    const float x0 = fan.x + 0.3f;
    card->SetLocalPosition({x0, fan.y, 0.f});
    card->NotifyCard();
    Trace trace(*this, *card);
    float lowest = x0;
    float highest = x0;
    trace.Run(0.2 - 1e-3, [&] {
        lowest = std::min(lowest, card->localPosition().x);
        highest = std::max(highest, card->localPosition().x);
    });
    EXPECT_NEAR(highest, x0 + 0.06f, 0.01f);
    EXPECT_NEAR(lowest, x0 - 0.06f, 0.01f);
    trace.Run(0.1);
    EXPECT_NEAR(trace.IdleAt(), 0.2, kTol);
    EXPECT_TRUE(Near(card->localPosition(), fan));
}

TEST_F(CardStateTest, RepositionIsIdleInTheCallWhileTheSlideGoesOn) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    const engine::Vector3 fan = card->localPosition();
    card->SetLocalPosition(fan + engine::Vector3{1.f, 0.f, 0.f});
    std::vector<CardStateType> events;
    cards_->onChangeState.Add([&](Card&, CardStateType type) { events.push_back(type); });
    // Both state changes are raised inside this call, so the card counts as Idle while it is still
    // sliding. Code that waits for Idle does not wait for this motion.
    card->Reposition();
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_EQ(events, (std::vector<CardStateType>{CardStateType::Reposition, CardStateType::Idle}));
    EXPECT_TRUE(card->cardObject()->isMoving());
    Run(0.35);
    EXPECT_TRUE(Near(card->localPosition(), fan));
    EXPECT_FALSE(card->cardObject()->isMoving());
}

TEST_F(CardStateTest, OpenMoveToSlotCompletesWithTheMoveWhileTheFlipRuns) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10, false);
    const engine::Vector3 fan = card->localPosition();
    card->SetLocalPosition(fan + engine::Vector3{0.f, 1.f, 0.f});
    // The move takes 0.1 but the flip 2 x 0.1. The state ends with the move, so leaving it must
    // not stop the flip, which goes on to 0.2.
    card->OpenMoveToSlot(0.1f, 0.1f, 0.f);
    EXPECT_TRUE(card->isOpened());
    EXPECT_EQ(card->offsetSortingOrder(), 1000);
    const double idle = RunUntilIdle(*card, 1.0);
    EXPECT_NEAR(idle, 0.1, kTol);
    EXPECT_TRUE(card->cardObject()->isFlipping());
    EXPECT_EQ(card->offsetSortingOrder(), 0);
    Run(0.15);
    EXPECT_FALSE(card->cardObject()->isFlipping());
    EXPECT_TRUE(card->cardObject()->isOpenedSkin());
    EXPECT_TRUE(Near(card->localPosition(), fan));
}

TEST_F(CardStateTest, CloseMoveToSlotTurnsTheCardDownOnTheWay) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10, true);
    card->SetLocalPosition({0.f, 2.f, 0.f});
    // Here the flip, 2 x 0.05, is done before the 0.2 of the move, so the face is already down at
    // rest.
    card->CloseMoveToSlot(0.2f, 0.05f, 0.f);
    EXPECT_FALSE(card->isOpened());
    EXPECT_NEAR(RunUntilIdle(*card, 1.0), 0.2, kTol);
    EXPECT_FALSE(card->cardObject()->isOpenedSkin());
    EXPECT_EQ(card->scale().x, 1.f);
}

TEST_F(CardStateTest, MovePathWithoutAPathStaysPut) {
    CardImpl* card = NewCard(1);
    card->SetOffsetSortingOrder(7);
    card->SetLocalPosition({1.f, 1.f, 0.f});
    card->MovePath();
    // No win path has been set. The card stays where it is, keeps its offset of 7 and remains in
    // MovePath, as this state does not lead to Idle.
    Run(0.5);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::MovePath));
    EXPECT_EQ(card->offsetSortingOrder(), 7);
    EXPECT_TRUE(Near(card->localPosition(), {1.f, 1.f, 0.f}));
}

TEST_F(CardStateTest, MovePathFliesThePathAndFadesAfterItsStart) {
    CardWinPath win;
    win.start = {0.f, 5.f, 0.f};
    win.path.waypoints = {{2.f, 5.f, 0.f}, {4.f, 3.f, 0.f}, {6.f, 5.f, 0.f}};
    win.path.duration = 1.f;
    win.path.ease = engine::Ease::Linear;
    win.fade_start_time = 0.4f;
    win.fade_time = 0.2f;
    cards_->SetWinPath(win);
    CardImpl* card = NewCard(1);
    card->MovePath();
    EXPECT_EQ(card->offsetSortingOrder(), 1000);
    EXPECT_TRUE(card->isOpened());
    EXPECT_TRUE(card->cardObject()->isOpenedSkin());
    CardSkinObject* skin = card->cardObject()->cardSkinObject();
    ASSERT_NE(skin, nullptr);
    // The checks fit a flight that begins about 0.1 after the command: the card is still at its
    // start here, the fade then covers about 0.5 to 0.7, and the path of 1 second ends near 1.1.
    Run(0.1);
    EXPECT_TRUE(Near(card->position(), win.start, 0.15f));  // at most a frame along the path
    Run(0.4 - kFrame);
    EXPECT_EQ(skin->faceColor().a, 1.f);
    Run(0.3);
    EXPECT_LT(skin->faceColor().a, 0.01f);
    Run(0.4);
    EXPECT_TRUE(Near(card->position(), {6.f, 5.f, 0.f}, 0.05f));
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::MovePath));
}

// FW11: an orientation change during the win restores the card with its faces visible.
TEST_F(CardStateTest, FW11_LeavingTheFlightRestoresTheFaces) {
    CardWinPath win;
    win.start = {0.f, 5.f, 0.f};
    win.path.waypoints = {{1.f, 5.f, 0.f}, {2.f, 5.f, 0.f}};
    win.fade_start_time = 0.f;
    win.fade_time = 1.f;
    cards_->SetWinPath(win);
    CardImpl* card = NewCard(1);
    card->MovePath();
    Run(0.5);
    CardSkinObject* skin = card->cardObject()->cardSkinObject();
    // Proves that the fade is under way, since otherwise the restored alpha below would show
    // nothing.
    ASSERT_LT(skin->faceColor().a, 1.f);
    cards_->ChangeOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(skin->faceColor().a, 1.f);
    // The alpha came back in the call itself. Running past the end of the old 1 second fade shows
    // that it was stopped and no longer writes to the face.
    Run(1.5);
    EXPECT_EQ(skin->faceColor().a, 1.f);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_EQ(tweens().liveCount(), 0u);
}

// The win path: every card of a finished table deals out to the foundation, then flies.
TEST_F(CardStateTest, WinPathFromTheFoundationToTheFlight) {
    SlotImpl* trash = Column(1);
    std::vector<CardImpl*> run;
    for (int i = 0; i < 13; ++i) run.push_back(CardInSlot(*trash, 10 + i));
    CardWinPath win;
    win.start = {0.f, 8.f, 0.f};
    win.path.waypoints = {{3.f, 8.f, 0.f}, {3.f, -8.f, 0.f}};
    win.path.duration = 0.5f;
    win.fade_start_time = 0.2f;
    win.fade_time = 0.2f;
    cards_->SetWinPath(win);
    for (CardImpl* card : run) card->MovePath();
    Run(1.0);
    for (CardImpl* card : run) {
        EXPECT_TRUE(card->IsCurrStateType(CardStateType::MovePath));
        EXPECT_TRUE(Near(card->position(), {3.f, -8.f, 0.f}, 0.05f));
        EXPECT_EQ(card->offsetSortingOrder(), 1000);
    }
    // Flown cards do not return to Idle, so the table does not count as at rest until the next
    // deal removes them.
    EXPECT_FALSE(cards_->IsAllStateType(CardStateType::Idle));
    cards_->Init();  // the next deal
    Step();
    EXPECT_EQ(tweens().liveCount(), 0u);
    EXPECT_EQ(invoker_->invokingCount(), 0u);
}

TEST_F(CardStateTest, AReissuedCommandReentersItsStateWithTheNewArguments) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->SetLocalPosition({0.f, 3.f, 0.f});
    std::vector<CardStateType> events;
    card->onChangeState.Add([&](Card&, CardStateType type) { events.push_back(type); });
    card->MoveToSlot(1.f, 0.f, false);
    Run(0.2);
    // The same state is entered a second time, so its event is raised again and the run starts
    // over with 0.1. Without the restart the card would rest only when the first slide of 1 second
    // ended.
    card->MoveToSlot(0.1f, 0.f, false);
    EXPECT_EQ(events, (std::vector<CardStateType>{CardStateType::MoveToSlot, CardStateType::MoveToSlot}));
    EXPECT_NEAR(RunUntilIdle(*card, 2.0), 0.1, kTol);
    EXPECT_EQ(invoker_->invokingCount(), 0u);
}

// FW9: a slide follows its pile when the pile moves during it (the left-hand toggle).
TEST_F(CardStateTest, FW9_ASlideFollowsAMovingPile) {
    SlotImpl* from = Column(1, {-2.f, 0.f, 0.f});
    SlotImpl* to = Column(2, {2.f, 0.f, 0.f});
    CardImpl* card = CardInSlot(*from, 10);
    card->SetSlot(to);
    card->MoveToSlot(0.3f, 0.f, false);
    Run(0.1);
    // The pile moves a third of the way into the slide. The expected place is asked of the pile
    // afterwards, so a card heading for the old spot at 2, 0 fails.
    to->SetPosition({-4.f, 1.f, 0.f});
    ASSERT_GT(RunUntilIdle(*card, 1.0), 0.0);
    EXPECT_TRUE(Near(card->position(), to->GetCardPositionByCard(*card)));
}

// FW8: a state entered again before its completed run was handed back starts from scratch.
TEST_F(CardStateTest, FW8_ReenteringClearsTheCompletion) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->NotifyCard();
    auto* notify = card->cardObject()->GetState<CardState::NotifyState>(CardStateType::Notify);
    ASSERT_NE(notify, nullptr);
    while (notify->isRunning()) Step();
    // The loop stopped in the one moment where the shake has ended but the hand-over tick has not
    // come: nextable is set and the state is still Notify.
    ASSERT_TRUE(notify->nextable());
    ASSERT_TRUE(card->IsCurrStateType(CardStateType::Notify));
    // If entering did not clear nextable, the next step would hand the card to Idle without a
    // shake.
    card->NotifyCard();
    Step();
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Notify));
    EXPECT_NEAR(RunUntilIdle(*card, 1.0), 0.2, kTol);
}

// F5: commands that go to the pile, given a card in no pile, settle the face and complete.
TEST_F(CardStateTest, F5_PileCommandsWithoutAPileComplete) {
    struct Case {
        const char* name;
        std::function<void(CardImpl&)> command;
        bool face;
    };
    const std::vector<Case> cases = {
        {"move to slot", [](CardImpl& c) { c.MoveToSlot(0.3f, 0.f, false); }, false},
        {"open move", [](CardImpl& c) { c.OpenMoveToSlot(0.3f, 0.1f, 0.f); }, true},
        {"close move", [](CardImpl& c) { c.CloseMoveToSlot(0.3f, 0.1f, 0.f); }, false},
        {"restore", [](CardImpl& c) { c.Restore(false); }, false},
        {"reposition", [](CardImpl& c) { c.Reposition(); }, false},
        {"notify", [](CardImpl& c) { c.NotifyCard(); }, false},
    };
    int uid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardImpl* card = NewCard(++uid);
        card->SetLocalPosition({1.f, 1.f, 0.f});
        c.command(*card);
        EXPECT_GT(RunUntilIdle(*card, 0.5), 0.0);
        // The cards start face down, so only the opening move expects a face.
        EXPECT_EQ(card->cardObject()->isOpenedSkin(), c.face);
        EXPECT_EQ(card->isOpened(), c.face);
        EXPECT_TRUE(Near(card->localPosition(), {1.f, 1.f, 0.f}));
        EXPECT_EQ(card->offsetSortingOrder(), 0);
    }
    EXPECT_EQ(invoker_->invokingCount(), 0u);
}

// The all-zero timings make every animation instant: one frame for the tween, one tick for Idle.
TEST_F(CardStateTest, ZeroTimingsSettleWithinTwoFrames) {
    const Data::CardSeqTimeData zero;
    SlotImpl* slot = Column(1);
    std::vector<CardImpl*> dealt;
    for (int i = 0; i < 6; ++i) {
        CardImpl* card = NewCard(10 + i);
        card->SetTargetPosition({0.f, 3.f, 0.f});
        slot->AttachCard(*card);
        card->Deplay(zero.cardDeckDeployTime, zero.cardOpenTime, zero.cardDeckDeployIntervalTime * i, false);
        dealt.push_back(card);
    }
    Step(2);
    EXPECT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
    for (CardImpl* card : dealt) {
        EXPECT_TRUE(card->cardObject()->isOpenedSkin());
        card->MoveToSlot(zero.cardMoveTime, zero.cardMoveIntervalTime, false);
    }
    Step(2);
    EXPECT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
    for (CardImpl* card : dealt) EXPECT_TRUE(Near(card->localPosition(), slot->GetCardLocalPositionByCard(*card)));
    EXPECT_EQ(invoker_->invokingCount(), 0u);
}

// A staggered deal with the shipped timings: each card rests once it has landed, the last one last.
TEST_F(CardStateTest, AStaggeredDealRestsCardByCard) {
    const Data::CardSeqTimeData times = Data::CardSeqTimeData::Load();
    ASSERT_GT(times.cardMoveTime, 0.f);
    SlotImpl* from = Column(1, {-2.f, -3.f, 0.f});
    SlotImpl* to = Column(2, {2.f, 2.f, 0.f});
    std::vector<CardImpl*> run;
    for (int i = 0; i < 5; ++i) run.push_back(CardInSlot(*from, 10 + i));
    for (size_t i = 0; i < run.size(); ++i) {
        run[i]->SetSlot(to);
        run[i]->MoveToSlot(times.cardMoveTime, times.cardMoveIntervalTime * static_cast<float>(i), false);
    }
    // -1 marks a card not yet seen at rest; only the first Idle frame is stored. Card i should
    // land at the move time plus i intervals, so the 2 second window has to cover four intervals
    // and one move.
    std::vector<double> rested(run.size(), -1.0);
    const double start = now();
    while (now() - start < 2.0) {
        Step();
        for (size_t i = 0; i < run.size(); ++i) {
            if (rested[i] < 0.0 && run[i]->IsCurrStateType(CardStateType::Idle)) rested[i] = now() - start;
        }
    }
    for (size_t i = 0; i < run.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rested[i], times.cardMoveTime + times.cardMoveIntervalTime * static_cast<double>(i), kTol);
        EXPECT_TRUE(Near(run[i]->localPosition(), to->GetCardLocalPositionByCard(*run[i])));
    }
    EXPECT_TRUE(from->IsEmptySlot());
}

// The resting-table check is a counter; it agrees with a scan of every card, frame by frame.
TEST_F(CardStateTest, TheBusyCountAgreesWithTheCards) {
    SlotImpl* a = Column(1, {-2.f, 0.f, 0.f});
    SlotImpl* b = Column(2, {2.f, 0.f, 0.f});
    for (int i = 0; i < 12; ++i) CardInSlot(i % 2 ? *a : *b, 10 + i, i % 3 == 0);
    // Asks the cards one by one, as an independent answer to hold against the counter.
    auto scan = [&] {
        for (int i = 0; i < cards_->GetCountOfCard(); ++i) {
            if (!cards_->GetCardByIndex(i)->IsCurrStateType(CardStateType::Idle)) return false;
        }
        return true;
    };
    const std::vector<std::function<void(CardImpl&)>> commands = {
        [](CardImpl& c) { c.MoveToSlot(0.1f, 0.05f, false); },  [](CardImpl& c) { c.OpenCard(0.1f, 0.f); },
        [](CardImpl& c) { c.Reposition(); },                     [](CardImpl& c) { c.NotifyCard(); },
        [](CardImpl& c) { c.Restore(true); },                    [](CardImpl& c) { c.CloseCard(0.f, 0.f); },
        [](CardImpl& c) { c.Deplay(0.1f, 0.05f, 0.f, true); },   [](CardImpl& c) { c.MovePath(); },
    };
    int destroyed = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // 7 and 12 share no factor, so twelve frames in a row reach twelve different ids: 10, 17,
        // 12 and so on. With eight commands in turn, card and command pairs repeat only after 24
        // frames.
        const int uid = 10 + frame * 7 % 12;
        if (auto* card = static_cast<CardImpl*>(cards_->GetCardByUniqueID(uid))) {
            commands[static_cast<size_t>(frame % 8)](*card);
            if (frame % 8 == 7) card->Restore(false);  // out of the flight again
            // Frame 40 meets id 14 and frame 61 id 17, two different cards, both just sent into a
            // state that is not Idle. Destroying a busy card must take it out of the count, or the
            // table would never look at rest again.
            if (frame == 40 || frame == 61) {
                cards_->DestroyCard(card->uniqueID());
                ++destroyed;
            }
        }
        Step();
        ASSERT_EQ(cards_->IsAllStateType(CardStateType::Idle), scan()) << "frame " << frame;
    }
    Run(1.0);
    EXPECT_EQ(cards_->busyCount(), 0);
    EXPECT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
    EXPECT_EQ(cards_->GetCountOfCard(), 12 - destroyed);
}

// --- Flip primitives.

TEST_F(CardStateTest, OpenInTheFirstHalfOfACloseCompletesAtOnce) {
    CardImpl* card = NewCard(1, true);
    CardObject* o = card->cardObject();
    // On CardObject the delay comes first and the half-flip time second, the reverse of the order
    // on CardImpl. Three frames are well inside the first half of 0.2, so the card has narrowed
    // but still shows its face.
    o->CloseCard(0.f, 0.2f, nullptr);
    Step(3);
    ASSERT_LT(card->scale().x, 1.f);
    ASSERT_TRUE(o->isOpenedSkin());
    int done = 0;
    // The face is still the one asked for, so the close is dropped: the width snaps back to 1 and
    // the callback runs inside the call.
    o->OpenCard(0.f, 0.2f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(card->scale().x, 1.f);
    EXPECT_FALSE(o->isFlipping());
    EXPECT_TRUE(o->isOpened());
}

TEST_F(CardStateTest, OpenInTheSecondHalfOfACloseStartsANewFlip) {
    CardImpl* card = NewCard(1, true);
    CardObject* o = card->cardObject();
    int closed = 0;
    o->CloseCard(0.f, 0.1f, [&] { ++closed; });
    // Past the picture swap at 0.1 and before the end at 0.2, so opening needs a flip of its own.
    // It takes 0.2 again, within the 0.25 that follow.
    Run(0.15);
    ASSERT_FALSE(o->isOpenedSkin());
    int done = 0;
    o->OpenCard(0.f, 0.1f, [&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(o->isFlipping());
    Run(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(closed, 0);  // a stopped flip never completes
    EXPECT_TRUE(o->isOpenedSkin());
    EXPECT_EQ(card->scale().x, 1.f);
}

TEST_F(CardStateTest, FlipShortcuts) {
    CardImpl* card = NewCard(1, true);
    CardObject* o = card->cardObject();
    int done = 0;
    o->OpenCard(0.f, 0.3f, [&] { ++done; });  // face already shown
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().liveCount(), 0u);
    o->CloseCard(1.f, 0.f, [&] { ++done; });  // no time: at once, the delay is not waited
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(o->isOpenedSkin());
    EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(CardStateTest, TintFollowsTheFaceTheLockAndTheFlip) {
    CardImpl* card = NewCard(1);
    CardObject* o = card->cardObject();
    CardSkinObject* skin = o->cardSkinObject();
    card->SetDisable(true);
    Run(0.3);
    EXPECT_EQ(skin->faceColor().r, 1.f);  // face down: never grey
    o->OpenCard(0.f, 0.1f, nullptr);
    // The picture swaps at 0.1 but the flip lasts until 0.2, and the tint waits for the end. Red
    // at 0.7 is the grey of a disabled card; 1 is its full colour.
    Run(0.1 + kFrame);
    EXPECT_EQ(skin->faceColor().r, 1.f);  // face shown, flip not ended
    Run(0.35);
    EXPECT_NEAR(skin->faceColor().r, 0.7f, 1e-4);
    card->SetLockDisableView(true);
    Run(0.25);
    EXPECT_NEAR(skin->faceColor().r, 1.f, 1e-4);
    card->SetLockDisableView(false);
    // The tint changes over time: after 0.1 it is between the two values, and after 0.25 it has
    // arrived.
    Run(0.1);
    EXPECT_GT(skin->faceColor().r, 0.7f + 1e-3);  // on its way
    EXPECT_LT(skin->faceColor().r, 1.f - 1e-3);
    Run(0.15);
    EXPECT_NEAR(skin->faceColor().r, 0.7f, 1e-4);
}

TEST_F(CardStateTest, FadesTakeTheFourFacePicturesTogetherAndNeverTheBack) {
    CardImpl* card = NewCard(1, true);
    CardSkinObject* skin = card->cardObject()->cardSkinObject();
    ASSERT_NE(skin, nullptr);
    auto alphas = [&] {
        return std::vector<float>{skin->frontBg()->color().a, skin->mainImage()->color().a,
                                  skin->typeImage()->color().a, skin->numberImage()->color().a};
    };
    // A delay of 0.1 and a fade of 0.2: alpha is untouched at 0.05, partly gone at 0.2 where mid
    // is taken, and 0 at 0.4.
    card->cardObject()->FadeOut(0.1f, 0.2f);
    Run(0.05);
    EXPECT_EQ(alphas(), std::vector<float>(4, 1.f));
    Run(0.1);
    card->SetDisable(true);  // a tint started during the fade leaves the alpha to it
    Run(0.05);
    const auto mid = alphas();
    EXPECT_GT(mid[0], 0.f);
    EXPECT_LT(mid[0], 1.f);
    EXPECT_EQ(mid, std::vector<float>(4, mid[0]));
    Run(0.2);
    EXPECT_EQ(alphas(), std::vector<float>(4, 0.f));
    EXPECT_EQ(skin->backBg()->color().a, 1.f);
    // The tint reached its grey although it ran together with the fade: one writes the colour, the
    // other the alpha.
    EXPECT_NEAR(skin->frontBg()->color().r, 0.7f, 1e-4);
    card->cardObject()->FadeIn(0.f, 0.1f);
    Run(0.15);
    EXPECT_EQ(alphas(), std::vector<float>(4, 1.f));
}

// --- Interruptions and lifetime: every case ends in Idle or a clean teardown.

// F4: a left state's chained step never runs into the state that replaced it.
TEST_F(CardStateTest, F4_DeployInterruptedByOpenEndsIdle) {
    CardImpl* card = NewCard(1);
    card->SetTargetPosition({2.f, 0.f, 0.f});
    card->Deplay(0.3f, 0.2f, 0.f, false);
    Run(0.1);
    // A deploy is a move followed by a flip. Opening at 0.1 stops the move, so the flip that was
    // to follow at 0.3 must not start.
    card->OpenCard(0.1f, 0.f);
    const double idle = RunUntilIdle(*card, 2.0);
    EXPECT_GT(idle, 0.0);
    Run(0.5);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_TRUE(card->cardObject()->isOpenedSkin());
    EXPECT_EQ(card->offsetSortingOrder(), 0);
    EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(CardStateTest, F4_UndeployInterruptedByRestoreEndsIdle) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10, true);
    const engine::Vector3 fan = card->localPosition();
    card->SetTargetPosition({3.f, 3.f, 0.f});
    card->Undeplay(0.3f, 0.1f, 0.f, false);
    Run(0.25);  // flipped down, moving away
    card->SetOpen(false);
    card->Restore(false);
    EXPECT_GT(RunUntilIdle(*card, 2.0), 0.0);
    Run(0.5);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_TRUE(Near(card->localPosition(), fan));  // the old move does not carry it off
    EXPECT_EQ(card->offsetSortingOrder(), 0);
}

// F3: the fallback of an earlier run neither fires into a later state nor outlives its state.
TEST_F(CardStateTest, F3_StaleFallbackNeverReachesALaterRun) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->SetLocalPosition({0.f, 2.f, 0.f});
    card->MoveToSlot(0.3f, 0.f, false);
    EXPECT_EQ(invoker_->invokingCount(), 1u);
    card->MoveToSlot(0.3f, 5.f, false);  // re-entered: the first fallback is gone
    EXPECT_EQ(invoker_->invokingCount(), 1u);
    // The second run waits 5 seconds, so at this point it could leave the state only through the
    // first run's fallback.
    Run(1.5);  // past the first run's fallback time
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::MoveToSlot));
    card->NotifyCard();  // left: the second fallback is cancelled
    EXPECT_EQ(invoker_->invokingCount(), 0u);
    EXPECT_GT(RunUntilIdle(*card, 1.0), 0.0);
}

TEST_F(CardStateTest, DestroyingABusyCardLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(CardImpl&)> start;
    };
    const std::vector<Case> cases = {
        {"mid-move", [](CardImpl& c) { c.MoveToPosition(1.f, 0.f, false); }},
        {"mid-flip", [](CardImpl& c) { c.OpenCard(0.5f, 0.f); }},
        {"fallback pending", [](CardImpl& c) { c.MoveToSlot(0.3f, 3.f, false); }},
        {"shaking", [](CardImpl& c) { c.NotifyCard(); }},
        {"deploying", [](CardImpl& c) { c.Deplay(0.3f, 0.1f, 0.2f, false); }},
    };
    SlotImpl* slot = Column(1);
    int uid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardImpl* card = CardInSlot(*slot, ++uid, false);
        card->SetLocalPosition({0.f, 1.f, 0.f});
        card->SetTargetPosition({2.f, 2.f, 0.f});
        c.start(*card);
        Run(0.1);
        EXPECT_GT(tweens().liveCount(), 0u);
        // Tweens and fallbacks have to be gone when the call returns, not at the next step,
        // because their callbacks would reach a destroyed card.
        cards_->DestroyCard(uid);
        EXPECT_EQ(invoker_->invokingCount(), 0u);
        EXPECT_EQ(tweens().liveCount(), 0u);
        // Longer than the longest case, 3 + 0.3, so a callback left over would run while the test
        // still watches.
        Run(4.0);
    }
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    EXPECT_TRUE(slot->IsEmptySlot());
}

TEST_F(CardStateTest, ACardDestroyedInItsOwnSelectStopsCleanly) {
    SlotImpl* slot = Column(1);
    CardImpl* card = CardInSlot(*slot, 10);
    card->MoveToSlot(0.3f, 0.f, false);
    int selected = 0;
    cards_->onSelect.Add([&](Card& c) {
        ++selected;
        cards_->DestroyCard(c.uniqueID());
    });
    // The handler destroys the card while its own object is still raising the event, with a slide
    // running, so the call has to return through an object that is being destroyed.
    card->cardObject()->OnSelect();
    EXPECT_EQ(selected, 1);
    Run(1.5);
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    EXPECT_EQ(tweens().liveCount(), 0u);
    EXPECT_EQ(invoker_->invokingCount(), 0u);
}

TEST_F(CardStateTest, ReinitialisingTheTableWithTweensRunningIsClean) {
    SlotImpl* slot = Column(1);
    for (int i = 0; i < 6; ++i) {
        CardImpl* card = CardInSlot(*slot, 10 + i, false);
        card->SetLocalPosition({0.f, 3.f, 0.f});
        // The growing delay leaves the cards in different phases at 0.1: the first are moving,
        // those with 0.15 and more still wait. The teardown has to stop both kinds.
        card->OpenMoveToSlot(0.5f, 0.2f, 0.05f * static_cast<float>(i));
    }
    Run(0.1);
    cards_->Init();
    slots_->Init();
    Step();
    EXPECT_EQ(tweens().liveCount(), 0u);
    EXPECT_EQ(invoker_->invokingCount(), 0u);
    EXPECT_EQ(world().pendingDestroyCount(), 0u);
}

// A card is at rest exactly when its motion has ended, for every command, on an irregular clock.
class IrregularClockTest : public CardTimelineTest {
public:
    // Steps from 1/144 to 0.05 seconds, so that rest cannot depend on a fixed frame length.
    IrregularClockTest() : CardTimelineTest({1.0 / 60, 1.0 / 30, 1.0 / 144, 0.05, 1.0 / 90, 1.0 / 60, 0.021}) {}
};

TEST_F(IrregularClockTest, RestArrivesWithTheEndOfTheMotion) {
    struct Case {
        const char* name;
        std::function<void(CardImpl&)> start;
        // The flip may outlast the state, which ends with the slide.
        bool flip_outlasts = false;
    };
    const std::vector<Case> cases = {
        {"deploy", [](CardImpl& c) { c.Deplay(0.3f, 0.1f, 0.2f, false); }},
        {"undeploy", [](CardImpl& c) { c.Undeplay(0.2f, 0.1f, 0.1f, false); }},
        {"move to slot", [](CardImpl& c) { c.MoveToSlot(0.3f, 0.4f, false); }},
        {"move to position", [](CardImpl& c) { c.MoveToPosition(0.25f, 0.f, true); }},
        {"open move", [](CardImpl& c) { c.OpenMoveToSlot(0.3f, 0.1f, 0.1f); }, true},
        {"close move", [](CardImpl& c) { c.CloseMoveToSlot(0.3f, 0.1f, 0.f); }, true},
        {"open", [](CardImpl& c) { c.OpenCard(0.2f, 0.1f); }},
        {"restore", [](CardImpl& c) { c.Restore(false); }},
        {"notify", [](CardImpl& c) { c.NotifyCard(); }},
    };
    SlotImpl* slot = Column(1, {1.f, 0.f, 0.f});
    int uid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++uid;
        // The parity of uid picks the face, so the order of the cases matters: deploy, open move
        // and open get odd numbers and start face down, undeploy and close move even ones. A case
        // put in before them would turn this round, and a flip to the face already shown makes no
        // motion.
        CardImpl* card = CardInSlot(*slot, uid, uid % 2 == 0);
        card->SetLocalPosition({-1.f, 2.f, 0.f});
        card->SetTargetPosition({-2.f, -1.f, 0.f});
        c.start(*card);
        CardObject* o = card->cardObject();
        const auto* notify = o->GetState<CardState::NotifyState>(CardStateType::Notify);
        // The shake is asked of the Notify state, next to the object's slide and flip. Where the
        // flip may outlast the state it is left out, as Idle does not wait for it.
        auto motion = [&] {
            return o->isMoving() || (!c.flip_outlasts && o->isFlipping()) || (notify && notify->isRunning());
        };
        // Holds the motion seen after the previous frame. Idle in this frame is compared with it,
        // as the hand-over comes one tick after the end.
        bool moving = motion();
        ASSERT_TRUE(moving);
        bool idle = false;
        for (int frame = 0; frame < 300 && !idle; ++frame) {
            Step();
            idle = card->IsCurrStateType(CardStateType::Idle);
            // Idle exactly at the tick after the motion ended: never earlier, never later.
            EXPECT_EQ(idle, !moving) << "frame " << frame;
            // Updated after the comparison. If motion ends in frame 18, frame 18 still expects no
            // Idle and frame 19 requires it.
            moving = motion();
        }
        ASSERT_TRUE(idle);
        EXPECT_EQ(card->offsetSortingOrder(), 0);
        // Gives a flip that outlasts its state time to end before width and picture are compared.
        Run(0.3);
        EXPECT_EQ(card->scale().x, 1.f);
        EXPECT_EQ(card->isOpened(), o->isOpenedSkin());
        const engine::Vector3 rest = card->position();
        Run(0.3);  // nothing moves a resting card
        EXPECT_TRUE(Near(card->position(), rest));
        // Empties the pile, so the next card gets the same place in it.
        cards_->DestroyCard(uid);
    }
}

}  // namespace
}  // namespace Client::Object
