#pragma once

#include <memory>

namespace Client::Data {
class DefinitionDataManager;
}
namespace Client::Info {
class SaveSlotManager;
class GameOptionInfoManager;
class UserInfoManager;
class GameInfoManager;
}  // namespace Client::Info

namespace app {

// Owns the definition tables, the save store and the record registries for one run, and installs the
// start-up sequence and the pause and quit saves on MainManager. Create it before the main scene loads;
// destroying it removes the hooks and the single instances.
class StartUp {
public:
    StartUp();
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // The start-up sequence: engine settings, tables, save slot, registries, options, option handlers.
    void Run();
    // Pause true: "background", save, register the local notifications; pause false: "foreground" only.
    void OnPause(bool paused);
    // "exit_back", then the save.
    void OnQuit();
    // Writes the options, the player records (with the game in progress in the selected profile) and
    // the game records into the selected slot, then the slot list to the preferences.
    bool SaveSelectedSlot();

    // Mirrors the pile groups, then the piles, to or from the left-hand layout; nothing while either
    // table registry is absent.
    static void ChangeLeftHandLayout(bool enable);

private:
    void LoadOptions();
    void SubscribeOptionHandlers();
    void ApplyOptions();

    std::unique_ptr<Client::Data::DefinitionDataManager> definition_data_;
    std::unique_ptr<Client::Info::SaveSlotManager> save_slots_;
    std::unique_ptr<Client::Info::GameOptionInfoManager> options_;
    std::unique_ptr<Client::Info::UserInfoManager> user_infos_;
    std::unique_ptr<Client::Info::GameInfoManager> game_infos_;
    bool started_ = false;
};

}  // namespace app
