/*
 * Checks that a Screen holds back new sizes, overrides and insets until ApplyChanges commits them,
 * and then derives the orientation and the safe area from the committed values. Handlers run
 * during the commit, once however many setters were called, and the return value says whether
 * anything changed. The remaining tests cover sizes that are refused, edits to the handler list
 * from inside a handler, and auto rotation, which is stored as a request but not reported as the
 * current orientation.
 */
#include "engine/screen.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

TEST(Screen, OrientationAndSafeAreaFollowSizeOverrideAndInsets) {
    using O = ScreenOrientation;
    // Insets are listed as left, right, top, bottom, and safe as x, y, width, height. Insets {80,
    // 40, 0, 20} on 2340 x 1080 give x 80, y 20, width 2340 - 120 = 2220 and height 1080 - 20 =
    // 1060.
    struct Case {
        int width, height;
        std::optional<O> override_orientation;
        ScreenInsets insets;
        O orientation;
        Rect safe;
    };
    const Case cases[] = {
        {1080, 1920, std::nullopt, {}, O::Portrait, {0, 0, 1080, 1920}},
        {1920, 1080, std::nullopt, {}, O::LandscapeLeft, {0, 0, 1920, 1080}},
        {800, 800, std::nullopt, {}, O::Portrait, {0, 0, 800, 800}},  // a square counts as portrait
        {1080, 1920, O::PortraitUpsideDown, {}, O::PortraitUpsideDown, {0, 0, 1080, 1920}},
        {1920, 1080, O::LandscapeRight, {}, O::LandscapeRight, {0, 0, 1920, 1080}},
        {1920, 1080, O::Portrait, {}, O::Portrait, {0, 0, 1920, 1080}},  // the override wins over the shape
        // A notch at the top and a home bar at the bottom: origin bottom left.
        {1080, 2340, std::nullopt, {0, 0, 80, 34}, O::Portrait, {0, 34, 1080, 2226}},
        {2340, 1080, std::nullopt, {80, 40, 0, 20}, O::LandscapeLeft, {80, 20, 2220, 1060}},
        // Insets larger than the screen leave an empty area, never a negative one.
        {100, 200, std::nullopt, {70, 70, 0, 0}, O::Portrait, {70, 0, 0, 200}},
        // Negative and non-finite insets count as none.
        {100, 200, std::nullopt, {-5, std::numeric_limits<float>::quiet_NaN(), 10, 0}, O::Portrait, {0, 0, 100, 190}},
    };
    for (const auto& c : cases) {
        Screen screen;
        screen.SetSize(c.width, c.height);
        screen.SetOrientationOverride(c.override_orientation);
        screen.SetInsets(c.insets);
        screen.ApplyChanges();
        EXPECT_EQ(screen.width(), c.width);
        EXPECT_EQ(screen.height(), c.height);
        EXPECT_EQ(screen.orientation(), c.orientation) << c.width << "x" << c.height;
        EXPECT_EQ(screen.safeArea(), c.safe) << c.width << "x" << c.height;
    }
}

TEST(Screen, MinimisedWindowKeepsTheLastSize) {
    Screen screen(540, 960);
    screen.SetSize(0, 0);
    EXPECT_FALSE(screen.ApplyChanges());
    EXPECT_EQ(screen.width(), 540);
    EXPECT_EQ(screen.height(), 960);
    // Each axis is judged by itself: the width of -1 is ignored and stays 540, while the height of
    // 700 is taken.
    screen.SetSize(-1, 700);
    screen.ApplyChanges();
    EXPECT_EQ(screen.width(), 540);
    EXPECT_EQ(screen.height(), 700);
}

TEST(Screen, ZeroSizedStartFallsBackWithAnError) {
    // Has to exist before the Screen, because the error is logged during construction.
    ScopedLogCapture capture;
    Screen screen(0, 0);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

TEST(Screen, ChangesNotifyOncePerApplyAndOnlyWhenSomethingChanged) {
    Screen screen(540, 960);
    int calls = 0;
    // Starts at a value the test does not expect, so a match later proves that the handler ran and
    // could already read the new orientation.
    ScreenOrientation seen = ScreenOrientation::Unknown;
    screen.AddChangedHandler([&](const Screen& s) {
        ++calls;
        seen = s.orientation();
    });

    // Several resize events in one frame: one notification with the last size.
    screen.SetSize(700, 960);
    // Replaces the 700 x 960 set just before, which is never committed or seen by a handler.
    screen.SetSize(960, 540);
    EXPECT_EQ(calls, 0);  // nothing visible before the commit
    EXPECT_EQ(screen.width(), 540);
    EXPECT_TRUE(screen.ApplyChanges());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, ScreenOrientation::LandscapeLeft);

    EXPECT_FALSE(screen.ApplyChanges());
    // Setting the size that is already committed is no change, so the next commit returns false
    // and calls nobody.
    screen.SetSize(960, 540);
    EXPECT_FALSE(screen.ApplyChanges());
    EXPECT_EQ(calls, 1);

    screen.SetInsets({0, 0, 10, 0});  // the safe area alone also counts
    EXPECT_TRUE(screen.ApplyChanges());
    EXPECT_EQ(calls, 2);
}

TEST(Screen, HandlerAddedOrRemovedDuringANotificationActsFromTheNextOne) {
    Screen screen(540, 960);
    std::vector<std::string> log;
    int second = 0;
    int first = 0;
    // The handler captures by reference because first receives its id only after the lambda has
    // been built; a copy would still hold 0 when it removes itself.
    first = screen.AddChangedHandler([&](const Screen&) {
        log.push_back("first");
        if (second == 0) second = screen.AddChangedHandler([&](const Screen&) { log.push_back("second"); });
        screen.RemoveChangedHandler(first);
    });
    // The two sizes alternate so that each commit is a real change and sends a notification.
    screen.SetSize(960, 540);
    screen.ApplyChanges();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    screen.SetSize(540, 960);
    screen.ApplyChanges();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(Screen, AutoRotationIsStoredNotReported) {
    ScopedLogCapture capture;
    Screen screen(1080, 1920);
    // AutoRotation names no concrete orientation, so as an override it logs a warning and the
    // shape decides: 1080 x 1920 is portrait.
    screen.SetOrientationOverride(ScreenOrientation::AutoRotation);
    screen.ApplyChanges();
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 1u);

    screen.autorotateToPortraitUpsideDown = false;
    // The request is kept apart from the reported orientation, which stays Portrait.
    screen.RequestOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(screen.requestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_FALSE(screen.autorotateToPortraitUpsideDown);
    EXPECT_TRUE(screen.deviceAutoRotationIsOn);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace engine
