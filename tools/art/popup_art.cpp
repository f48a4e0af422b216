// The play popups' pictures: "Art/UI/popups" (trophies, crowns, calendar marks, tags, icons, the
// particle dot and the toggle looks) and "Art/UI/flags" (one flag per shipped language).
#include <cmath>
#include <numbers>
#include <string>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/shapes.h"

namespace tools::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kGold = Color::Hex(0xF2C230);
const Color kSilver = Color::Hex(0xC9D1DA);
const Color kBronze = Color::Hex(0xC8803E);
const Color kNone = Color::Hex(0x6E7781);
const Color kBlue = Color::Hex(0x3C8DDE);
const Color kRed = Color::Hex(0xE0483E);
const Color kWhite = Color::Hex(0xFFFFFF);
const Color kGreen = Color::Hex(0x3DBE6A);

// A cup on a stem and base, 160 x 180: `metal` filled, a lighter shine; `hollow` draws the outline only.
Canvas Trophy(Color metal, bool hollow) {
    Canvas c(160, 180);
    Path cup;
    cup.Polygon({{30, 20}, {130, 20}, {122, 80}, {100, 108}, {60, 108}, {38, 80}});
    Path handles;
    // The inner part of each ring lies behind the cup, which is why the handles are filled before
    // it further down.
    handles.Ring({30, 52}, 24, 14).Ring({130, 52}, 24, 14);
    Path stem;
    stem.Rect(70, 106, 20, 30);
    Path base;
    base.RoundRect(40, 134, 80, 16, 5).RoundRect(30, 150, 100, 20, 6);
    Path all;
    all.Append(cup).Append(handles).Append(stem).Append(base);
    // The hollow look fills the whole silhouette once in faint metal, adds a darker star and
    // returns before any gradient or shine.
    if (hollow) {
        c.Fill(all, metal.WithAlpha(0.45f));
        Path star = StarPath({80, 58}, 22, 9, 5, -kPi / 2);
        c.Fill(star, metal.Darker(0.3f).WithAlpha(0.6f));
        return c;
    }
    c.Fill(handles, metal.Darker(0.15f));
    // The gradient starts and ends at the cup's own top and bottom, 20 and 108, and the base does
    // the same with 134 and 170. Moving a shape means moving these numbers too.
    c.FillVerticalGradient(cup, 20, metal.Lighter(0.35f), 108, metal.Darker(0.2f));
    c.Fill(stem, metal.Darker(0.2f));
    c.FillVerticalGradient(base, 134, metal, 170, metal.Darker(0.35f));
    Path shine;
    shine.Polygon({{44, 28}, {58, 28}, {54, 78}, {46, 70}});
    c.Fill(shine, kWhite.WithAlpha(0.35f));
    c.Fill(StarPath({80, 58}, 22, 9, 5, -kPi / 2), kWhite.WithAlpha(0.9f));
    return c;
}

// A five-pointed crown, 160 x 120.
Canvas Crown(Color metal, Color jewel) {
    Canvas c(160, 120);
    Path crown;
    crown.Polygon({{14, 100}, {10, 30}, {46, 62}, {80, 14}, {114, 62}, {150, 30}, {146, 100}});
    c.FillVerticalGradient(crown, 14, metal.Lighter(0.3f), 100, metal.Darker(0.25f));
    Path band;
    // Covers the crown's lower edge at y = 100, so it is filled after the body. The gems at y =
    // 101 sit on its middle line, 90 + 11.
    band.RoundRect(12, 90, 136, 22, 6);
    c.Fill(band, metal.Darker(0.3f));
    Path tips;
    // One ball on each of the polygon's three peaks, centred two pixels above the point.
    tips.Circle({10, 28}, 8).Circle({80, 12}, 9).Circle({150, 28}, 8);
    c.Fill(tips, metal.Lighter(0.4f));
    Path gems;
    gems.Circle({48, 101}, 6).Circle({80, 101}, 7).Circle({112, 101}, 6);
    c.Fill(gems, jewel);
    return c;
}

// A tick inside a disc of `fill`, `size` square.
Canvas CheckDisc(int size, Color fill, Color tick) {
    Canvas c(size, size);
    // All measures are shares of the size, so the tick scales with the disc. At 96 the disc's
    // radius is 47 and the tick bends at about (42, 65) with strokes 9.6 wide.
    const float s = static_cast<float>(size);
    Path disc;
    disc.Circle({s / 2, s / 2}, s / 2 - 1);
    c.Fill(disc, fill);
    Path check;
    check.Line({s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, s * 0.1f).Line({s * 0.44f, s * 0.68f}, {s * 0.72f, s * 0.34f}, s * 0.1f);
    c.Fill(check, tick);
    return c;
}

Canvas Ring(int size, float width, Color color) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    Path ring;
    // The width is taken inwards from an outer radius one pixel inside the canvas. Size 112 with
    // width 8 gives radii 55 and 47, and width 4 gives 55 and 51, so both rings share their outer
    // edge. The width must stay below the outer radius.
    ring.Ring({s / 2, s / 2}, s / 2 - 1, s / 2 - 1 - width);
    c.Fill(ring, color);
    return c;
}

