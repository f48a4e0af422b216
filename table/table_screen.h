#pragma once

#include "engine/base/screen_orientation.h"

namespace Client::Object {

// What the table reads of the screen model: pixels per unit and the visible size in design
// pixels. Taken from Client::Base::Resolution when it exists, else the design defaults.
struct TableScreen {
    float pixels_per_unit = 100.f;
    float real_width = 720.f;
    float real_height = 1280.f;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;

    static TableScreen Current();
};

}  // namespace Client::Object
