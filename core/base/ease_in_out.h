/*
 * Gives the engine's easing curves a set of static call names. A macro generates one forwarding
 * function per curve, so no curve maths lives here and a change in the engine's evaluation reaches
 * these callers too. The functions keep no state.
 */
#pragma once

#include "engine/ease.h"

namespace Client::Base {

// The easing curves by their call names; each is (start, end, value) and forwards to the
// engine's curves, which the tweens share.
class EaseInOut {
public:
// The first argument becomes the function name and the second the engine::Ease member.
// SPIDER_EASE(easeInQuad, InQuad) defines easeInQuad(start, end, value), which returns
// EvaluateEase(Ease::InQuad, start, end, value).
#define SPIDER_EASE(name, curve) \
    static float name(float start, float end, float value) { return engine::EvaluateEase(engine::Ease::curve, start, end, value); }
    // A new curve needs its line before the #undef, which keeps the macro out of the files that
    // include this header.
    SPIDER_EASE(linear, Linear)
    SPIDER_EASE(clerp, Clerp)
    SPIDER_EASE(spring, Spring)
    SPIDER_EASE(easeInQuad, InQuad)
    SPIDER_EASE(easeOutQuad, OutQuad)
    SPIDER_EASE(easeInOutQuad, InOutQuad)
    SPIDER_EASE(easeInCubic, InCubic)
    SPIDER_EASE(easeOutCubic, OutCubic)
    SPIDER_EASE(easeInOutCubic, InOutCubic)
    SPIDER_EASE(easeInQuart, InQuart)
    SPIDER_EASE(easeOutQuart, OutQuart)
    SPIDER_EASE(easeInOutQuart, InOutQuart)
    SPIDER_EASE(easeInQuint, InQuint)
    SPIDER_EASE(easeOutQuint, OutQuint)
    SPIDER_EASE(easeInOutQuint, InOutQuint)
    SPIDER_EASE(easeInSine, InSine)
    SPIDER_EASE(easeOutSine, OutSine)
    SPIDER_EASE(easeInOutSine, InOutSine)
    SPIDER_EASE(easeInExpo, InExpo)
    SPIDER_EASE(easeOutExpo, OutExpo)
    SPIDER_EASE(easeInOutExpo, InOutExpo)
    SPIDER_EASE(easeInCirc, InCirc)
    SPIDER_EASE(easeOutCirc, OutCirc)
    SPIDER_EASE(easeInOutCirc, InOutCirc)
    SPIDER_EASE(easeInBounce, InBounce)
    SPIDER_EASE(easeOutBounce, OutBounce)
    SPIDER_EASE(easeInOutBounce, InOutBounce)
    SPIDER_EASE(easeInBack, InBack)
    SPIDER_EASE(easeOutBack, OutBack)
    SPIDER_EASE(easeInOutBack, InOutBack)
    SPIDER_EASE(easeInElastic, InElastic)
    SPIDER_EASE(easeOutElastic, OutElastic)
    SPIDER_EASE(easeInOutElastic, InOutElastic)
#undef SPIDER_EASE
    static float punch(float amplitude, float value) { return engine::EvaluatePunch(amplitude, value); }
};

}  // namespace Client::Base
