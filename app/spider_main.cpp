#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/engine_scene_loader.h"
#include "core/base/trace.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/screen.h"
#include "scenes/app_scenes.h"

namespace {

void PrintUsage() {
    std::puts(
        "usage: spider [--headless] [--frames N] [--size WxH] [--data-dir DIR]\n"
        "              [--screenshot FILE] [--trace]");
}

struct Options {
    bool headless = false;
    bool trace = false;
    uint64_t frames = 0;
    int width = engine::headless::HeadlessPlatform::kDefaultWidth;
    int height = engine::headless::HeadlessPlatform::kDefaultHeight;
};

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const int w = std::atoi(std::string(text.substr(0, x)).c_str());
    const int h = std::atoi(std::string(text.substr(x + 1)).c_str());
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--frames" && has_value) {
            options.frames = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--size" && has_value) {
            if (!ParseSize(argv[++i], options.width, options.height)) {
                std::fprintf(stderr, "spider: bad --size '%s' (want WxH)\n", argv[i]);
                return 2;
            }
        } else if ((arg == "--data-dir" || arg == "--screenshot") && has_value) {
            ++i;
        } else {
            std::fprintf(stderr, "spider: unknown argument '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    if (!options.headless) engine::Log::Warn("app", "no window back end in this build; running headless");

    engine::Log::Info("app", "spider starting");
    engine::Engine engine(std::make_unique<engine::headless::HeadlessPlatform>(options.width, options.height));
    if (options.trace) {
        engine.SetTraceSink([](const engine::TraceEntry& e) {
            std::printf("%llu %s %s\n", static_cast<unsigned long long>(e.frame),
                        std::string(engine::FramePhaseName(e.phase)).c_str(), e.text.c_str());
        });
        Client::Base::Trace::SetSink([&engine](std::string_view line) { engine.Trace(std::string(line)); });
    }
    // The screen model reads the screen through engine::Screen; feed it the engine's screen size.
    engine::Screen screen(engine.screenWidth(), engine.screenHeight());
    engine::Screen::SetCurrent(&screen);
    engine.screenSizeChanged.Add([&screen](int width, int height) {
        screen.SetSize(width, height);
        screen.ApplyChanges();
    });
    Client::Base::EngineSceneLoader loader(engine.scenes());
    Client::Scene::RegisterAppScenes(loader);
    if (!engine.scenes().LoadMainScene(Client::Scene::kMainSceneName)) return 1;
    const int code = engine.Run(options.frames);
    Client::Base::Trace::SetSink(nullptr);
    engine::Screen::SetCurrent(nullptr);
    return code;
}
