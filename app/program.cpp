#include "app/program.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "app/game_scenes.h"
#include "app/service_wiring.h"
#include "app/start_up.h"
#include "core/base/game_sound_manager.h"
#include "core/base/trace.h"
#include "engine/audio_recorder.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/graphics.h"
#include "engine/ui_input.h"
#include "engine/headless/headless_platform.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "logic/engine_context.h"

namespace app {

namespace {

constexpr std::string_view kCategory = "app";
// The background where no main camera clears the frame.
constexpr engine::Color kClearColor{0.05f, 0.32f, 0.16f, 1.f};

// The platform, or null with the reason logged.
std::unique_ptr<engine::Platform> CreatePlatform(const ProgramOptions& options) {
    const int w = options.width > 0 ? options.width : engine::headless::HeadlessPlatform::kDefaultWidth;
    const int h = options.height > 0 ? options.height : engine::headless::HeadlessPlatform::kDefaultHeight;
    try {
        if (options.headless) return std::make_unique<engine::headless::HeadlessPlatform>(w, h);
        engine::sdl::SdlPlatform::Options sdl_options;
        if (options.width > 0) {
            sdl_options.width = options.width;
            sdl_options.height = options.height;
        }
        auto platform = std::make_unique<engine::sdl::SdlPlatform>(sdl_options);
        if (platform->ok()) return platform;
        engine::Log::Error(kCategory, "cannot open a window; run with --headless where there is no display");
    } catch (const std::bad_alloc&) {
        const auto mib = static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) * 4 / (1024 * 1024);
        engine::Log::Error(kCategory, "not enough memory for a " + std::to_string(w) + "x" + std::to_string(h) +
                                          " screen (" + std::to_string(mib) + " MiB); try a smaller --size");
    }
    return nullptr;
}

std::unique_ptr<engine::Preferences> OpenPreferences(const std::filesystem::path& data_dir) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) {
        engine::Log::Error(kCategory, "cannot create the data folder " + data_dir.string() + " (" + ec.message() +
                                          "); preferences stay in memory");
        return std::make_unique<engine::Preferences>();
    }
    return std::make_unique<engine::Preferences>(data_dir / "prefs.json");
}

// Audio events are stamped with the frame being run.
uint64_t CurrentFrame() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->currentFrame() : 0;
}

// Headless records what would play; the window plays through the audio device when one opens.
std::unique_ptr<engine::AudioBackend> CreateAudio(const ProgramOptions& options) {
    if (options.headless) return std::make_unique<engine::AudioRecorder>(CurrentFrame);
    return engine::CreateSdlAudioBackend(CurrentFrame);
}

}  // namespace

int RunProgram(const ProgramOptions& options) {
    auto platform = CreatePlatform(options);
    if (!platform) return 1;
    engine::Resources resources(options.resource_dir);
    PJ::EngineContext::SetResourceRoot(options.resource_dir);
    auto preferences = OpenPreferences(options.data_dir);
    engine::Localization localization;
    localization.Load(resources);
    engine::Resources::SetCurrent(&resources);
    engine::Preferences::SetCurrent(preferences.get());
    engine::Localization::SetCurrent(&localization);
    engine::Application::InstallSignalHandlers();
    // Outlives the engine: the sound manager stops its sources when the scenes are torn down.
    const auto audio = CreateAudio(options);
    Client::Base::GameSoundManager::SetAudioBackend(audio.get());

    int code = 0;
    {
        engine::Engine engine(std::move(platform));
        if (options.trace) {
            engine.SetTraceSink([](const engine::TraceEntry& e) {
                std::fprintf(stderr, "[%llu %s] %s\n", static_cast<unsigned long long>(e.frame),
                             std::string(engine::FramePhaseName(e.phase)).c_str(), e.text.c_str());
            });
        }
        if (options.trace) {
            Client::Base::Trace::SetSink([&engine](std::string_view line) { engine.Trace(std::string(line)); });
        }
        engine.Trace("audio " + std::string(audio->name()));
        engine.SetOutputHook(engine::OutputStage::Audio,
                             [&engine, &audio] { audio->Advance(engine.time().unscaledDeltaTime()); });
        // The screen model reads the screen through engine::Screen; feed it the engine's screen size.
        engine::Screen screen(engine.screenWidth(), engine.screenHeight());
        engine::Screen::SetCurrent(&screen);
        engine.screenSizeChanged.Add([&screen](int width, int height) {
            screen.SetSize(width, height);
            screen.ApplyChanges();
        });
        engine::Graphics graphics(engine, &resources);
        graphics.SetClearColor(kClearColor);
        engine::UiInput ui_input(engine.world(), engine.input());
        engine.framebuffer().Clear(kClearColor);
        const auto scene_loader = RegisterGameScenes(engine.scenes());
        const ServiceWiring services(engine::PlatformProfile{}, options.data_dir, options.headless);
        const auto start_up = std::make_unique<StartUp>();
        if (!engine.scenes().LoadMainScene(kMainSceneName)) {
            engine::Log::Error(kCategory, "the main scene did not load");
            code = 1;
        } else {
            code = engine.Run(options.frames);
        }
        if (options.screenshot && !engine::SavePng(engine.framebuffer(), *options.screenshot)) code = 1;
        engine.SetOutputHook(engine::OutputStage::Audio, nullptr);
        engine.SetTraceSink(nullptr);
        Client::Base::Trace::SetSink(nullptr);
        engine::Screen::SetCurrent(nullptr);
    }
    engine::Application::RestoreSignalHandlers();
    Client::Base::GameSoundManager::SetAudioBackend(nullptr);
    engine::Localization::SetCurrent(nullptr);
    engine::Preferences::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
    return code;
}

}  // namespace app
