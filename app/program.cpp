/*
 * Builds, runs and tears down one run of the game. RunProgram constructs a Program, checks ok(),
 * calls Start to load the main scene, then Run and, when asked, Screenshot. The constructor
 * publishes raw pointers to its own objects through static slots, so that state is global and
 * belongs to one Program at a time. The destructor takes the hooks off first, then frees what uses
 * the engine, then the engine, and clears the slots for resources, preferences and audio last.
 */
#include "app/program.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "app/game_scenes.h"
#include "app/service_wiring.h"
#include "app/stand_in_services.h"
#include "app/start_up.h"
#include "core/base/game_sound_manager.h"
#include "core/base/trace.h"
#include "engine/audio_recorder.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/graphics.h"
#include "engine/headless/headless_platform.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui_input.h"
#include "engine/world.h"
#include "logic/engine_context.h"
#include "records/picture_cache.h"
#include "rule/event_agent.h"
#include "rule/logic_agent.h"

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
        // ParseSize sets width and height together, so testing the width covers both; without
        // --size the window keeps the defaults of SdlPlatform's options.
        if (options.width > 0) {
            sdl_options.width = options.width;
            sdl_options.height = options.height;
        }
        auto platform = std::make_unique<engine::sdl::SdlPlatform>(sdl_options);
        if (platform->ok()) return platform;
        engine::Log::Error(kCategory, "cannot open a window; run with --headless where there is no display");
    } catch (const std::bad_alloc&) {
        // Four bytes a pixel, in whole MiB: 8192x8192 gives 268435456 / 1048576 = 256, and
        // 1920x1080 rounds down to 7.
        const auto mib = static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) * 4 / (1024 * 1024);
        engine::Log::Error(kCategory, "not enough memory for a " + std::to_string(w) + "x" + std::to_string(h) +
                                          " screen (" + std::to_string(mib) + " MiB); try a smaller --size");
    }
    return nullptr;
}

std::unique_ptr<engine::Preferences> OpenPreferences(const std::filesystem::path& data_dir) {
    std::error_code ec;
    // With an error_code, failure is reported instead of thrown, and a folder that already exists
    // is no error. On failure the game still runs, on preferences that have no file behind them.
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
    // CurrentFrame is passed as a function because the engine does not exist yet when the audio
    // back end is made; with no current engine the stamp is 0.
    if (options.headless) return std::make_unique<engine::AudioRecorder>(CurrentFrame);
    return engine::CreateSdlAudioBackend(CurrentFrame);
}

}  // namespace

Program::Program(const ProgramOptions& options, std::unique_ptr<engine::Platform> platform) : options_(options) {
    settings_.platform.kind = options.platform;
    settings_.dev = options.dev;
    // The "inside the editor" branches follow the developer switch only.
    settings_.platform.editor = options.dev.editor;
    // A platform passed in wins over the options, but options.headless still selects the audio
    // back end and the URL opener.
    if (!platform) platform = CreatePlatform(options);
    // Leaves engine_ and resources_ null: ok() is then false and the destructor skips the slots
    // that were never set. Start, Run and Screenshot use the engine unchecked, so callers ask ok()
    // first.
    if (!platform) return;
    // The slot holds the address of a member, valid only while this Program lives, so the
    // destructor has to clear it.
    Client::Base::ProgramSettings::SetCurrent(&settings_);
    resources_ = std::make_unique<engine::Resources>(options.resource_dir);
    PJ::EngineContext::SetResourceRoot(options.resource_dir);
    preferences_ = OpenPreferences(options.data_dir);
    localization_ = std::make_unique<engine::Localization>();
    localization_->Load(*resources_);
    engine::Resources::SetCurrent(resources_.get());
    engine::Preferences::SetCurrent(preferences_.get());
    Client::Info::User::PictureCache::SetDataFolder(options.data_dir);
    engine::Localization::SetCurrent(localization_.get());
    engine::Application::InstallSignalHandlers();
    // Outlives the engine: the sound manager stops its sources when the scenes are torn down.
    audio_ = CreateAudio(options);
    Client::Base::GameSoundManager::SetAudioBackend(audio_.get());

    engine_ = std::make_unique<engine::Engine>(std::move(platform));
    engine::Engine& engine = *engine_;
    if (options.trace) {
        engine.SetTraceSink([](const engine::TraceEntry& e) {
            std::fprintf(stderr, "[%llu %s] %s\n", static_cast<unsigned long long>(e.frame),
                         std::string(engine::FramePhaseName(e.phase)).c_str(), e.text.c_str());
        });
        // Lines written through Trace::Write go into the engine's own trace. The lambda refers to
        // the engine, so this sink must be cleared before the engine is destroyed.
        Client::Base::Trace::SetSink([&engine](std::string_view line) { engine.Trace(std::string(line)); });
    }
    engine.Trace("audio " + std::string(audio_->name()));
    engine.Trace("platform " + settings_.platform.ToString());
    // Audio advances by the unscaled frame time, so a changed time scale does not speed up or slow
    // down its clock.
    engine.SetOutputHook(engine::OutputStage::Audio, [this] { audio_->Advance(engine_->time().unscaledDeltaTime()); });
    // The screen model reads the screen through engine::Screen; feed it the engine's screen size.
    screen_ = std::make_unique<engine::Screen>(engine.screenWidth(), engine.screenHeight());
    engine::Screen::SetCurrent(screen_.get());
    // The destructor frees screen_ after engine_, so the handler finds a live screen for as long
    // as the engine can raise the signal.
    engine.screenSizeChanged.Add([this](int width, int height) {
        screen_->SetSize(width, height);
        screen_->ApplyChanges();
    });
    graphics_ = std::make_unique<engine::Graphics>(engine, resources_.get());
    graphics_->SetClearColor(kClearColor);
    ui_input_ = std::make_unique<engine::UiInput>(engine.world(), engine.input());
    // Gives the framebuffer its background before a frame has run.
    engine.framebuffer().Clear(kClearColor);
    // Has to come before Start, which asks the engine for the main scene by name.
    scene_loader_ = RegisterGameScenes(engine.scenes());
    // Installs the environment and ad slots that StandInServices reads when it sends mail or shows
    // a rewarded video.
    service_wiring_ = std::make_unique<ServiceWiring>(settings_.platform, options.data_dir, options.headless);
    // One logic agent and one event agent for the run.
    logic_agent_ = std::make_unique<Client::Rule::LogicAgent>();
    event_agent_ = std::make_unique<Client::Rule::EventAgent>();
    services_ = std::make_unique<StandInServices>(options.data_dir);
    services_->Install();
    start_up_ = std::make_unique<StartUp>();
}

