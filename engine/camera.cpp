/*
 * Maps points between world units and screen pixels with one scale for both axes, taken from the
 * screen's height, and picks the main camera by its tag.
 */
#include "engine/camera.h"

#include "engine/base/math_json.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void Camera::DescribeFields(ComponentTypeBuilder<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographic_size_).Field("backgroundColor", &Camera::background_);
}

float Camera::PixelsPerUnit(Vector2 screen) const { return screen.y / (2.f * orthographic_size_); }

Vector2 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit(screen);
    // With size 5 on a 1080x1920 screen, ppu is 1920 / 10 = 192, so a point one unit right of the
    // eye lands at x = 192 + 540 = 732.
    return {(world.x - eye.x) * ppu + screen.x / 2.f, (world.y - eye.y) * ppu + screen.y / 2.f};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 pixel, Vector2 screen) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit(screen);
    return {(pixel.x - screen.x / 2.f) / ppu + eye.x, (pixel.y - screen.y / 2.f) / ppu + eye.y, 0.f};
}

Camera* Camera::Main(const World& world) {
    for (Object* o : world.FindAllWithTag(kMainTag)) {
        // A tagged object whose camera is missing or disabled is passed over and the search goes
        // on.
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

}  // namespace engine
