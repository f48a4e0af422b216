/*
 * Copies the resolution's values into a snapshot; a size or pixels per unit that is not positive
 * is skipped, which keeps the default, while the orientation is taken as it is.
 */
#include "table/table_screen.h"

#include "core/base/resolution.h"

namespace Client::Object {

TableScreen TableScreen::Current() {
    TableScreen screen;
    if (const auto* resolution = Client::Base::Resolution::instance()) {
        if (resolution->pixelsPerUnit() > 0.f) screen.pixels_per_unit = resolution->pixelsPerUnit();
        if (resolution->realWidth() > 0.f) screen.real_width = resolution->realWidth();
        if (resolution->realHeight() > 0.f) screen.real_height = resolution->realHeight();
        screen.orientation = resolution->currOrientation();
    }
    return screen;
}

}  // namespace Client::Object
