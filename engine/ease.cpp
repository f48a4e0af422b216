/*
 * Evaluates easing curves in closed form and translates between curve values and their names. Data
 * usually enters as a name through EaseByName, which relies on ParseEase, and the resulting value
 * selects a formula in EvaluateEase. Nothing is remembered between calls, so a tween supplies its
 * start, end and progress each time. Most formulas do not clamp progress, so the caller keeps it
 * within 0..1.
 */
#include "engine/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves swing past their ends: with this value InBack dips about 10% of the
// change below the start, near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 when its time is 0, so OutElastic begins at c * 1 * -1 + c
// = 0 above the start.
constexpr float kElasticShift = kElasticPeriod / 4.f;

// Both name lookups scan this table. A curve missing here would be reported as "Linear" by
// EaseName and could not be parsed. The array size must grow with the entries, or the extra
// initialiser does not compile.
constexpr std::array<std::pair<Ease, std::string_view>, 33> kNames{{
    {Ease::Linear, "Linear"},       {Ease::Clerp, "Clerp"},           {Ease::Spring, "Spring"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char cast
    // for bytes above 127.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

float Pow2(float exponent) { return std::pow(2.f, exponent); }

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at the full change. The second spans 1/2.75 to 2/2.75 around 1.5/2.75: at its centre it is
// 0.75, and at its edges 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float OutBounce(float b, float c, float t) {
    if (t < 1.f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

}  // namespace

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    std::string key = Lower(name);
    // "easeOutQuad" becomes "outquad", while a bare "ease" is left whole and so fails as an
    // unknown name instead of becoming an empty key.
    if (key.starts_with("ease") && key.size() > 4) key.erase(0, 4);
    for (const auto& [value, text] : kNames)
        if (Lower(text) == key) return value;
    return std::nullopt;
}

Ease EaseByName(std::string_view name) {
    if (name.empty()) return kDefaultEase;
    if (auto ease = ParseEase(name)) return *ease;
    Log::Warn("ease", "unknown ease \"" + std::string(name) + "\"; using " + std::string(EaseName(kDefaultEase)));
    return kDefaultEase;
}

float EvaluateEase(Ease ease, float b, float end, float t) {
    const float c = end - b;
    // The InOut curves use doubled time: 0..1 covers the first half of the change and 1..2 the
    // second. Their second branch often shifts this to u = t2 - 2, which runs from -1 to 0.
    const float t2 = t * 2.f;
    switch (ease) {
        case Ease::Linear:
            return b + c * std::clamp(t, 0.f, 1.f);
        case Ease::Clerp:
            // From 350 to 10 the change is -340, which becomes +20. The result is not wrapped, so
            // t = 1 gives 370, the same direction as 10.
            if (c < -180.f) return b + (c + 360.f) * t;
            if (c > 180.f) return b + (c - 360.f) * t;
            return b + c * t;
        case Ease::Spring: {
            // The clamp also keeps the base of the power below from going negative, which would
            // yield NaN. At u = 1 that power is 0 and the last factor 1, so the curve lands on the
            // end value.
            const float u = std::clamp(t, 0.f, 1.f);
            const float wave = std::sin(kPi * u * (0.2f + 2.5f * u * u * u)) * std::pow(1.f - u, 2.2f);
            return b + c * (u + wave) * (1.f + 1.2f * (1.f - u));
        }
        case Ease::InQuad:
            return c * t * t + b;
        case Ease::OutQuad:
            return -c * t * (t - 2.f) + b;
        case Ease::InOutQuad:
            if (t2 < 1.f) return c / 2.f * t2 * t2 + b;
            return -c / 2.f * ((t2 - 1.f) * (t2 - 3.f) - 1.f) + b;
        case Ease::InCubic:
            return c * t * t * t + b;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return c * (u * u * u + 1.f) + b;
        }
        case Ease::InOutCubic: {
            if (t2 < 1.f) return c / 2.f * t2 * t2 * t2 + b;
            const float u = t2 - 2.f;
            return c / 2.f * (u * u * u + 2.f) + b;
        }
        case Ease::InQuart:
            return c * t * t * t * t + b;
        case Ease::OutQuart: {
            const float u = t - 1.f;
            // An even power loses the sign of u, so the change is negated here, unlike in the
            // cubic and quintic versions.
            return -c * (u * u * u * u - 1.f) + b;
        }
        case Ease::InOutQuart: {
            if (t2 < 1.f) return c / 2.f * t2 * t2 * t2 * t2 + b;
            const float u = t2 - 2.f;
            return -c / 2.f * (u * u * u * u - 2.f) + b;
        }
        case Ease::InQuint:
            return c * t * t * t * t * t + b;
        case Ease::OutQuint: {
            const float u = t - 1.f;
            return c * (u * u * u * u * u + 1.f) + b;
        }
        case Ease::InOutQuint: {
            if (t2 < 1.f) return c / 2.f * t2 * t2 * t2 * t2 * t2 + b;
            const float u = t2 - 2.f;
            return c / 2.f * (u * u * u * u * u + 2.f) + b;
        }
        case Ease::InSine:
            return -c * std::cos(t * (kPi / 2.f)) + c + b;
        case Ease::OutSine:
            return c * std::sin(t * (kPi / 2.f)) + b;
        case Ease::InOutSine:
            return -c / 2.f * (std::cos(kPi * t) - 1.f) + b;
        case Ease::InExpo:
            // The power never reaches zero: at t = 0 it is 2^-10, so a tween from 0 to 1024 starts
            // at 1. OutExpo mirrors this at its end.
            return c * Pow2(10.f * (t - 1.f)) + b;
        case Ease::OutExpo:
            return c * (1.f - Pow2(-10.f * t)) + b;
        case Ease::InOutExpo:
            if (t2 < 1.f) return c / 2.f * Pow2(10.f * (t2 - 1.f)) + b;
            return c / 2.f * (2.f - Pow2(-10.f * (t2 - 1.f))) + b;
        case Ease::InCirc:
            // The Circ curves need t within 0..1; at t = 1.1 the root would be taken of 1 - 1.21
            // and give NaN.
            return -c * (std::sqrt(1.f - t * t) - 1.f) + b;
        case Ease::OutCirc: {
            const float u = t - 1.f;
            return c * std::sqrt(1.f - u * u) + b;
        }
        case Ease::InOutCirc: {
            if (t2 < 1.f) return -c / 2.f * (std::sqrt(1.f - t2 * t2) - 1.f) + b;
            const float u = t2 - 2.f;
            return c / 2.f * (std::sqrt(1.f - u * u) + 1.f) + b;
        }
        case Ease::InBounce:
            // Plays OutBounce backwards in time and subtracts it from the change. The start is
            // passed as 0 and added once outside, so it is not subtracted too.
            return c - OutBounce(0.f, c, 1.f - t) + b;
        case Ease::OutBounce:
            return OutBounce(b, c, t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (c - OutBounce(0.f, c, 1.f - t2)) * 0.5f + b;
            return OutBounce(0.f, c, t2 - 1.f) * 0.5f + c * 0.5f + b;
        case Ease::InBack:
            return c * t * t * ((kBack + 1.f) * t - kBack) + b;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return c * (u * u * ((kBack + 1.f) * u + kBack) + 1.f) + b;
        }
        case Ease::InOutBack: {
            // Each half covers only half the change, so the swing constant is enlarged to about
            // 2.59 to keep the overshoot near 10% of the whole change.
            const float s = kBack * 1.525f;
            if (t2 < 1.f) return c / 2.f * (t2 * t2 * ((s + 1.f) * t2 - s)) + b;
            const float u = t2 - 2.f;
            return c / 2.f * (u * u * ((s + 1.f) * u + s) + 2.f) + b;
        }
        case Ease::InElastic:
            // The exact comparisons pin the ends: the formula itself would be about c / 2048 off
            // the start at t = 0.
            if (t == 0.f) return b;
            if (t == 1.f) return b + c;
            return -c * Pow2(10.f * (t - 1.f)) * std::sin((t - 1.f - kElasticShift) * (2.f * kPi) / kElasticPeriod) + b;
        case Ease::OutElastic:
            if (t == 0.f) return b;
            if (t == 1.f) return b + c;
            return c * Pow2(-10.f * t) * std::sin((t - kElasticShift) * (2.f * kPi) / kElasticPeriod) + c + b;
        case Ease::InOutElastic:
            if (t == 0.f) return b;
            if (t2 == 2.f) return b + c;
            if (t2 < 1.f)
                return -0.5f * c * Pow2(10.f * (t2 - 1.f)) *
                           std::sin((t2 - 1.f - kElasticShift) * (2.f * kPi) / kElasticPeriod) +
                       b;
            return 0.5f * c * Pow2(-10.f * (t2 - 1.f)) *
                       std::sin((t2 - 1.f - kElasticShift) * (2.f * kPi) / kElasticPeriod) +
                   c + b;
    }
    // Reached only for a value outside the enum; blends linearly without a clamp.
    return b + c * t;
}

float EvaluatePunch(float amplitude, float t) {
    // The sine is not at a zero crossing at t = 1, so the explicit 0 makes the shake end at rest.
    // For amplitude 10, the value at t = 0.075 is about 5.9.
    if (t == 0.f || t == 1.f) return 0.f;
    return amplitude * Pow2(-10.f * t) * std::sin(t * (2.f * kPi) / kElasticPeriod);
}

}  // namespace engine
