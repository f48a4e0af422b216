// Tall -> wide -> tall: every shown screen swaps its layout, headless and in a window under SDL's
// dummy video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/graphics.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_platform.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

class TitleListener : public TitlePageEventListener {};
// The page needs a listener to be shown. These tests send it no input, so the handlers are empty.
class GameListener : public GamePageEventListener {
public:
    void OnScreenTouchDown() override {}
    void OnScreenTouchUp() override {}
    void OnOption() override {}
    void OnTheme() override {}
    void OnGames() override {}
    void OnHint() override {}
    void OnUndo() override {}
    void OnAutoPlay() override {}
    void OnHelp() override {}
    void OnOtherGame() override {}
};

using engine::ScreenOrientation;

// The orientations of the shown page, the background and the box's layout.
struct Shown {
    // Read fills these by position, so their order must match its return statement.
    ScreenOrientation page, background, box;
};

// Asks for the active layouts at each call, because a turn makes another layout active and an
// earlier result would be out of date.
Shown Read(UIManager& root) {
    auto* game = root.pageUIManager()->GetPageUIByType<GamePageUI>(PageUIType::Game);
    auto* background = root.backgroundUIManager()->GetBackgroundUIByType<GameBackgroundUI>(BackgroundUIType::Game);
    return {game->activedUI()->orientation(), background->activedUI()->orientation(),
            MessageBoxUI::instance()->activedUI()->orientation()};
}

void ExpectAll(const Shown& shown, ScreenOrientation o) {
    EXPECT_EQ(shown.page, o);
    EXPECT_EQ(shown.background, o);
    EXPECT_EQ(shown.box, o);
}

class ResizeHeadless : public Testing::ScreensFixture {};

TEST_F(ResizeHeadless, TallWideTallSwapsEveryShownScreenInTheFrame) {
    GameListener listener;
    root_->backgroundUIManager()->ShowBackground(BackgroundUIType::Game);
    root_->pageUIManager()->ShowPage(PageUIType::Game, &listener);
    // The box is open before the turn, so its layout has to swap while it is showing.
    Box()->Show("open over the turn", MessageBoxUI::MenuType::Ok);
    h_.Step();
    ExpectAll(Read(*root_), ScreenOrientation::Portrait);
    h_.SetScreenSize(1920, 1080);
    h_.Step();  // the frame the new size arrives in
    ExpectAll(Read(*root_), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Box()->IsShow());
    h_.SetScreenSize(1080, 1920);
    h_.Step();
    ExpectAll(Read(*root_), ScreenOrientation::Portrait);
    EXPECT_TRUE(Box()->IsShow());
}

TEST(ResizeWindow, TallWideTallUnderTheDummyVideoDriver) {
    // Must be set before the platform is built, since SDL picks its driver when video starts. The
    // last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::sdl::SdlPlatform::Options options;
    options.hidden = true;
    auto platform = std::make_unique<engine::sdl::SdlPlatform>(options);
    // Skips before anything is made current, so there is nothing to undo on this path.
    if (!platform->ok()) GTEST_SKIP() << "no SDL video driver here";
    // The engine takes ownership of the platform below. This plain pointer is kept for resizing
    // the window and is valid as long as the engine lives.
    engine::sdl::SdlPlatform* window = platform.get();
    engine::Engine engine(std::move(platform));
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    engine::Localization localization;
    localization.SetSystemLocale("en_US.UTF-8");
    localization.Load(resources);
    engine::Localization::SetCurrent(&localization);
    engine::Screen screen(engine.screenWidth(), engine.screenHeight());
    engine::Screen::SetCurrent(&screen);
    // Passes the engine's new size on to the current screen. SetSize is followed by ApplyChanges
    // so that the size is in force within the same step.
    engine.screenSizeChanged.Add([&screen](int w, int h) {
        screen.SetSize(w, h);
        screen.ApplyChanges();
    });
    {
        engine::Graphics graphics(engine, &resources);
        engine::World& world = engine.world();
        engine::Scene& scene = world.CreateScene("UI");
        world.SetActiveScene(&scene);
        // The scene is built and woken before the manager is fetched and initialised, and a page
        // can be shown after that.
        UISceneBuilder::Build(world, scene);
        world.WakeScene(scene);
        UIManager* root = UIManager::instance();
        root->Init();
        TitleListener title_listener;
        auto* title = root->pageUIManager()->ShowPage<TitlePageUI>(PageUIType::Title, &title_listener);
        // The engine steps first so that a resize is handled before the UI manager's frame, which
        // lets one tick complete a turn.
        const auto tick = [&] {
            engine.Step();
            root->MoveFrame();
        };
        tick();
        EXPECT_EQ(title->activedUI()->orientation(), ScreenOrientation::Portrait);
        window->ResizeWindow(960, 540);
        tick();
        EXPECT_EQ(title->activedUI()->orientation(), ScreenOrientation::LandscapeLeft);
        // The UI resolution differs from the window size: 960 by 540 gives a width of 1280, and
        // 540 by 960 gives 720, a factor of 4/3 in both.
        EXPECT_EQ(root->resolution().x, 1280.f);
        window->ResizeWindow(540, 960);
        tick();
        EXPECT_EQ(title->activedUI()->orientation(), ScreenOrientation::Portrait);
        EXPECT_EQ(root->resolution().x, 720.f);
    }
    // The current pointers refer to locals of this test, so they are cleared before those are
    // destroyed; later tests would otherwise find dangling pointers.
    engine::Screen::SetCurrent(nullptr);
    engine::Localization::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Client::UI
