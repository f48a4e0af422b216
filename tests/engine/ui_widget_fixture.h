#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/canvas.h"
#include "engine/framebuffer.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/ui_input.h"
#include "test_folder.h"

namespace engine::testing {

// A 1080 x 1920 headless engine with a canvas of the same reference size (one canvas unit is one
// pixel, origin at the centre), the UI input on the engine's pointer and the software painter.
class UiWidgetTest : public ::testing::Test {
protected:
    static headless::Harness::Config Config(const TestFolder& folder) {
        headless::Harness::Config config;
        config.resources_root = folder.path();
        return config;
    }

    UiWidgetTest()
        : harness(Config(folder)),
          scene(harness.world().CreateScene("UI")),
          ui(harness.world(), harness.input()),
          graphics(harness.engine(), harness.resources()) {
        Canvas::SetDrawSize({1080.f, 1920.f});
        canvas = harness.world().CreateObjectIn(scene, "Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.f, 1920.f});
    }

    // A node of `size` centred at canvas point `at` (origin at the parent's centre), with an image
    // of `color` (a hit target).
    Object* Node(const std::string& name, Object* parent, Vector2 at, Vector2 size, Color color = {1.f, 1.f, 1.f, 1.f}) {
        Object* o = harness.world().CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        o->AddComponent<Image>()->SetColor(color);
        return o;
    }

    // Canvas point (origin at the centre) to screen pixels.
    static Vector2 Screen(Vector2 canvas_point) { return {540.f + canvas_point.x, 960.f + canvas_point.y}; }
    void Tap(Vector2 canvas_point) { harness.Tap(Screen(canvas_point)); }

    Framebuffer::Pixel At(Vector2 canvas_point) {
        const Vector2 p = Screen(canvas_point);
        return harness.engine().framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Draws a frame and keeps it under artifacts/ as `name`.png.
    void Shoot(const std::string& name) {
        harness.Step();
        const auto dir = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(SavePng(harness.engine().framebuffer(), dir / (name + ".png")));
    }

    TestFolder folder;
    headless::Harness harness;
    Scene& scene;
    UiInput ui;
    Graphics graphics;
    Object* canvas = nullptr;
};

}  // namespace engine::testing
