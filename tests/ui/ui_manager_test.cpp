/*
 * Builds the UI scene in a small engine world and checks the manager that comes out of it. Most of
 * the setup sits in a fixture that makes a portrait screen current, builds and wakes the scene,
 * then fetches the manager through its static accessor. The tests then drive Init and MoveFrame by
 * hand and read the result from the manager's state and the reference resolutions of its canvases.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include "core/base/fade_in_out_ui.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "ui/ui_scene_builder.h"

namespace Client::UI {
namespace {

class UIManagerTest : public ::testing::Test {
protected:
    // The scene must be built and woken before instance() is read, since the tests use the pointer
    // stored here for everything else.
    UIManagerTest() : screen(1080, 1920) {
        engine::Screen::SetCurrent(&screen);
        engine::Scene& scene = world.CreateScene("UI", false);
        UISceneBuilder::Build(world, scene);
        world.WakeScene(scene);
        manager = UIManager::instance();
    }
    // The screen is a member that dies right after this body, so the global pointer to it is
    // cleared first.
    ~UIManagerTest() override { engine::Screen::SetCurrent(nullptr); }

    // The lookups are chained without checks, so `canvas` must name a child that carries a
    // CanvasScaler.
    engine::Vector2 Reference(const char* canvas) const {
        return manager->object().FindChild(canvas)->GetComponent<engine::CanvasScaler>()->referenceResolution();
    }

    engine::World world;
    engine::Screen screen;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, SceneWakesEveryScreenSingleInstance) {
    ASSERT_NE(manager, nullptr);
    // Both accessors must yield the same object, reached once as the screen root and once as the
    // manager.
    EXPECT_EQ(Scene::Main::ScreenRoot::instance(), manager);
    EXPECT_NE(Base::UI::FadeInOutUI::instance(), nullptr);
    EXPECT_NE(Base::UI::WaitRequestUI::Instance(), nullptr);
    EXPECT_NE(Base::UI::ToastPopupUI::instance(), nullptr);
    EXPECT_FALSE(Base::UI::WaitRequestUI::Instance()->IsShow());
    EXPECT_NE(manager->popupUIManager(), nullptr);
    EXPECT_EQ(PopupUIManager::instance(), manager->popupUIManager());
}

TEST_F(UIManagerTest, InitThenOrientationFollowsTheScreen) {
    manager->MoveFrame();  // nothing before Init
    EXPECT_FALSE(manager->isInited());
    manager->Init();
    EXPECT_TRUE(manager->isInited());
    EXPECT_EQ(manager->currResolution().x, 720.f);
    EXPECT_EQ(manager->currResolution().y, 1280.f);

    screen.SetSize(1920, 1080);
    screen.ApplyChanges();
    manager->MoveFrame();
    EXPECT_EQ(manager->currOrientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Reference("MainCanvas").x, 1280.f);
    EXPECT_EQ(Reference("SubCanvas").y, 720.f);

    // Turning back to portrait while the orientation is fixed must change nothing; the first
    // MoveFrame after release catches up, and the width returns from 1280 to 720.
    screen.SetSize(1080, 1920);
    screen.ApplyChanges();
    manager->SetFixedOrientation(true);
    manager->MoveFrame();
    EXPECT_EQ(manager->currOrientation(), engine::ScreenOrientation::LandscapeLeft);
    manager->SetFixedOrientation(false);
    manager->MoveFrame();
    EXPECT_EQ(Reference("MainCanvas").x, 720.f);
}

// Runs without the fixture: the orientation is set by hand before Init, so the swap must come from
// Init with no MoveFrame call.
TEST(UIManagerStart, LandscapeAtInitSwapsTheCanvases) {
    engine::World world;
    engine::Scene& scene = world.CreateScene("UI", false);
    UISceneBuilder::Build(world, scene);
    world.WakeScene(scene);
    UIManager* manager = UIManager::instance();
    manager->SetCurrOrientation(engine::ScreenOrientation::LandscapeLeft);
    manager->Init();
    EXPECT_EQ(manager->object().FindChild("MainCanvas")->GetComponent<engine::CanvasScaler>()->referenceResolution().x,
              1280.f);
}

}  // namespace
}  // namespace Client::UI
