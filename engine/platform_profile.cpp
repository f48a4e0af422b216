/*
 * Converts between text and a platform profile. Parse accepts a short form such as "ios+editor" or
 * a JSON object and returns nothing for input it does not recognise; ParseOrDefault turns that
 * into a log line and a default profile. ToString writes the short form, which Parse reads back.
 */
#include "engine/platform_profile.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {
namespace {

// Drops whitespace anywhere, not just at the ends, so "I OS" becomes "ios". The casts matter
// because the character functions are undefined for negative char values.
std::string Normalize(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    return out;
}

std::optional<PlatformKind> ParseKind(std::string_view name) {
    const std::string key = Normalize(name);
    if (key == "android") return PlatformKind::Android;
    if (key == "ios" || key == "iphone") return PlatformKind::IOS;
    if (key == "other" || key == "desktop") return PlatformKind::Other;
    return std::nullopt;
}

// A missing key keeps its default and unknown keys are ignored, but a wrong type or an unknown
// platform name rejects the whole profile.
std::optional<PlatformProfile> ParseJson(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    PlatformProfile profile;
    if (auto it = json.find("platform"); it != json.end()) {
        if (!it->is_string()) return std::nullopt;
        const auto kind = ParseKind(it->get<std::string>());
        if (!kind) return std::nullopt;
        profile.kind = *kind;
    }
    if (auto it = json.find("editor"); it != json.end()) {
        if (!it->is_boolean()) return std::nullopt;
        profile.editor = it->get<bool>();
    }
    return profile;
}

}  // namespace

std::string_view PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IOS: return "ios";
        case PlatformKind::Other: return "other";
    }
    return "other";
}

std::optional<PlatformProfile> PlatformProfile::Parse(std::string_view text) {
    const std::string key = Normalize(text);
    // JSON gets the original text, since the normalised key has lost its case and spaces.
    if (key.starts_with("{")) return ParseJson(text);
    PlatformProfile profile;
    // This view points into key, which has to outlive it.
    std::string_view rest = key;
    const size_t sep = rest.find_first_of(",+");
    if (sep != std::string_view::npos) {
        // The suffix must be exactly "editor": "android,editor" is accepted, while
        // "ios+editor+editor" and a lone "editor" are not.
        if (rest.substr(sep + 1) != "editor") return std::nullopt;
        profile.editor = true;
        rest = rest.substr(0, sep);
    }
    const auto kind = ParseKind(rest);
    if (!kind) return std::nullopt;
    profile.kind = *kind;
    return profile;
}

PlatformProfile PlatformProfile::ParseOrDefault(std::string_view text) {
    if (auto profile = Parse(text)) return *profile;
    Log::Error("platform", "unknown platform profile \"" + std::string(text) + "\"; using other");
    return PlatformProfile{};
}

std::string PlatformProfile::ToString() const {
    std::string text(PlatformKindName(kind));
    if (editor) text += "+editor";
    return text;
}

}  // namespace engine
