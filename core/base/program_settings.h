#pragma once

#include <string_view>

#include "engine/platform_profile.h"

namespace Client::Base {

// The developer switches, all off unless the program turns them on ("--dev" turns on all).
struct DeveloperSettings {
    static constexpr std::string_view kModeKey = "dev.mode";
    static constexpr std::string_view kAllowForceResultKey = "dev.allow_force_result";
    static constexpr std::string_view kEditorKey = "dev.editor";
    static constexpr std::string_view kTestDevicesKey = "dev.test_devices";

    bool mode = false;                // the game page's developer taps
    bool allow_force_result = false;  // a forced win is booked
    bool editor = false;              // the "inside the editor" branches: no pre-deal ad, hints at once
    bool test_devices = false;        // the ad test-device ids are registered

    static DeveloperSettings AllOn() { return {true, true, true, true}; }
    // Sets the switch named by `key`; false for an unknown key.
    bool Set(std::string_view key, bool on);
    constexpr bool operator==(const DeveloperSettings&) const = default;
};

// The platform the game behaves as and the developer switches for this run; set once by the
// program before the scenes load. Reads the defaults (other platform, all off) when unset.
class ProgramSettings {
public:
    engine::PlatformProfile platform;
    DeveloperSettings dev;

    static const ProgramSettings& Current();
    static void SetCurrent(const ProgramSettings* settings);
};

}  // namespace Client::Base
