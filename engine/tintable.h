#pragma once

#include "engine/base/math.h"

namespace engine {

// Something drawn with an RGBA multiply colour: sprites, images and texts. Colour and alpha
// tweens work on any component that is also Tintable.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
