#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name ("red", "white", "grey", ...,
// any case); none for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
