/*
 * Maps text keys to developer switches and holds the settings in force, with built-in defaults
 * when none are set.
 */
#include "core/base/program_settings.h"

namespace Client::Base {

namespace {
const ProgramSettings* current = nullptr;
}

bool DeveloperSettings::Set(std::string_view key, bool on) {
    if (key == kModeKey) {
        mode = on;
    } else if (key == kAllowForceResultKey) {
        allow_force_result = on;
    } else if (key == kEditorKey) {
        editor = on;
    } else if (key == kTestDevicesKey) {
        test_devices = on;
    } else {
        return false;
    }
    return true;
}

const ProgramSettings& ProgramSettings::Current() {
    static const ProgramSettings kDefaults;
    return current ? *current : kDefaults;
}

// Only the pointer is kept, so the object must outlive its use here; null brings the defaults
// back.
void ProgramSettings::SetCurrent(const ProgramSettings* settings) { current = settings; }

}  // namespace Client::Base
