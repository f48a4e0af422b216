#pragma once

#include <string>
#include <string_view>

namespace PJ::Helper {

// Percent-encodes every UTF-8 byte except A-Z a-z 0-9 - _ . ~ ("a+b c" → "a%2Bb%20c").
std::string EscapeUrlText(std::string_view text);

}  // namespace PJ::Helper
