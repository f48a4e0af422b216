/*
 * Answers launch extras from the scripted map and stamps each recorded call with its frame.
 */
#include "services/android_bridge.h"

#include "services/ads_sdk_stand_in.h"

namespace PJ::Helper {

std::optional<int> AndroidBridgeStandIn::LaunchExtraInt(const std::string& key) {
    Record("intent-read");
    auto it = launch_extras.find(key);
    if (it == launch_extras.end()) return std::nullopt;
    return it->second;
}

void AndroidBridgeStandIn::RemoveLaunchExtra(const std::string& key) {
    Record("intent-remove " + key);
    launch_extras.erase(key);
}

// On frame 12, "vibrate 100" is stored as "vibrate 100@12".
void AndroidBridgeStandIn::Record(std::string line) { calls_.push_back(std::move(line) + "@" + std::to_string(CurrentFrame())); }

}  // namespace PJ::Helper