Canvas Disc(int size, Color color, bool soft) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    Path disc;
    disc.Circle({s / 2, s / 2}, s / 2 - 1);
    if (!soft) {
        c.Fill(disc, color);
        return c;
    }
    c.Fill(disc, [&](float x, float y) {
        // Alpha falls with the square of the distance: 1 at the centre, 0.75 halfway out and near
        // 0 at the canvas edge. The max keeps it from turning negative for points further out.
        const float d = std::hypot(x - s / 2, y - s / 2) / (s / 2);
        return color.WithAlpha(std::max(0.f, 1.f - d * d));
    });
    return c;
}

// The switch of the option rows, 120 x 64: a track with its knob left (off) or right (on).
Canvas Switch(bool on) {
    Canvas c(120, 64);
    Path track;
    // The corner radius is half of the height of 52, which makes the ends fully round.
    track.RoundRect(2, 6, 116, 52, 26);
    c.Fill(track, on ? kGreen : Color::Hex(0x9AA3AD));
    Path knob;
    // The two knob positions mirror each other around x = 60. A radius of 23 leaves 3 pixels of
    // track above and below.
    knob.Circle({on ? 90.f : 30.f, 32}, 23);
    c.Fill(knob, kWhite);
    return c;
}

Canvas CheckBox(bool on) {
    Canvas c(64, 64);
    Path box;
    // Both states use this same outer box, so the control does not jump when toggled; the off
    // state draws just its border.
    box.RoundRect(4, 4, 56, 56, 10);
    if (on) {
        c.Fill(box, kBlue);
        Path check;
        check.Line({18, 33}, {28, 43}, 6).Line({28, 43}, {47, 22}, 6);
        c.Fill(check, kWhite);
    } else {
        c.Fill(Path().RoundRectRing(4, 4, 56, 56, 10, 5), Color::Hex(0x9AA3AD));
    }
    return c;
}

Canvas Radio(bool on) {
    Canvas c(64, 64);
    // The ring is the same in both states apart from its colour. When on, the dot of radius 15
    // leaves 8 pixels of clear space to the ring's inner radius of 23.
    c.Fill(Path().Ring({32, 32}, 29, 23), on ? kBlue : Color::Hex(0x9AA3AD));
    if (on) c.Fill(Path().Circle({32, 32}, 15), kBlue);
    return c;
}

// The best-record tag, 120 x 52: a red ribbon; the layout writes its word on it.
Canvas BestTag() {
    Canvas c(120, 52);
    Path ribbon;
    // The points at x = 108 and x = 12 cut a notch 12 pixels deep into each end.
    ribbon.Polygon({{0, 4}, {120, 4}, {108, 26}, {120, 48}, {0, 48}, {12, 26}});
    c.Fill(ribbon, kRed);
    return c;
}

// The new-theme icon, 128 x 128: a gift box under a star.
Canvas NewThemeIcon() {
    Canvas c(128, 128);
    Path box;
    box.RoundRect(18, 56, 92, 64, 8);
    c.FillVerticalGradient(box, 56, Color::Hex(0x9B5DE5), 120, Color::Hex(0x5B2A9E));
    Path lid;
    lid.RoundRect(12, 44, 104, 20, 6);
    c.Fill(lid, Color::Hex(0xB07CF0));
    Path ribbon;
    // Runs from the lid's top at 44 to the box's bottom at 120, so it has to be filled after both.
    ribbon.Rect(56, 44, 16, 76);
    c.Fill(ribbon, kGold);
    c.Fill(StarPath({64, 24}, 22, 9, 5, -kPi / 2), kGold.Lighter(0.2f));
    return c;
}

