/*
 * Gathers the facts the game reports about a desktop machine. Desktop() fills the OS name and
 * locale, then settles the device id: a valid stored one is reused, otherwise NewDeviceId() makes
 * one and it is written to the data folder. IsUuidText() decides whether stored text is valid, so
 * it must accept what NewDeviceId() produces.
 */
#include "services/device_info.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/base/log.h"

namespace PJ::Helper {
namespace {

// Checks the form only: 36 characters, hyphens at four fixed places, hex digits of either case
// elsewhere. The version and variant digits are not tested.
bool IsUuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string DeviceInfo::NewDeviceId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    const char* hex = "0123456789abcdef";
    std::string id;
    // i counts hex digits, not characters, so hyphens before digits 8, 12, 16 and 20 land at text
    // positions 8, 13, 18 and 23.
    for (int i = 0; i < 32; ++i) {
        int v = nibble(device);
        if (i == 12) v = 4;                   // version 4
        // Keeps the two low bits and sets the top one: 6 becomes 8 | 2 = 10, written "a". The
        // digit is thus 8, 9, a or b.
        if (i == 16) v = 8 | (v & 3);         // variant 10xx
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        id.push_back(hex[v]);
    }
    return id;
}

void DeviceInfo::ReadLocale(std::string_view locale, std::string& language, std::optional<std::string>& country) {
    language.clear();
    country.reset();
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return;
    // Cuts off encoding and modifier: "de@euro" leaves "de", which has no separator and so gives a
    // language without a country.
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    const size_t sep = base.find_first_of("_-");
    language = std::string(base.substr(0, sep));
    if (sep != std::string_view::npos && sep + 1 < base.size()) country = std::string(base.substr(sep + 1));
}

DeviceInfo DeviceInfo::Desktop(const std::optional<std::filesystem::path>& data_folder) {
    DeviceInfo info;
    utsname names{};
    if (uname(&names) == 0) info.os = std::string(names.sysname) + " " + names.release;
    const char* locale = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset.
    if (locale == nullptr || *locale == '\0') locale = std::getenv("LANG");
    ReadLocale(locale ? locale : "", info.language, info.locale_country);

    if (!data_folder) {
        info.device_id = NewDeviceId();
        return info;
    }
    const std::filesystem::path file = *data_folder / "device_id";
    // With the error code these calls report failure instead of throwing; a failed existence check
    // leads to a new id.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        if (IsUuidText(text)) {
            info.device_id = text;
            return info;
        }
        engine::Log::Warn("device", "device id file is unreadable; a new id is made");
    }
    info.device_id = NewDeviceId();
    std::filesystem::create_directories(*data_folder, ec);
    std::ofstream out(file, std::ios::trunc);
    out << info.device_id << "\n";
    if (!out) engine::Log::Error("device", "device id cannot be stored in the data folder");
    return info;
}

}  // namespace PJ::Helper