// Also runs after a constructor that stopped early, so each step copes with null members. The
// order matters: callbacks that reach into the engine or this object go first, and whatever the
// scenes may use during teardown stays until the engine is gone.
Program::~Program() {
    if (engine_) {
        engine_->SetOutputHook(engine::OutputStage::Audio, nullptr);
        engine_->SetTraceSink(nullptr);
    }
    Client::Base::Trace::SetSink(nullptr);
    start_up_.reset();
    service_wiring_.reset();
    scene_loader_.reset();
    ui_input_.reset();
    graphics_.reset();
    // Destroys the scenes while services_, the agents, screen_ and audio_ still exist; the ticker
    // added in Start holds a raw pointer to services_.
    engine_.reset();
    if (services_) services_->Uninstall();
    services_.reset();
    event_agent_.reset();
    logic_agent_.reset();
    engine::Screen::SetCurrent(nullptr);
    screen_.reset();
    // resources_ is the first object made once there is a platform, so null means none of the
    // slots below were set.
    if (!resources_) return;
    engine::Application::RestoreSignalHandlers();
    Client::Base::GameSoundManager::SetAudioBackend(nullptr);
    engine::Localization::SetCurrent(nullptr);
    engine::Preferences::SetCurrent(nullptr);
    Client::Info::User::PictureCache::SetDataFolder({});
    engine::Resources::SetCurrent(nullptr);
    // The audio back end, localisation, preferences and resources are freed as members after this
    // body, when the slots no longer point at them.
    Client::Base::ProgramSettings::SetCurrent(nullptr);
}

bool Program::Start() {
    engine::Scene* main = engine_->scenes().LoadMainScene(kMainSceneName);
    if (!main) {
        engine::Log::Error(kCategory, "the main scene did not load");
        return false;
    }
    // The ticker gets a plain pointer and does not own the services, so services_ must outlive the
    // main scene.
    engine_->world().CreateObjectIn(*main, "StandInServices")->AddComponent<StandInServiceTicker>()->SetServices(services_.get());
    return true;
}

int Program::Run(uint64_t frames) { return engine_->Run(frames); }

bool Program::Screenshot(const std::filesystem::path& file) const { return engine::SavePng(engine_->framebuffer(), file); }

// Exit code 1 stands for no window, a main scene that did not load or a screenshot that could not
// be written; otherwise the engine's own code is returned. The screenshot is attempted even when
// Start failed, and its failure replaces whatever code the run gave.
int RunProgram(const ProgramOptions& options) {
    Program program(options);
    if (!program.ok()) return 1;
    int code = program.Start() ? program.Run(options.frames) : 1;
    if (options.screenshot && !program.Screenshot(*options.screenshot)) code = 1;
    return code;
}

}  // namespace app
