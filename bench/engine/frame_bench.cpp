// One frame of a table-sized scene: 104 card sprites under move tweens plus 300 UI nodes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/draw_list.h"
#include "engine/framebuffer.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/render_sdl/software_painter.h"
#include "engine/resources.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Writes an opaque gradient, red growing to the right and green downwards, so the benchmark needs
// no shipped art.
void WriteTexture(const std::filesystem::path& file, int w, int h) {
    Framebuffer fb(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, rows packed without padding: x = 2, y = 1 at width 512 is byte
            // 2056. The cast widens the product before it is used as a pointer offset.
            uint8_t* p = fb.data() + (static_cast<ptrdiff_t>(y) * w + x) * 4;
            // Stays within a byte because x is below w: 511 * 255 / 512 gives 254.
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 200;
            p[3] = 255;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    SavePng(fb, file);
}

// Member order matters: tweens is declared after world and so is destroyed before it, while the
// objects it moves still exist.
struct TableScene {
    std::filesystem::path folder;
    std::unique_ptr<Resources> resources;
    World world;
    TweenManager tweens;
    DrawList list;

    TableScene() {
        // The process id keeps two benchmark runs at the same time from sharing, and deleting, one
        // folder.
        folder = std::filesystem::temp_directory_path() / ("spider_bench_" + std::to_string(::getpid()));
        WriteTexture(folder / "Cards/cards.png", 512, 512);
        // Built after the texture is on disk and never made current; the painter is given the
        // pointer directly.
        resources = std::make_unique<Resources>(folder);
        Scene& scene = world.CreateScene("main");
        Object* eye = world.CreateObjectIn(scene, "camera");
        eye->SetTag(Camera::kMainTag);
        eye->AddComponent<Camera>()->SetOrthographicSize(9.6f);

        Sprite card = Sprite::WholeTexture("Cards/cards", {100.f, 150.f});
        for (int i = 0; i < 104; ++i) {
            Object* o = world.CreateObjectIn(scene, "card" + std::to_string(i));
            // Ten columns from -4.5 to 4.5, with each row 0.3 lower. Card 103 is in column 3 of
            // row 10, at x = -1.5 and y = 3.
            const float x = -4.5f + static_cast<float>(i % 10);
            const float y = 6.f - 0.3f * static_cast<float>(i / 10);
            o->transform().SetPosition({x, y, 0.f});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(card);
            // A distinct order per card, 100 to 203, fixes which of two overlapping cards is on
            // top.
            r->SetSortingOrder(100 + i);
            // Endless back-and-forth loops keep all 104 tweens active however many iterations run.
            // Durations from 0.5 to 1.53 seconds stop the cards from turning round together.
            tweens.Move(o, {x, y - 3.f, 0.f}, 0.5f + 0.01f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
        }

        Object* root = world.CreateObjectIn(scene, "Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->SetSortingOrder(1);
        root->AddComponent<CanvasScaler>();
        // Each panel is an image with 29 image children, so ten panels make 300 UI nodes. Panels
        // are 90 high at steps of 95, which leaves a gap of 5.
        for (int p = 0; p < 10; ++p) {
            Object* panel = world.CreateObject("panel" + std::to_string(p), root);
            auto* prt = panel->AddComponent<RectTransform>();
            prt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
            prt->SetSizeDelta({0.f, 90.f});
            prt->SetAnchoredPosition({0.f, 50.f + 95.f * static_cast<float>(p)});
            for (int n = 0; n < 29; ++n) {
                Object* o = world.CreateObject("node", panel);
                auto* rt = o->AddComponent<RectTransform>();
                rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
                rt->SetSizeDelta({30.f, 30.f});
                // The last node, n = 28, sits at 1028, still inside the 1080 width.
                rt->SetAnchoredPosition({20.f + 36.f * static_cast<float>(n), 0.f});
                o->AddComponent<Image>()->SetColor({1.f, 1.f, 1.f, 0.8f});
            }
            panel->AddComponent<Image>()->SetColor({0.f, 0.f, 0.f, 0.3f});
        }
        Canvas::SetDrawSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    }
    ~TableScene() {
        // Drops the tweens while their target objects are alive. The removal below takes an error
        // code because an exception leaving a destructor would end the program.
        tweens.Clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The order carries the data: time advances before the phases that may read it, layout and
    // tweens finish before the draw list collects positions, and destroyed objects are freed last.
    // The fixed 1/60 step makes the animation independent of how long an iteration really takes.
    void Frame() {
        world.time().Advance(1.0 / 60.0);
        world.RunStartPhase();
        world.RunUpdatePhase();
        ApplyLayout(world);
        tweens.Step(1.0 / 60.0, 1.0 / 60.0);
        BuildDrawList(world, {static_cast<float>(kWidth), static_cast<float>(kHeight)}, list);
        world.FreeDestroyed();
    }
};

// Stops at the draw list and paints nothing. The counter is read after the loop, so it shows the
// command count of the last frame.
void BM_FrameUpdateTweensDrawList(benchmark::State& state) {
    TableScene scene;
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(scene.list.commands.size());
}
BENCHMARK(BM_FrameUpdateTweensDrawList)->Unit(benchmark::kMillisecond);

// Does the same frame plus painting, so the difference from the benchmark above is the painter's
// share. The framebuffer and painter are reused, and the painter is destroyed before the scene
// whose resources it points to.
void BM_FrameSoftwareRendered1080x1920(benchmark::State& state) {
    TableScene scene;
    Framebuffer fb(kWidth, kHeight);
    render_sdl::SoftwarePainter painter(scene.resources.get());
    for (auto _ : state) {
        scene.Frame();
        painter.Paint(scene.list, fb);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_FrameSoftwareRendered1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
