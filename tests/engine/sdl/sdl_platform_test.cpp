#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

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

struct QuitCounter : Component {
    static constexpr const char* kTypeName = "QuitCounter";
    int* quits = nullptr;

protected:
    void OnApplicationQuit() override { ++*quits; }
};

TEST(SdlPlatform, AWindowOpensResizesToLandscapeAndQuitsOnce) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.hidden = true;
    auto platform = std::make_unique<SdlPlatform>(options);
    if (!platform->ok()) GTEST_SKIP() << "no SDL video driver here";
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

    sdl->RequestClose();
    sdl->RequestClose();
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine.application().quitDone());
}

}  // namespace
}  // namespace engine::sdl
