/*
 * An address is opened in two steps: the shared check in Open looks for control characters and a
 * listed scheme, and then the virtual OpenAllowed does the opening. Callers reach the opener
 * through Current, which falls back to a recording one when none is set.
 */
#include "engine/url_opener.h"

#include <array>
#include <cctype>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::string_view kCategory = "url";
constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "mailto", "market"};

UrlOpener* g_current = nullptr;

// The loop reads unsigned char on purpose: as a signed char, a byte from 0x80 up would be negative
// and count as a control character.
bool HasControlCharacter(std::string_view url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

}  // namespace

std::string UrlOpener::SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool UrlOpener::IsAllowed(std::string_view url) {
    if (HasControlCharacter(url)) return false;
    const std::string scheme = SchemeOf(url);
    for (std::string_view allowed : kAllowedSchemes) {
        if (scheme == allowed) return true;
    }
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        const std::string scheme = SchemeOf(url);
        Log::Warn(kCategory, "address refused: scheme \"" + (scheme.empty() ? std::string("none") : scheme) +
                                 "\" is not opened");
        if (auto* recording = dynamic_cast<RecordingUrlOpener*>(this)) ++recording->refused_;
        return false;
    }
    return OpenAllowed(std::string(url));
}

UrlOpener& UrlOpener::Current() {
    static RecordingUrlOpener fallback;
    return g_current ? *g_current : fallback;
}

// The pointer is not owned; reset it to null before the opener is destroyed.
void UrlOpener::SetCurrent(UrlOpener* opener) { g_current = opener; }

bool RecordingUrlOpener::OpenAllowed(const std::string& url) {
    opened_.push_back(url);
    return true;
}

}  // namespace engine
