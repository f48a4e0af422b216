/*
 * Computes where an object sits for one of nine anchor points, from the safe area and sizes that
 * Resolution reports, and sets the result as its position. The calculation runs on start, on every
 * update and at once when a reverse flag is set; other settings take effect at the next run.
 */
#include "core/base/anchor.h"

#include "engine/world.h"

namespace Client::Base {

namespace {
// The enum runs row by row, three to a row: LowerCenter is 7, so its column is 1 and its row 2.
int Column(TextAnchor type) { return static_cast<int>(type) % 3; }  // 0 left, 1 center, 2 right
int Row(TextAnchor type) { return static_cast<int>(type) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

void Anchor::SetReverseX(bool reverse) {
    reverse_x_ = reverse;
    CalcAnchorPosition();
}

void Anchor::SetReverseY(bool reverse) {
    reverse_y_ = reverse;
    CalcAnchorPosition();
}

// Design-area anchors measure the safe insets on the visible area, in design pixels, so that an
// edge anchor sits on the visible safe edge whatever the screen's aspect.
void Anchor::CalcAnchorPosition() {
    if (!resolution_) {
        if (Resolution* found = Resolution::instance()) {
            resolution_ = found;
        } else if (engine::World* world = engine::World::Current()) {
            resolution_ = world->FindObjectOfType<Resolution>();
        }
    }
    const Resolution* r = resolution_.get();
    // Without a resolution the position stays as it is, and the next call searches again.
    if (!r) return;

    const float real_w = r->realWidth(), real_h = r->realHeight();
    const float w = real_resolution_ ? real_w : r->width();
    const float h = real_resolution_ ? real_h : r->height();
    const float sw = r->screenWidth(), sh = r->screenHeight();

    float x = 0.f;
    switch (Column(anchor_type_)) {
        case 0:
            // With real_w 800, a safe x of 40 on a screen 1600 wide and w 720, this gives 20 - 360
            // = -340. The fallback avoids dividing by a zero width.
            x = real_resolution_ || sw <= 0.f ? r->realSafeAreaX() - w / 2.f : real_w * r->safeAreaX() / sw - w / 2.f;
            break;
        case 2:
            x = real_resolution_ ? w / 2.f - (w - r->realSafeAreaWidth()) : w / 2.f - (real_w - r->realSafeAreaWidth());
            break;
        default:
            break;
    }
    float y = 0.f;
    switch (Row(anchor_type_)) {
        case 0:
            y = real_resolution_ ? h / 2.f - (h - r->realSafeAreaHeight()) : h / 2.f - (real_h - r->realSafeAreaHeight());
            break;
        case 2:
            y = real_resolution_ || sh <= 0.f ? r->realSafeAreaY() - h / 2.f : real_h * r->safeAreaY() / sh - h / 2.f;
            break;
        default:
            break;
    }
    engine::Vector3 p{x + offset_.x, y + offset_.y, offset_.z};
    // The offset is already included, so it is mirrored too: -340 with offset 10 becomes 330.
    if (reverse_x_) p.x = -p.x;
    if (reverse_y_) p.y = -p.y;
    const float ppu = r->pixelsPerUnit();
    if (ppu == 0.f) return;
    SetPosition({p.x / ppu, p.y / ppu, p.z / ppu});
}

}  // namespace Client::Base
