/*
 * Drives pointer, back, focus, pause and screen size changes through a headless harness and checks
 * what the engine reports for them. Calls on the harness queue input, and a Step runs the frame
 * that delivers it. The fixture logs each pointer event with its frame number and phase, so the
 * expected lines pin down timing as well as content.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/harness.h"

namespace engine {
namespace {

using headless::Harness;
using Lines = std::vector<std::string>;

// Positions are cut to whole numbers, which keeps the expected lines short; the tests use whole
// coordinates so nothing is lost.
std::string Describe(const PointerEvent& e) {
    const char* type = e.type == PointerEvent::Type::Down ? "down" : e.type == PointerEvent::Type::Move ? "move" : "up";
    return std::string(type) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y)) + (e.cancelled ? " cancelled" : "");
}

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        h.scenes().RegisterScene("main", [](World&, Scene&) {});
        h.scenes().LoadMainScene("main");
        // The frame and phase are read while the handler runs, so "1 pump" shows when the event
        // was delivered and not when the test queued it.
        h.input().onPointer.Add([this](const PointerEvent& e) {
            log.push_back(std::to_string(h.engine().currentFrame()) + " " +
                          std::string(FramePhaseName(h.engine().phase())) + " " + Describe(e));
        });
    }
    Harness h;
    Lines log;
};

TEST_F(InputTest, DownMoveUpInOneFrameAreThreeEventsAndBothEdgesLatch) {
    h.PointerDown({10.f, 20.f});
    h.PointerMove({12.f, 22.f});
    h.PointerUp({12.f, 22.f});
    h.Step();
    EXPECT_EQ(log, (Lines{"1 pump down 10,20", "1 pump move 12,22", "1 pump up 12,22"}));
    EXPECT_TRUE(h.input().pointerWentDown());
    EXPECT_TRUE(h.input().pointerReleased());
    // The went-down and released flags cover what happened within the frame, while pointerDown is
    // the state at its end, so a full press in one frame leaves it false.
    EXPECT_FALSE(h.input().pointerDown());
    h.Step();
    EXPECT_FALSE(h.input().pointerWentDown());
    EXPECT_FALSE(h.input().pointerReleased());
}

TEST_F(InputTest, OnePointerAStrayUpOrSecondDownIsDropped) {
    h.PointerUp({1.f, 1.f});
    h.PointerDown({5.f, 5.f});
    h.PointerDown({6.f, 6.f});
    h.Step();
    EXPECT_EQ(log, (Lines{"1 pump down 5,5"}));
    EXPECT_TRUE(h.input().pointerDown());
    // The dropped second press must not move the pointer either.
    EXPECT_EQ(h.input().pointerPosition(), (Vector2{5.f, 5.f}));
}

TEST_F(InputTest, FocusLossOrPauseWhilePressedSendsACancelledRelease) {
    h.PointerDown({5.f, 5.f});
    h.Step();
    h.Focus(false);
    h.Step();
    h.Focus(true);
    h.PointerDown({7.f, 7.f});
    h.Step();
    h.Pause(true);
    h.Step();
    // The cancelled release carries the last known position, and after the focus returns a fresh
    // press is accepted as usual.
    EXPECT_EQ(log, (Lines{"1 pump down 5,5", "2 pump up 5,5 cancelled", "3 pump down 7,7", "4 pump up 7,7 cancelled"}));
}

TEST_F(InputTest, BackIsReleasedForOneFrame) {
    int backs = 0;
    h.input().onBack.Add([&] { ++backs; });
    h.Back();
    h.Step();
    EXPECT_TRUE(h.input().backReleased());
    h.Step();
    EXPECT_FALSE(h.input().backReleased());
    EXPECT_EQ(backs, 1);
}

TEST_F(InputTest, TapAndDragHelpers) {
    // The helpers step the frames themselves: the tap takes two, then the drag takes one for the
    // press, one for each of its 3 moves of 10 units, and one for the release, ending at frame 7.
    h.Tap({3.f, 4.f});
    h.Drag({0.f, 0.f}, {30.f, 0.f}, 3);
    EXPECT_EQ(log, (Lines{"1 pump down 3,4", "2 pump up 3,4", "3 pump down 0,0", "4 pump move 10,0", "5 pump move 20,0",
                          "6 pump move 30,0", "7 pump up 30,0"}));
}

TEST(Screen, SizeChangesApplyOnceAFrameAndAZeroSizeKeepsTheLastOne) {
    Harness h;
    std::vector<std::pair<int, int>> changes;
    h.engine().screenSizeChanged.Add([&](int w, int hgt) { changes.emplace_back(w, hgt); });
    EXPECT_EQ(h.engine().screenWidth(), 1080);
    EXPECT_EQ(h.engine().screenHeight(), 1920);
    h.SetScreenSize(800, 600);
    h.SetScreenSize(1920, 1080);
    h.Step();
    h.SetScreenSize(0, 0);
    h.Step();
    // Two sizes set before one step give a single change with the later one, and the 0 by 0
    // request raises no event at all.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(h.engine().screenWidth(), 1920);
    EXPECT_EQ(h.engine().framebuffer().width(), 1920);
}

}  // namespace
}  // namespace engine
