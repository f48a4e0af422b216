#pragma once

#include <memory>

#include "app/program_options.h"
#include "core/base/program_settings.h"

namespace engine {
class AudioBackend;
class Engine;
class Graphics;
class Localization;
class Platform;
class Preferences;
class Resources;
class Screen;
class UiInput;
}  // namespace engine
namespace Client::Base {
class SceneLoader;
}
namespace Client::Rule {
class EventAgent;
class LogicAgent;
}  // namespace Client::Rule

namespace app {

class ServiceWiring;
class StandInServices;
class StartUp;

// Everything one run of the game holds: the engine on its back end, resources, preferences,
// localisation, audio, the start-up, the scene loader, the logic and event agents and the service
// stand-ins. The window and the end-to-end tests build the same one.
class Program {
public:
    // Null platform: the back end the options choose. A test passes its own headless platform.
    explicit Program(const ProgramOptions& options, std::unique_ptr<engine::Platform> platform = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False when no window could open.
    bool ok() const { return engine_ != nullptr; }
    // Loads the main scene; false (logged) when it did not load.
    bool Start();
    // Runs until quit or `frames` frames (0: until quit); the exit code.
    int Run(uint64_t frames);
    // Writes the last frame.
    bool Screenshot(const std::filesystem::path& file) const;

    engine::Engine& engine() const { return *engine_; }
    engine::Preferences& preferences() const { return *preferences_; }
    StartUp& startUp() const { return *start_up_; }
    StandInServices& services() const { return *services_; }
    Client::Rule::LogicAgent& logicAgent() const { return *logic_agent_; }
    Client::Rule::EventAgent& eventAgent() const { return *event_agent_; }
    const Client::Base::ProgramSettings& settings() const { return settings_; }

private:
    ProgramOptions options_;
    Client::Base::ProgramSettings settings_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::Localization> localization_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Screen> screen_;
    std::unique_ptr<engine::Graphics> graphics_;
    std::unique_ptr<engine::UiInput> ui_input_;
    std::unique_ptr<Client::Base::SceneLoader> scene_loader_;
    std::unique_ptr<Client::Rule::LogicAgent> logic_agent_;
    std::unique_ptr<Client::Rule::EventAgent> event_agent_;
    std::unique_ptr<ServiceWiring> service_wiring_;
    std::unique_ptr<StandInServices> services_;
    std::unique_ptr<StartUp> start_up_;
};

// Creates the program on the chosen back end, loads the main scene, runs frames until quit, and
// writes the screenshot. Returns the process exit code.
int RunProgram(const ProgramOptions& options);

}  // namespace app
