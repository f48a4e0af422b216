/*
 * Checks how window points and touches become pointer positions, first through plain functions and
 * then through an SdlPlatform on SDL's dummy video driver. SDL measures y downwards from the top,
 * while the engine measures it upwards from the bottom in drawable pixels, so each mapping scales
 * and then flips. With several fingers down, a filter lets the first one drive the pointer until
 * it lifts. The platform tests put events into SDL's queue or resize the window, then read the
 * outcome from PollEvents or from an Engine that is stepped.
 */
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/sdl/pointer_mapping.h"

namespace engine::sdl {
namespace {

struct MappingCase {
    const char* name;
    float x, y;
    int ww, wh, dw, dh;
    Vector2 expected;
};

TEST(PointerMapping, WindowPointsToBottomLeftDrawablePixels) {
    // In the HiDPI row the drawable is twice the window, so (100, 100) scales to (200, 200) and
    // flips to y = 1920 - 200 = 1720. A window size of zero cannot give a scale, so the point is
    // kept and just flipped: 100 - 20 = 80.
    const std::vector<MappingCase> cases = {
        {"top-left corner", 0.f, 0.f, 540, 960, 540, 960, {0.f, 960.f}},
        {"bottom-right corner", 540.f, 960.f, 540, 960, 540, 960, {540.f, 0.f}},
        {"middle", 270.f, 480.f, 540, 960, 540, 960, {270.f, 480.f}},
        {"HiDPI doubles", 100.f, 100.f, 540, 960, 1080, 1920, {200.f, 1720.f}},
        {"zero window size keeps points", 10.f, 20.f, 0, 0, 100, 100, {10.f, 80.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointerFromWindow(c.x, c.y, c.ww, c.wh, c.dw, c.dh), c.expected);
    }
}

TEST(PointerMapping, TouchesAreNormalisedOverTheDrawable) {
    EXPECT_EQ(PointerFromTouch(0.f, 0.f, 1080, 1920), (Vector2{0.f, 1920.f}));
    // A quarter of the way down is 480 of 1920 pixels, which is 1440 from the bottom.
    EXPECT_EQ(PointerFromTouch(0.5f, 0.25f, 1080, 1920), (Vector2{540.f, 1440.f}));
    EXPECT_EQ(PointerFromTouch(1.f, 1.f, 1080, 1920), (Vector2{1080.f, 0.f}));
}

TEST(FingerFilter, TheFirstFingerOwnsThePointerUntilItLifts) {
    using T = PointerEvent::Type;
    struct Step {
        T type;
        int64_t finger;
        bool accepted;
    };
    // All steps go through one filter, so their order matters. Finger 2 is refused while finger 1
    // is down, a second lift of finger 1 is refused too, and finger 2 gets the pointer with a new
    // press.
    const std::vector<Step> steps = {
        {T::Move, 1, false},  // no finger down yet
        {T::Down, 1, true},  {T::Down, 2, false}, {T::Move, 2, false}, {T::Move, 1, true},
        {T::Up, 2, false},   {T::Up, 1, true},    {T::Up, 1, false},   {T::Down, 2, true},
    };
    FingerFilter filter;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filter.Accept(steps[i].type, steps[i].finger), steps[i].accepted);
    }
    // The last step pressed finger 2 and nothing has lifted it.
    EXPECT_TRUE(filter.holding());
}

struct QuitCounter : Component {
    static constexpr const char* kTypeName = "QuitCounter";
    // Null until the scene's loader sets it; the quit hook writes through it without a check.
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

TEST(SdlPlatform, AWindowOpensResizesToLandscapeAndQuitsOnce) {
    // SDL reads this when video starts, so it must come before the platform is constructed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.hidden = true;
    auto platform = std::make_unique<SdlPlatform>(options);
    if (!platform->ok()) GTEST_SKIP() << "no SDL video driver here";
    // Ownership moves into the engine on the next line; this pointer stays usable as long as the
    // engine keeps the platform.
    SdlPlatform* sdl = platform.get();
    Engine engine(std::move(platform));
    EXPECT_EQ(engine.screenWidth(), 540);
    EXPECT_EQ(engine.screenHeight(), 960);

    int quits = 0;
    engine.scenes().RegisterScene(
        "main", [&](World& w, Scene& s) { w.CreateObjectIn(s, "main")->AddComponent<QuitCounter>()->quits = &quits; });
    engine.scenes().LoadMainScene("main");
    std::vector<std::pair<int, int>> sizes;
    engine.screenSizeChanged.Add([&](int w, int h) { sizes.emplace_back(w, h); });
    engine.Step();
    sdl->ResizeWindow(960, 540);
    engine.Step();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_GT(sizes[0].first, sizes[0].second);  // landscape now
    EXPECT_EQ(engine.framebuffer().width(), sizes[0].first);

    // Both requests are pending before Run starts, so Run ends by itself, and the two together
    // must cause a single quit.
    sdl->RequestClose();
    sdl->RequestClose();
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine.application().quitDone());
}

TEST(SdlPlatform, FingerEventsDriveThePointerAndASecondFingerIsIgnored) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.hidden = true;
    SdlPlatform platform(options);
    if (!platform.ok()) GTEST_SKIP() << "no SDL video driver here";
    std::vector<PlatformEvent> drained;
    // Takes out whatever opening the window has queued, so that the second poll starts from the
    // events pushed here.
    platform.PollEvents(drained);

    auto push = [](Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        // A failed ASSERT returns from this lambda alone; the test itself goes on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    push(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    push(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    push(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    push(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    push(SDL_FINGERUP, 7, 0.25f, 0.5f);
    std::vector<PlatformEvent> out;
    platform.PollEvents(out);
    std::vector<PointerEvent> pointers;
    for (const auto& e : out) {
        if (e.kind == PlatformEvent::Kind::Pointer) pointers.push_back(e.pointer);
    }
    // Five events go in and three come out, because the press and the move of finger 8 are dropped
    // while finger 7 is down.
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(pointers[0].position, (Vector2{270.f, 480.f}));
    EXPECT_EQ(pointers[1].type, PointerEvent::Type::Move);
    // 0.25 of 540 is 135, and half of 960 stays 480 after the flip.
    EXPECT_EQ(pointers[1].position, (Vector2{135.f, 480.f}));
    EXPECT_EQ(pointers[2].type, PointerEvent::Type::Up);
}

}  // namespace
}  // namespace engine::sdl
