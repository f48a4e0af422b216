// The theme popup's pictures: "Art/UI/themes" (the unlock display's padlock, ad icon and bars, the
// new-theme dot and its twinkle, the tab looks and the cell's selection frame).
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/shapes.h"

namespace tools::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kWhite = Color::Hex(0xFFFFFF);
const Color kGold = Color::Hex(0xF2C230);
const Color kRed = Color::Hex(0xE0483E);
const Color kGreen = Color::Hex(0x2E8B57);
const Color kSlate = Color::Hex(0x46505A);

// A padlock, 56 x 64: the shackle over a body with a keyhole.
Canvas Padlock() {
    Canvas c(56, 64);
    Path shackle;
    shackle.Ring({28, 24}, 18, 11);
    Path lower;
    lower.Rect(0, 24, 56, 40);
    Canvas arc(56, 64);
    arc.Fill(shackle, Color::Hex(0xD8DDE2));
    Path top;
    top.Rect(0, 0, 56, 26);
    arc.Mask(top);
    c.Draw(arc, 0, 0);
    Path legs;
    legs.Rect(10, 22, 7, 10).Rect(39, 22, 7, 10);
    c.Fill(legs, Color::Hex(0xD8DDE2));
    Path body;
    body.RoundRect(4, 28, 48, 34, 7);
    c.FillVerticalGradient(body, 28, kGold.Lighter(0.25f), 62, kGold.Darker(0.25f));
    Path hole;
    hole.Circle({28, 41}, 5).Rect(25.5f, 41, 5, 12);
    c.Fill(hole, Color::Hex(0x5A4312));
    return c;
}

// The ad icon, 64 x 48: a screen with a play triangle.
Canvas AdIcon() {
    Canvas c(64, 48);
    Path screen;
    screen.RoundRect(2, 2, 60, 44, 9);
    c.Fill(screen, kRed);
    Path play;
    play.Polygon({{25, 13}, {45, 24}, {25, 35}});
    c.Fill(play, kWhite);
    return c;
}

// A bar, 120 x 26, rounded at both ends.
Canvas Bar(Color top, Color bottom) {
    Canvas c(120, 26);
    Path bar;
    bar.RoundRect(1, 1, 118, 24, 12);
    c.FillVerticalGradient(bar, 1, top, 25, bottom);
    return c;
}

Canvas NoticeDot() {
    Canvas c(32, 32);
    c.Fill(Path().Circle({16, 16}, 15), kWhite);
    c.Fill(Path().Circle({16, 16}, 12), kRed);
    return c;
}

// A four-pointed sparkle, 44 x 44, drawn around the notice dot.
Canvas Twinkle() {
    Canvas c(44, 44);
    c.Fill(StarPath({22, 22}, 21, 5, 4, -kPi / 2), kGold.WithAlpha(0.85f));
    return c;
}

// A tab, 160 x 64: rounded at the top; on is the panel's light, off a grey.
Canvas Tab(bool on) {
    Canvas c(160, 64);
    Path tab;
    tab.RoundRect(2, 2, 156, 76, 14);
    Path clip;
    clip.Rect(0, 0, 160, 64);
    Canvas shape(160, 64);
    if (on) {
        shape.FillVerticalGradient(tab, 2, Color::Hex(0xFFFFFF), 64, Color::Hex(0xF1EEE4));
    } else {
        shape.FillVerticalGradient(tab, 2, Color::Hex(0xA9B0B7), 64, Color::Hex(0x8E969E));
    }
    shape.Mask(clip);
    c.Draw(shape, 0, 0);
    if (on) c.Fill(Path().Rect(14, 58, 132, 6), kGreen);
    return c;
}

// The selection frame of a cell, 140 x 196: a green band inside the edge.
Canvas SelectFrame() {
    Canvas c(140, 196);
    c.Fill(Path().RoundRectRing(1, 1, 138, 194, 10, 6), kGreen);
    c.Fill(Path().RoundRectRing(7, 7, 126, 182, 6, 2), kWhite.WithAlpha(0.8f));
    return c;
}

}  // namespace

bool MakeThemeArt(ArtContext& context) {
    AtlasBuilder atlas("Art/UI/themes", 100.f);
    atlas.Add("padlock", Padlock());
    atlas.Add("ad_icon", AdIcon());
    atlas.Add("bar_ad", Bar(Color::Hex(0xF08A3C), Color::Hex(0xC85A1E)));
    atlas.Add("bar_clear", Bar(Color::Hex(0x59C3F0), Color::Hex(0x2377B8)));
    atlas.Add("bar_back", Bar(kSlate.Lighter(0.1f), kSlate.Darker(0.3f)));
    atlas.Add("notice_dot", NoticeDot());
    atlas.Add("twinkle", Twinkle());
    atlas.Add("tab_on", Tab(true));
    atlas.Add("tab_off", Tab(false));
    atlas.Add("select_frame", SelectFrame());
    return atlas.Write(context.output_root);
}

}  // namespace tools::art
