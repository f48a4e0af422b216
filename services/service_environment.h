#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/analytics_sink.h"
#include "engine/platform_profile.h"
#include "services/device_info.h"
#include "services/kv_app_helper_setting.h"

namespace engine {
class Preferences;
}

namespace PJ::Helper {

class AdsSdk;
class HttpTransport;
class AttributionSdk;
class ReviewSdk;
class AndroidBridge;
}  // namespace PJ::Helper
namespace Velora {
class ExitAdSdk;
}  // namespace Velora
namespace PJ::Helper {

// What the program (or a test) hands the platform services before the helper starts: the platform
// kind, the device, the SDK stand-ins, the final analytics sink and the hooks into the game.
struct ServiceEnvironment {
    // Hooks the program installs; each may be empty.
    struct Hooks {
        // Raises the selected profile's watched-ad count by one and returns the new count.
        std::function<int()> count_rewarded_ad;
        // Marks the selected profile as reviewed.
        std::function<void()> mark_reviewed;
        // Shows the failure message box (menu Ok_Close) with its text and confirm label.
        std::function<void(const std::string& text, const std::string& confirm)> show_failure_box;
        // Raises an achievement's progress on the game services.
        std::function<void(const std::string& id, int increase)> increment_achievement;
        // Mutes or unmutes the background music (the sound manager's by default).
        std::function<void(bool mute)> mute_bgm;
    };

    engine::PlatformProfile profile;
    DeviceInfo device;
    std::optional<std::filesystem::path> data_folder;
    // Read with KV_AppHelper_Setting::Load when empty.
    std::optional<KV_AppHelper_Setting> settings;
    std::shared_ptr<AdsSdk> ads;  // the stand-in when empty
    std::shared_ptr<Client::Base::AnalyticsSink> sink;  // a memory sink when empty
    std::shared_ptr<AttributionSdk> attribution;  // the stand-in when empty
    std::shared_ptr<Velora::ExitAdSdk> exit_ads;    // the stand-in when empty
    std::shared_ptr<ReviewSdk> review;              // the stand-in when empty
    std::shared_ptr<AndroidBridge> bridge;          // the stand-in when empty
    // Real libcurl when empty.
    std::shared_ptr<HttpTransport> transport;
    Hooks hooks;

    static ServiceEnvironment& Current();
    // Replaces the process environment; call before KV_AppHelper::Instance.
    static void Set(ServiceEnvironment environment);
    static void Reset();
};

// Mutes or unmutes the background music: the hook when one is installed, else the sound manager.
void MuteMusic(bool mute);

// The program's preferences, or a memory store of the services' own when none is set.
engine::Preferences& ServicePreferences();

}  // namespace PJ::Helper
