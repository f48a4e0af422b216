#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace PJ::Helper {

// What the device tells about itself; synchronous queries.
struct DeviceInfo {
    std::string device_id;
    std::string model = "Desktop";
    std::string os;
    // From the system locale: "ko_KR.UTF-8" gives language "ko" and country "KR".
    std::string language;
    std::optional<std::string> locale_country;
    bool reachable = true;
    float dpi = 0.f;
    std::string product = "Spider";
    std::string version = "1.0.0";
    int api_level = 29;  // Android only

    // The desktop: a random id kept in "<data folder>/device_id" (a new one, with one log line, when
    // it cannot be read), the OS from uname, language and country from LC_ALL or LANG.
    static DeviceInfo Desktop(const std::optional<std::filesystem::path>& data_folder);
    // "en_US.UTF-8" → ("en", "US"); "C" and "POSIX" → none.
    static void ReadLocale(std::string_view locale, std::string& language, std::optional<std::string>& country);
    static std::string NewDeviceId();
};

}  // namespace PJ::Helper
