/*
 * Gives UI tests a running scene to drive. The constructor makes the harness, graphics and screen,
 * loads the texts, builds and wakes the scene, then initialises the UI manager and steps one
 * frame. Tests reach the screens through root_, advance time by stepping h_, and check object
 * state, pixels or saved images. The current screen, the current localization and ScreenQueries
 * are set through static calls, so the destructor clears them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui_input.h"
#include "engine/world.h"
#include "ui/game_background_ui.h"
#include "ui/game_page_ui.h"
#include "ui/message_box_ui.h"
#include "ui/screen_queries.h"
#include "ui/title_page_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_builder.h"

namespace Client::UI::Testing {

// The "UI" sub-scene as the program builds it, on the headless back end with the shipped
// resources, texts and layouts; the UI root initialised and ticked by a component each frame.
class ScreensFixture : public ::testing::Test {
protected:
    class RootTicker : public engine::Component {
    protected:
        void Update() override {
            // A frame with no manager, or with one not yet initialised, is skipped.
            if (UIManager* root = UIManager::instance(); root && root->isInited()) root->MoveFrame();
        }
    };

    // `screen_list`: the screen list to build from (the shipped one unless given).
    explicit ScreensFixture(int width = 1080, int height = 1920, std::string screen_list = {})
        : h_(Config(width, height)),
          graphics_(std::make_unique<engine::Graphics>(h_.engine(), h_.resources())),
          screen_(width, height) {
        engine::Screen::SetCurrent(&screen_);
        // Carries a resize over to screen_, the object set as the current screen; without it a
        // turn would leave the old size there.
        h_.engine().screenSizeChanged.Add([this](int w, int hgt) {
            screen_.SetSize(w, hgt);
            screen_.ApplyChanges();
        });
        ScreenQueries::Reset();
        localization_.SetSystemLocale("en_US.UTF-8");
        localization_.Load(*h_.resources());
        engine::Localization::SetCurrent(&localization_);
        engine::World& world = h_.world();
        scene_ = &world.CreateScene("UI");
        world.SetActiveScene(scene_);
        UISceneValues values;
        // An empty list keeps the default already in UISceneValues.
        if (!screen_list.empty()) values.screen_list = std::move(screen_list);
        UISceneBuilder::Build(world, *scene_, values);
        world.CreateObjectIn(*scene_, "Ticker")->AddComponent<RootTicker>();
        ui_input_ = std::make_unique<engine::UiInput>(world, h_.input());
        world.WakeScene(*scene_);
        root_ = UIManager::instance();
        // Must come before the first step, because RootTicker passes over a manager that is not
        // initialised.
        root_->Init();
        h_.Step();
    }
    ~ScreensFixture() override {
        ui_input_.reset();
        // Cleared in the destructor body, while localization_ and screen_ still exist, so neither
        // static is left pointing at a destroyed member.
        engine::Localization::SetCurrent(nullptr);
        engine::Screen::SetCurrent(nullptr);
        ScreenQueries::Reset();
    }

    // Static because the constructor calls it to build h_, before any member exists.
    static engine::headless::Harness::Config Config(int width, int height) {
        engine::headless::Harness::Config config;
        config.width = width;
        config.height = height;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        return config;
    }

    TitlePageUI* Title() const { return root_->pageUIManager()->GetPageUIByType<TitlePageUI>(PageUIType::Title); }
    GamePageUI* Game() const { return root_->pageUIManager()->GetPageUIByType<GamePageUI>(PageUIType::Game); }
    GameBackgroundUI* Background() const {
        return root_->backgroundUIManager()->GetBackgroundUIByType<GameBackgroundUI>(BackgroundUIType::Game);
    }
    MessageBoxUI* Box() const { return MessageBoxUI::instance(); }

    void Turn(int width, int height, int frames = 2) {
        h_.SetScreenSize(width, height);
        h_.Step(frames);
    }

    // Kept under the build folder as a test artifact.
    std::filesystem::path Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / (name + ".png");
        // A failed save fails the test but does not stop it, and the path is returned either way.
        EXPECT_TRUE(h_.Screenshot(file));
        return file;
    }
    // y counts up from the bottom edge. Step after a change before probing, so that the change has
    // been drawn.
    engine::Framebuffer::Pixel Pixel(int x, int y) { return h_.engine().framebuffer().At(x, y); }

    // Declared first and so destroyed last: graphics_ and ui_input_ are built from its engine,
    // world and input.
    engine::headless::Harness h_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::Screen screen_;
    engine::Localization localization_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<engine::UiInput> ui_input_;
    UIManager* root_ = nullptr;
};

}  // namespace Client::UI::Testing