Canvas Flag(const std::string& code) {
    // Codes other than "ja" and "ko" fall through to the last branch and get the English flag.
    Canvas c(120, 80);
    if (code == "ja") {
        c.Clear(kWhite);
        c.Fill(Path().Circle({60, 40}, 24), Color::Hex(0xBC002D));
    } else if (code == "ko") {
        c.Clear(kWhite);
        // The red and blue halves of the circle, each with a smaller disc of the other colour.
        const Color red = Color::Hex(0xCD2E3A);
        const Color blue = Color::Hex(0x0047A0);
        // The disc is built in layers: all blue first, then a red upper half, then two discs of
        // half the radius on the dividing line. The red one at the left dips into the blue and the
        // blue one at the right rises into the red, which bends the straight border into an S. The
        // small discs must come last.
        c.Fill(Path().Circle({60, 40}, 20), blue);
        Path top;
        top.Polygon({{40, 40}, {40, 18}, {80, 18}, {80, 40}});
        Path upper = Path().Circle({60, 40}, 20);
        // The half is cut on a canvas of its own, so that the mask does not touch what is already
        // drawn on the flag.
        Canvas half(120, 80);
        half.Fill(upper, red);
        half.Mask(top);
        c.Draw(half, 0, 0);
        c.Fill(Path().Circle({50, 40}, 10), red);
        c.Fill(Path().Circle({70, 40}, 10), blue);
        // Four trigrams of three bars in the corners.
        const Color black = Color::Hex(0x000000);
        const Vec2 corners[4] = {{22, 16}, {98, 16}, {22, 64}, {98, 64}};
        for (int k = 0; k < 4; ++k) {
            Path bars;
            // The bars are centred on the origin, so turning them keeps each group on its corner
            // point. They start at y = -6.5, -1.5 and 3.5 and are 3 high, leaving gaps of 2.
            for (int i = -1; i <= 1; ++i) bars.Rect(-9, static_cast<float>(i) * 5.f - 1.5f, 18, 3);
            // Top left and bottom right turn one way by 36 degrees, the other two corners the
            // opposite way, so the four mirror each other.
            const float angle = (k == 0 || k == 3) ? -kPi / 5.f : kPi / 5.f;
            c.Fill(bars.Transformed(corners[k], 1.f, 1.f, angle), black);
        }
    } else {
        // English: a blue field with a white-edged red cross and saltire.
        c.Clear(Color::Hex(0x012169));
        // Each red shape lies over a wider white one: 16 against 6 for the diagonals and 24
        // against 14 for the cross leave 5 pixels of white on either side. The cross is filled
        // after the diagonals so that it covers their crossing.
        Path saltire;
        saltire.Line({0, 0}, {120, 80}, 16).Line({120, 0}, {0, 80}, 16);
        c.Fill(saltire, kWhite);
        Path saltire_red;
        saltire_red.Line({0, 0}, {120, 80}, 6).Line({120, 0}, {0, 80}, 6);
        c.Fill(saltire_red, Color::Hex(0xC8102E));
        Path cross;
        cross.Rect(48, 0, 24, 80).Rect(0, 28, 120, 24);
        c.Fill(cross, kWhite);
        Path cross_red;
        cross_red.Rect(53, 0, 14, 80).Rect(0, 33, 120, 14);
        c.Fill(cross_red, Color::Hex(0xC8102E));
    }
    return c;
}

}  // namespace

// Fills and writes two atlases in turn. If the popups atlas cannot be written, the flags are not
// attempted and the step reports failure. The sprite names are fixed here rather than read from a
// table, so whatever looks a picture up must use exactly these names.
bool MakePopupArt(ArtContext& context) {
    AtlasBuilder atlas("Art/UI/popups", 100.f);
    atlas.Add("trophy_none", Trophy(kNone, true));
    atlas.Add("trophy_bronze", Trophy(kBronze, false));
    atlas.Add("trophy_silver", Trophy(kSilver, false));
    atlas.Add("trophy_gold", Trophy(kGold, false));
    atlas.Add("crown_today", Crown(kGold, kRed));
    atlas.Add("crown_other", Crown(kSilver, kBlue));
    atlas.Add("mark_won_today", CheckDisc(96, kGold, kWhite));
    atlas.Add("mark_won_today_bg", Disc(112, kGold.WithAlpha(0.35f), false));
    atlas.Add("mark_won_later", CheckDisc(96, kBlue, kWhite));
    atlas.Add("select_ring", Ring(112, 8, kRed));
    atlas.Add("today_marker", Ring(112, 4, kGreen));
    atlas.Add("badge_dot", Disc(40, kRed, false));
    atlas.Add("particle_dot", Disc(32, kWhite, true));
    atlas.Add("best_tag", BestTag());
    atlas.Add("new_theme_icon", NewThemeIcon());
    atlas.Add("switch_on", Switch(true));
    atlas.Add("switch_off", Switch(false));
    atlas.Add("check_on", CheckBox(true));
    atlas.Add("check_off", CheckBox(false));
    atlas.Add("radio_on", Radio(true));
    atlas.Add("radio_off", Radio(false));
    if (!atlas.Write(context.output_root)) return false;

    AtlasBuilder flags("Art/UI/flags", 100.f);
    // The code serves both as sprite name and as the choice inside Flag. A new language needs its
    // own branch there, or it gets the English picture under its name.
    for (const char* code : {"en", "ko", "ja"}) flags.Add(code, Flag(code));
    return flags.Write(context.output_root);
}

}  // namespace tools::art
