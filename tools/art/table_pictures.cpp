/*
 * Draws the card-sized pictures for the table and packs them into one atlas. The deck and trash
 * slots each start from a fresh plain slot, so a change to that one alters all three. The atlas is
 * written first, and a failed write returns false before any preview is made; the preview sheet is
 * drawn only when a preview folder is set.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/card_art.h"

namespace tools::art {
namespace {

constexpr float kW = CardLayout::kWidth, kH = CardLayout::kHeight;
constexpr float kPi = std::numbers::pi_v<float>;

// A card-sized place on the felt: a faint fill inside a light outline.
Canvas DrawSlot() {
    Canvas slot(CardLayout::kWidth, CardLayout::kHeight);
    Path fill;
    fill.RoundRect(0, 0, kW, kH, CardLayout::kCorner);
    slot.Fill(fill, Color::Hex(0xFFFFFF, 0.08f));
    Path ring;
    ring.RoundRectRing(0, 0, kW, kH, CardLayout::kCorner, 4.f);
    slot.Fill(ring, Color::Hex(0xFFFFFF, 0.45f));
    return slot;
}

Canvas DrawDeckSlot() {
    Canvas slot = DrawSlot();
    // A circular arrow: deal again.
    const Vec2 c{kW * 0.5f, kH * 0.5f};
    // Forty short chords of 7.2 degrees sweep 1.6 pi clockwise, from the upper right round to the
    // upper left, leaving a 72 degree gap at the top.
    Path arc;
    for (int i = 0; i < 40; ++i) {
        const float a0 = -kPi * 0.35f + 1.6f * kPi * static_cast<float>(i) / 40.f;
        const float a1 = -kPi * 0.35f + 1.6f * kPi * static_cast<float>(i + 1) / 40.f;
        arc.Line({c.x + 44 * std::cos(a0), c.y + 44 * std::sin(a0)}, {c.x + 44 * std::cos(a1), c.y + 44 * std::sin(a1)}, 10);
    }
    // The head at the far end, pointing along the way round.
    const float end = -kPi * 0.35f + 1.6f * kPi;
    const Vec2 at{c.x + 44 * std::cos(end), c.y + 44 * std::sin(end)};
    // Unit vectors at the arc's end: `along` follows the sweep, `out` leaves the centre. The
    // head's tip lies 24 px ahead and its base is 36 px wide, set 2 px back so that it overlaps
    // the stroke.
    const Vec2 along{-std::sin(end), std::cos(end)}, out{std::cos(end), std::sin(end)};
    arc.Polygon({{at.x + along.x * 24, at.y + along.y * 24},
                 {at.x + out.x * 18 - along.x * 2, at.y + out.y * 18 - along.y * 2},
                 {at.x - out.x * 18 - along.x * 2, at.y - out.y * 18 - along.y * 2}});
    // Arrow and head share one path and one fill; filled separately, the translucent white would
    // be blended twice where they overlap.
    slot.Fill(arc, Color::Hex(0xFFFFFF, 0.45f));
    return slot;
}

Canvas DrawTrashSlot() {
    Canvas slot = DrawSlot();
    slot.Fill(SuitAt(Suit::Spade, {kW * 0.5f, kH * 0.5f}, 90), Color::Hex(0xFFFFFF, 0.22f));
    return slot;
}

// A glowing band just inside the card's edge.
Canvas DrawHintOutline() {
    Canvas hint(CardLayout::kWidth, CardLayout::kHeight);
    const Color gold = Color::Hex(0xFFD54A);
    // Rings 14, 11, 8 and 5 px wide lie over one another, so the glow gets one coat at its inner
    // rim and more towards the edge, where the solid line then covers the outer 5 px.
    for (int i = 0; i < 4; ++i) {
        Path glow;
        glow.RoundRectRing(0, 0, kW, kH, CardLayout::kCorner, 14.f - 3.f * static_cast<float>(i));
        hint.Fill(glow, gold.WithAlpha(0.22f));
    }
    Path line;
    line.RoundRectRing(0, 0, kW, kH, CardLayout::kCorner, 5.f);
    hint.Fill(line, gold);
    return hint;
}

}  // namespace

bool MakeTablePictures(ArtContext& context) {
    AtlasBuilder atlas("Art/Table/table", 100.f);
    atlas.Add("slot_play_empty", DrawSlot());
    atlas.Add("slot_deck", DrawDeckSlot());
    atlas.Add("slot_trash", DrawTrashSlot());
    atlas.Add("hint_outline", DrawHintOutline());
    if (!atlas.Write(context.output_root)) return false;
    if (!context.preview_dir.empty()) {
        // Each picture has a 208 px column: 840 px in all, the last starting at 632. That leaves
        // room for cards up to 200 x 280 with 8 px margins.
        Canvas sheet(4 * 208 + 8, 296);
        Path felt;
        felt.Rect(0, 0, static_cast<float>(sheet.width()), 296);
        sheet.Fill(felt, Color::Hex(0x1E5B2E));
        const Canvas pictures[] = {DrawSlot(), DrawDeckSlot(), DrawTrashSlot(), DrawHintOutline()};
        for (int i = 0; i < 4; ++i) sheet.Draw(pictures[i], static_cast<float>(8 + i * 208), 8);
        std::filesystem::create_directories(context.preview_dir);
        sheet.SavePng(context.preview_dir + "/preview_table.png");
    }
    std::printf("spider-art: Art/Table/table: %zu sprites\n", atlas.size());
    return true;
}

}  // namespace tools::art
