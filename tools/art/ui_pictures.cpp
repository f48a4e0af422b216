/*
 * Each picture is painted on a fresh Canvas by its own function, and MakeUIPictures gives it its
 * atlas name. Plate and Disc are shared shapes varied by size and colour, while Icon supplies a 64
 * x 64 canvas to whichever glyph routine it is handed. Lettering goes through the FontBook in the
 * context, so that must be usable before the pictures are made. The result is that of the final
 * atlas write.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/shapes.h"

// The screens' pictures, one atlas "Art/UI/ui": the title art, the bar, the menu buttons and
// their icons, the badges, the message box panel and its buttons, the toast and the spinner.
namespace tools::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kFelt = Color::Hex(0x1E6B45);
const Color kGold = Color::Hex(0xF4C54C);
const Color kInk = Color::Hex(0xFFFFFF);

// The border is painted over the body along the same outline, so it does not enlarge the picture.
// A border_width of 0 skips it and leaves `border` unused, as for bar_fill.
Canvas Plate(int w, int h, float radius, Color top, Color bottom, Color border, float border_width) {
    Canvas c(w, h);
    Path body;
    body.RoundRect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h), radius);
    c.FillVerticalGradient(body, 0.f, top, static_cast<float>(h), bottom);
    if (border_width > 0.f) {
        Path ring;
        ring.RoundRectRing(0.f, 0.f, static_cast<float>(w), static_cast<float>(h), radius, border_width);
        c.Fill(ring, border);
    }
    return c;
}

// Takes a std::function so that plain routines and the lambda that passes the fonts to Question
// both fit. The routines use fixed coordinates for this 64 x 64 canvas, with its centre at (32,
// 32).
Canvas Icon(const std::function<void(Canvas&)>& draw) {
    Canvas c(64, 64);
    draw(c);
    return c;
}

Canvas TitleBackground() {
    Canvas c(540, 960);
    Path all;
    all.Rect(0.f, 0.f, 540.f, 960.f);
    c.FillVerticalGradient(all, 0.f, kFelt.Lighter(0.12f), 960.f, kFelt.Darker(0.35f));
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Odd rows move right by 38, half the 76 px column step, which staggers the pattern.
            // Their last symbol is centred on 534 and is cut by the right edge at 540.
            const float x = 40.f + static_cast<float>(col) * 76.f + (row % 2 ? 38.f : 0.f);
            const float y = 40.f + static_cast<float>(row) * 80.f;
            // Adding row and col starts each row one suit later than the row above, so equal suits
            // run in diagonals.
            c.Fill(SuitAt(suits[(row + col) % 4], {x, y}, 26.f), Color::Hex(0xFFFFFF, 0.05f));
        }
    }
    return c;
}

Canvas TitleLogo() {
    Canvas c(640, 300);
    // A fan of three cards with a spade on the front one.
    const Color face = Color::Hex(0xFBF8F0);
    for (int i = 0; i < 3; ++i) {
        Path card;
        // The card is built around the origin, so that it turns about its own middle before being
        // placed. The three centres are at x = 250, 320 and 390, with angles of -0.28, 0 and 0.28.
        card.RoundRect(-70.f, -100.f, 140.f, 200.f, 14.f);
        const float angle = (static_cast<float>(i) - 1.f) * 0.28f;
        const Path placed = card.Transformed({320.f + (static_cast<float>(i) - 1.f) * 70.f, 160.f}, 1.f, 1.f, angle);
        // Same angle as the card but 6 px right and 8 px down. It is filled before the face, so
        // only its offset rim shows, falling partly on the card drawn before.
        Path shadow = card.Transformed({326.f + (static_cast<float>(i) - 1.f) * 70.f, 168.f}, 1.f, 1.f, angle);
        c.Fill(shadow, Color::Hex(0x000000, 0.3f));
        c.Fill(placed, face);
        Path edge;
        edge.RoundRectRing(-70.f, -100.f, 140.f, 200.f, 14.f, 3.f);
        // The edge must use the same placement as `placed`, or the gold line would slip off the
        // face.
        c.Fill(edge.Transformed({320.f + (static_cast<float>(i) - 1.f) * 70.f, 160.f}, 1.f, 1.f, angle), kGold);
    }
    // Both suits are drawn after the loop so that no card covers them, and they stay upright while
    // the outer cards are tilted.
    c.Fill(SuitAt(Suit::Spade, {390.f, 175.f}, 90.f), Color::Hex(0x1B1B24));
    c.Fill(SuitAt(Suit::Heart, {250.f, 175.f}, 70.f).Transformed({0.f, 0.f}, 1.f, 1.f), Color::Hex(0xC8283A));
    return c;
}

void Gear(Canvas& c) {
    Path p;
    p.Circle({32.f, 32.f}, 18.f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.f;
        // Each tooth starts at radius 14, inside the 18 px body, so that it joins without a seam,
        // and reaches out to 26.
        p.Line({32.f + std::cos(a) * 14.f, 32.f + std::sin(a) * 14.f}, {32.f + std::cos(a) * 26.f, 32.f + std::sin(a) * 26.f}, 9.f);
    }
    c.Fill(p, kInk);
    Path hole;
    hole.Circle({32.f, 32.f}, 8.f);
    // The hole is painted in dark green, not cut out, so it stays opaque on any background.
    c.Fill(hole, kFelt.Darker(0.2f));
}

void Palette(Canvas& c) {
    Path p;
    p.Circle({32.f, 32.f}, 26.f);
    c.Fill(p, kInk);
    const Color dots[] = {Color::Hex(0xE04848), Color::Hex(0x3C8DE0), Color::Hex(0x42B060), Color::Hex(0xF0B030)};
    for (int i = 0; i < 4; ++i) {
        // The extra pi/4 sets the dots on the diagonals: the first lands at about (41.2, 41.2),
        // lower right, and the others follow clockwise.
        const float a = static_cast<float>(i) * kPi / 2.f + kPi / 4.f;
        Path d;
        d.Circle({32.f + std::cos(a) * 13.f, 32.f + std::sin(a) * 13.f}, 6.f);
        c.Fill(d, dots[i]);
    }
}

void Cards(Canvas& c) {
    Path back;
    back.RoundRect(10.f, 8.f, 30.f, 42.f, 5.f);
    c.Fill(back.Transformed({-4.f, 6.f}, 1.f, 1.f, -0.2f), kInk.WithAlpha(0.7f));
    Path front;
    front.RoundRect(24.f, 14.f, 30.f, 42.f, 5.f);
    c.Fill(front, kInk);
    // (39, 35) is the middle of the front card: 24 + 30 / 2 and 14 + 42 / 2.
    c.Fill(SuitAt(Suit::Spade, {39.f, 35.f}, 16.f), kFelt.Darker(0.3f));
}

void Bulb(Canvas& c) {
    Path p;
    p.Circle({32.f, 26.f}, 17.f);
    // The neck starts at 36, above the circle's lowest point at 43, so the two merge. The white
    // base below begins at 50, leaving a 2 px gap.
    p.Rect(24.f, 36.f, 16.f, 12.f);
    c.Fill(p, kGold);
    Path base;
    base.RoundRect(24.f, 50.f, 16.f, 8.f, 3.f);
    c.Fill(base, kInk);
}

void UndoArrow(Canvas& c) {
    Path arc;
    for (int i = 0; i < 10; ++i) {
        const float a0 = kPi * (1.1f + 0.09f * static_cast<float>(i));
        const float a1 = kPi * (1.1f + 0.09f * static_cast<float>(i + 1));
        // Subtracting the sine makes angles grow anticlockwise, unlike in Gear. The stroke runs
        // from about (16.9, 41.6) at the left, under the centre, to (52, 36) at the right, and the
        // head sits at its left end.
        arc.Line({34.f + std::cos(a0) * 18.f, 36.f - std::sin(a0) * 18.f}, {34.f + std::cos(a1) * 18.f, 36.f - std::sin(a1) * 18.f}, 8.f);
    }
    arc.Polygon({{4.f, 30.f}, {22.f, 16.f}, {24.f, 42.f}});
    c.Fill(arc, kInk);
}

void Question(Canvas& c, FontBook& fonts) {
    Path p;
    p.Circle({32.f, 32.f}, 26.f);
    c.Fill(p, kInk);
    DrawText(c, fonts, "DejaVuSans-Bold", 40, "?", kFelt.Darker(0.2f), {32.f, 32.f}, 40.f, 44.f);
}

void Grid(Canvas& c) {
    Path p;
    // i % 2 is the column and the integer division i / 2 the row, so the tiles start at 10 and 34
    // with 4 px between them.
    for (int i = 0; i < 4; ++i) p.RoundRect(10.f + static_cast<float>(i % 2) * 24.f, 10.f + static_cast<float>(i / 2) * 24.f, 20.f, 20.f, 4.f);
    c.Fill(p, kInk);
}

Canvas Disc(int size, Color color, const char* mark, FontBook& fonts) {
    Canvas c(size, size);
    Path p;
    const float r = static_cast<float>(size) / 2.f;
    p.Circle({r, r}, r - 1.f);
    c.Fill(p, color);
    Path ring;
    ring.Ring({r, r}, r - 1.f, r - 4.f);
    c.Fill(ring, kInk);
    // The mark may be null for a plain disc. Its size starts at the full disc size, and DrawText
    // shrinks it to fit a square of half the diameter, 20 x 20 px on a 40 px badge.
    if (mark) DrawText(c, fonts, "DejaVuSans-Bold", size, mark, kInk, {r, r}, r, r);
    return c;
}

// 124 x 134 is the 108 x 118 button plus 8 px on each side, so the 8 px band leaves an opening of
// exactly the button's size.
Canvas Highlight() {
    Canvas c(124, 134);
    Path ring;
    ring.RoundRectRing(0.f, 0.f, 124.f, 134.f, 22.f, 8.f);
    c.Fill(ring, kGold);
    return c;
}

Canvas Spinner() {
    Canvas c(96, 96);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.f;
        Path dot;
        dot.Circle({48.f + std::cos(a) * 36.f, 48.f + std::sin(a) * 36.f}, 7.f);
        // Opacity climbs clockwise from 0.25 at the first dot to 1 at the last; dividing by 11,
        // not 12, is what lets the last one reach 1.
        c.Fill(dot, kInk.WithAlpha(0.25f + 0.75f * static_cast<float>(i) / 11.f));
    }
    return c;
}

}  // namespace

bool MakeUIPictures(ArtContext& context) {
    AtlasBuilder atlas("Art/UI/ui", 100.f, 2048);
    atlas.Add("title_bg", TitleBackground());
    atlas.Add("title_logo", TitleLogo());
    atlas.Add("bar_track", Plate(600, 28, 14.f, Color::Hex(0x0B2A1C, 0.85f), Color::Hex(0x14402A, 0.85f), kGold.WithAlpha(0.7f), 2.f));
    // Same size and radius as bar_track, so the two outlines coincide when laid over each other.
    atlas.Add("bar_fill", Plate(600, 28, 14.f, kGold.Lighter(0.3f), kGold.Darker(0.15f), kGold, 0.f));
    atlas.Add("corner", Plate(180, 90, 18.f, Color::Hex(0xFFFFFF, 0.14f), Color::Hex(0xFFFFFF, 0.04f), kGold.WithAlpha(0.35f), 2.f));
    atlas.Add("button", Plate(108, 118, 20.f, Color::Hex(0x2F8F62), Color::Hex(0x1C5E3E), kGold.WithAlpha(0.8f), 3.f));
    atlas.Add("button_off", Plate(108, 118, 20.f, Color::Hex(0x606863), Color::Hex(0x464C48), Color::Hex(0x8A908C), 3.f));
    atlas.Add("icon_option", Icon(Gear));
    atlas.Add("icon_theme", Icon(Palette));
    atlas.Add("icon_games", Icon(Cards));
    atlas.Add("icon_hint", Icon(Bulb));
    atlas.Add("icon_undo", Icon(UndoArrow));
    atlas.Add("icon_help", Icon([&](Canvas& c) { Question(c, context.fonts); }));
    Canvas other = Disc(96, Color::Hex(0x3C6FD0), nullptr, context.fonts);
    Canvas grid = Icon(Grid);
    // An offset of 16 centres the 64 px icon on the 96 px disc. This must come before the Add
    // below, which moves `other` away.
    other.Draw(grid, 16.f, 16.f);
    atlas.Add("icon_other", std::move(other));
    atlas.Add("highlight", Highlight());
    atlas.Add("notice", Disc(30, Color::Hex(0xE03A3A), nullptr, context.fonts));
    atlas.Add("badge", Disc(40, Color::Hex(0xE03A3A), nullptr, context.fonts));
    atlas.Add("badge_add", Disc(40, Color::Hex(0x2FA05A), "+", context.fonts));
    atlas.Add("panel", Plate(300, 190, 26.f, Color::Hex(0xFFFDF6), Color::Hex(0xF1EBDC), kGold, 4.f));
    atlas.Add("button_confirm", Plate(240, 84, 24.f, Color::Hex(0x36A070), Color::Hex(0x21704C), Color::Hex(0x1A5A3C), 2.f));
    atlas.Add("button_cancel", Plate(240, 84, 24.f, Color::Hex(0x9AA09C), Color::Hex(0x6E7470), Color::Hex(0x5A605C), 2.f));
    atlas.Add("close", Disc(72, Color::Hex(0xC0443C), "x", context.fonts));
    atlas.Add("toast", Plate(560, 72, 36.f, Color::Hex(0x202824, 0.92f), Color::Hex(0x101412, 0.92f), kGold.WithAlpha(0.6f), 2.f));
    atlas.Add("spinner", Spinner());
    return atlas.Write(context.output_root);
}

}  // namespace tools::art
