#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PlatformKind { Android, IOS, Other };

std::string_view PlatformKindName(PlatformKind kind);  // "android", "ios", "other"

// The platform the game behaves as, independent of the host: it gates the back key, editor
// shortcuts and mobile-only services. Chosen at start (config or command line), read-only after.
struct PlatformProfile {
    PlatformKind kind = PlatformKind::Other;
    bool editor = false;

    bool IsAndroid() const { return kind == PlatformKind::Android; }
    bool IsIOS() const { return kind == PlatformKind::IOS; }
    bool IsMobile() const { return kind != PlatformKind::Other; }
    constexpr bool operator==(const PlatformProfile&) const = default;

    // "android", "ios" or "other", optionally followed by ",editor" or "+editor"; letter case and
    // spaces are ignored. Also a JSON object {"platform": "android", "editor": true}.
    static std::optional<PlatformProfile> Parse(std::string_view text);
    // Parse, or the default profile (other, no editor) with an error line when the text is bad.
    static PlatformProfile ParseOrDefault(std::string_view text);

    // Text that Parse reads back: "android", "ios+editor", ...
    std::string ToString() const;
};

}  // namespace engine
