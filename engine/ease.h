#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves for tweens. Each maps (start, end, t) to a value; t runs 0..1 in normal use.
enum class Ease {
    Linear,
    Clerp,  // angles in degrees, the shorter way round
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// "OutQuad", "Linear", ...
std::string_view EaseName(Ease ease);
// Accepts "OutQuad" as well as "easeOutQuad", in any letter case; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// For data: the named curve; the default for an empty name, and for an unknown one with a warning.
Ease EaseByName(std::string_view name);

float EvaluateEase(Ease ease, float start, float end, float t);
// A decaying shake around 0: 0 at t = 0 and t = 1.
float EvaluatePunch(float amplitude, float t);

}  // namespace engine
