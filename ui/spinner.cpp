/*
 * Turns the node about Z in proportion to elapsed unscaled time, so its speed does not depend on
 * the frame rate.
 */
#include "ui/spinner.h"

#include <cmath>

#include "engine/base/rotation.h"
#include "engine/world.h"

namespace Client::UI {

void Spinner::Update() {
    const float delta = static_cast<float>(object().world().time().unscaledDeltaTime());
    // At 270 degrees a second, a 0.1 s frame takes the angle from 0 to -27; fmod keeps it from
    // growing without bound.
    angle_ = std::fmod(angle_ - degreesPerSecond * delta, 360.f);
    SetLocalRotation(engine::RotationZ(angle_));
}

}  // namespace Client::UI
