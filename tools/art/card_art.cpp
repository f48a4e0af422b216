/*
 * Draws the front of a playing card as separate sprites: the face background, the rank index, the
 * suit index and the main picture. FrontStyleFor picks a FrontStyle from a fixed table, and its
 * colours, fonts, pip manner, court manner and large-print flag steer the drawing functions. Pips
 * go through DrawPip, except on the ace of spades, which DrawOrnateSpade builds itself. Shapes are
 * gathered in a Path and filled one after another, later fills covering earlier ones, so moving a
 * Fill call changes the picture. ParseSuit and ParseRank turn table text into the suit and rank
 * that the drawing functions take.
 */
#include "tools/art/card_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tools::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color C(unsigned rgb) { return Color::Hex(rgb); }

const Color kSkin = C(0xF3D2A2);
const Color kDark = C(0x2A1E14);

Color SuitColor(const FrontStyle& style, Suit suit) { return IsRed(suit) ? style.red : style.black; }

// --- court pieces -------------------------------------------------------------------------------

// Headgear in a box `size` wide centred on `c`: a spiked crown (K), an arched tiara (Q), a cap (J).
void DrawHeadgear(Canvas& canvas, int rank, Vec2 c, float size, Color fill, Color jewel) {
    // Maps box fractions to canvas pixels, with (0, 0) at the centre and y growing downwards. With
    // c = (86, 22) and size 36, P(0, -0.42) lands at (86, 6.88).
    auto P = [&](float x, float y) { return Vec2{c.x + x * size, c.y + y * size}; };
    Path shape;
    if (rank == 13) {
        shape.Polygon({P(-0.5f, 0.42f), P(-0.5f, -0.3f), P(-0.25f, 0.0f), P(0.f, -0.42f), P(0.25f, 0.f),
                       P(0.5f, -0.3f), P(0.5f, 0.42f)});
        canvas.Fill(shape, fill);
        Path jewels;
        // Each jewel is centred 0.02 of the box above its spike, so it caps the point. Keep these
        // in step with the polygon if the spikes move.
        for (const Vec2 tip : {P(-0.5f, -0.32f), P(0.f, -0.44f), P(0.5f, -0.32f)}) jewels.Circle(tip, size * 0.09f);
        jewels.Circle(P(0.f, 0.2f), size * 0.1f);
        canvas.Fill(jewels, jewel);
    } else if (rank == 12) {
        shape.Polygon({P(-0.46f, 0.42f), P(-0.46f, 0.12f), P(-0.22f, -0.02f), P(0.f, -0.2f), P(0.22f, -0.02f),
                       P(0.46f, 0.12f), P(0.46f, 0.42f)});
        // The balls join the tiara's own path, so one fill gives both the same colour; the jewels
        // need a second path because their colour differs.
        for (const Vec2 ball : {P(-0.46f, 0.06f), P(-0.23f, -0.1f), P(0.f, -0.3f), P(0.23f, -0.1f), P(0.46f, 0.06f)})
            shape.Circle(ball, size * 0.085f);
        canvas.Fill(shape, fill);
        Path jewels;
        jewels.Circle(P(0.f, 0.18f), size * 0.09f).Circle(P(-0.26f, 0.26f), size * 0.05f).Circle(P(0.26f, 0.26f), size * 0.05f);
        canvas.Fill(jewels, jewel);
    } else {
        std::vector<Vec2> dome;
        for (int i = 0; i <= 24; ++i) {
            // From pi to 2 pi the sine is negative, which with y downwards gives the upper half of
            // an ellipse. The dome's ends sit at y 0.3 and its top at 0.3 - 0.62 = -0.32.
            const float t = kPi + kPi * static_cast<float>(i) / 24.f;
            dome.push_back(P(0.48f * std::cos(t), 0.3f + 0.62f * std::sin(t)));
        }
        shape.Polygon(std::move(dome));
        // The brim spans y 0.24 to 0.42, so it hides the dome's flat edge at 0.3, and it sticks
        // out 0.1 of the box on either side.
        shape.Rect(c.x - 0.58f * size, c.y + 0.24f * size, 1.16f * size, 0.18f * size);
        canvas.Fill(shape, fill);
        Path feather;
        // Built around the origin in box fractions, so that the transform below can scale it to
        // the box, tilt it about its own middle and then move it into place.
        feather.Ellipse({0.f, 0.f}, 0.09f, 0.36f, 32);
        canvas.Fill(feather.Transformed(P(0.34f, -0.28f), size, size, 0.45f), jewel);
    }
}

// A double-headed portrait: the top half drawn, then repeated turned over.
Canvas DrawCourtFigure(const FrontStyle& style, FontBook& fonts, Suit suit, int rank) {
    const int w = CardLayout::kMainW, h = CardLayout::kMainH;
    const Color ink = SuitColor(style, suit);
    const Color robe_trim = style.accent;
    const Color hair = rank == 12 ? C(0xB07A35) : C(0x5A3A22);
    Canvas main(w, h);
    Path panel;
    panel.RoundRect(4, 4, static_cast<float>(w - 8), static_cast<float>(h - 8), 10);
    main.Fill(panel, style.accent.Mix(style.face_top, 0.78f));

    // Whatever must appear at both ends goes on `half`. The panel, divider and frame are drawn
    // once and stay on `main`.
    Canvas half(w, h);
    // Robe, collar and trim.
    Path robe;
    // The robe ends at y 95, one pixel past the middle (94) of the 188-pixel picture, so the two
    // halves overlap instead of leaving a gap.
    robe.Polygon({{12, 95}, {22, 76}, {60, 63}, {112, 63}, {150, 76}, {160, 95}});
    half.Fill(robe, ink);
    Path collar;
    collar.Polygon({{66, 63}, {106, 63}, {86, 90}});
    half.Fill(collar, style.face_top.Mix(C(0xFFFFFF), 0.6f));
    Path trim;
    trim.Line({64, 64}, {86, 91}, 4).Line({108, 64}, {86, 91}, 4).Line({36, 74}, {60, 64}, 3).Line({136, 74}, {112, 64}, 3);
    trim.Rect(83, 88, 6, 7);
    half.Fill(trim, robe_trim);
    Path buttons;
    for (const float x : {40.f, 62.f, 110.f, 132.f}) buttons.Circle({x, 88}, 2.6f);
    half.Fill(buttons, robe_trim);
    // Head.
    if (rank == 12) {
        // Filled before the head: the ellipse is 21 by 22 against a head radius of 15.5, so only
        // the rim around the face stays visible.
        Path long_hair;
        long_hair.Ellipse({86, 47}, 21, 22);
        half.Fill(long_hair, hair);
    }
    Path neck;
    // The neck starts at y 54, inside the head circle, which reaches 58.5. The head is filled
    // afterwards and hides the join.
    neck.Rect(80, 54, 12, 11);
    half.Fill(neck, kSkin.Darker(0.08f));
    Path head;
    head.Circle({86, 43}, 15.5f);
    half.Fill(head, kSkin);
    Path eyes;
    eyes.Circle({80.5f, 43}, 1.9f).Circle({91.5f, 43}, 1.9f);
    half.Fill(eyes, kDark);
    if (rank == 13) {
        std::vector<Vec2> beard;
        for (int i = 0; i <= 16; ++i) {
            // From 0 to pi the sine is positive, so this is the lower half of an ellipse. It hangs
            // from y 47 to 59, just covering the chin at 58.5.
            const float t = kPi * static_cast<float>(i) / 16.f;
            beard.push_back({86 + 14.5f * std::cos(t), 47 + 12.f * std::sin(t)});
        }
        Path b;
        b.Polygon(std::move(beard));
        half.Fill(b, hair);
    } else {
        Path mouth;
        mouth.Line({83, 51}, {89, 51}, 1.6f);
        half.Fill(mouth, C(0xB03030));
        if (rank == 11) {
            std::vector<Vec2> fringe;
            for (int i = 0; i <= 16; ++i) {
                // Upper half of an ellipse, from a flat edge at y 38 up to y 29. The cap's brim,
                // drawn later, starts at 27 + 0.24 * 40 = 36.6 and covers that edge.
                const float t = kPi + kPi * static_cast<float>(i) / 16.f;
                fringe.push_back({86 + 16.f * std::cos(t), 38 + 9.f * std::sin(t)});
            }
            Path f;
            f.Polygon(std::move(fringe));
            half.Fill(f, hair);
        }
    }
    // Must follow the hair, which it partly covers. The jack's cap is larger and sits lower than
    // the crown and tiara, whose bands end at 22 + 0.42 * 36 = 37.1.
    DrawHeadgear(half, rank, {86, rank == 11 ? 27.f : 22.f}, rank == 11 ? 40.f : 36.f, style.accent, ink);
    // What each one holds: a sword, a flower, a staff.
    if (rank == 13) {
        Path blade;
        blade.Polygon({{125, 80}, {125, 16}, {128, 9}, {131, 16}, {131, 80}});
        half.Fill(blade, C(0xA9B2BC));
        Path guard;
        guard.Line({118, 80}, {138, 80}, 4.5f).Line({128, 80}, {128, 93}, 4.5f);
        half.Fill(guard, style.accent.Darker(0.25f));
    } else if (rank == 12) {
        Path stem;
        stem.Line({44, 94}, {44, 40}, 2.5f);
        half.Fill(stem, C(0x3C8D40));
        Path petals;
        for (int i = 0; i < 5; ++i) {
            // Starting at -pi/2 puts the first petal straight above the flower's middle, at (44,
            // 26.5); the others follow in steps of 72 degrees.
            const float t = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5.f;
            petals.Circle({44 + 6.5f * std::cos(t), 33 + 6.5f * std::sin(t)}, 5.2f);
        }
        half.Fill(petals, ink);
        Path heart;
        heart.Circle({44, 33}, 3.5f);
        half.Fill(heart, style.accent);
    } else {
        Path staff;
        staff.Line({131, 94}, {131, 18}, 3.5f);
        half.Fill(staff, C(0x8B5A2B));
        Path head_piece;
        head_piece.Polygon({{131, 4}, {139, 16}, {131, 28}, {123, 16}});
        half.Fill(head_piece, C(0xA9B2BC));
    }
    // Corner index inside the panel.
    DrawText(half, fonts, style.court_font, 24, RankText(rank), ink, {20, 22}, 20, 22);
    // The index is drawn on `half` too, so turning the half also supplies the upside-down index in
    // the opposite corner.
    DrawPip(half, style, suit, {20, 44}, 14);

    main.Draw(half, 0, 0);
    // The half turn sends (x, y) to (172 - x, 188 - y), so the index pip at (20, 44) shows up
    // again at (152, 144). This copy is drawn second and wins where the halves overlap.
    main.Draw(half.Rotated180(), 0, 0);
    Path divider;
    // The line's midpoint is (86, 94), the centre of the picture, so it looks the same either way
    // up. It has to come after both halves to cover their seam.
    divider.Line({12, 100}, {160, 88}, 2.f);
    main.Fill(divider, style.accent.Darker(0.2f));
    Path frame;
    // Uses the panel's own rectangle and radius, and comes last so that nothing from either half
    // lies over the edge.
    frame.RoundRectRing(4, 4, static_cast<float>(w - 8), static_cast<float>(h - 8), 10, 2.5f);
    main.Fill(frame, ink);
    return main;
}

// A round medal holding the letter under its headgear, with corner pips; fits any box.
Canvas DrawCourtMedallion(const FrontStyle& style, FontBook& fonts, Suit suit, int rank, int w, int h) {
    Canvas main(w, h);
    const Color ink = SuitColor(style, suit);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Sizes follow the shorter side, which is how one routine serves both picture sizes: r is 68.8
    // for 172 x 188 and 44 for 110 x 120.
    const float r = std::min(fw, fh) * 0.4f;
    const Vec2 c{fw * 0.5f, fh * 0.5f};
    Path disc;
    disc.Circle(c, r);
    main.Fill(disc, style.accent.Mix(style.face_top, 0.55f));
    Path ring;
    ring.Ring(c, r, r * 0.9f);
    main.Fill(ring, ink);
    // The headgear's band ends at -0.5r + 0.42 * 0.78r, about -0.17r from the centre. The letter's
    // box starts at 0.28r - 0.4r = -0.12r, so the two stay apart; change these factors together.
    DrawHeadgear(main, rank, {c.x, c.y - r * 0.5f}, r * 0.78f, style.accent.Darker(0.15f), ink);
    DrawText(main, fonts, style.court_font, static_cast<int>(r * 1.1f), RankText(rank), ink, {c.x, c.y + r * 0.28f},
             r * 1.2f, r * 0.8f);
    const float pip = std::min(fw, fh) * 0.13f;
    // A centre 0.75 of a pip from the edges leaves a quarter pip of margin. The second pip mirrors
    // this in the opposite corner, upside down.
    DrawPip(main, style, suit, {pip * 0.75f, pip * 0.75f}, pip);
    DrawPip(main, style, suit, {fw - pip * 0.75f, fh - pip * 0.75f}, pip, true);
    return main;
}

// The ace of spades: a large pip with a double inlay, a ring of beads and leaves.
void DrawOrnateSpade(Canvas& canvas, const FrontStyle& style, Vec2 c, float height) {
    // Takes the black colour directly rather than through SuitColor, as the callers use this
    // function for spades alone.
    const Color ink = style.black;
    Path ring;
    ring.Ring(c, height * 0.62f, height * 0.6f);
    canvas.Fill(ring, ink.WithAlpha(0.8f));
    Path beads;
    for (int i = 0; i < 24; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 24.f;
        // The beads reach furthest out, 0.68 + 0.022 = 0.702 of `height` from the centre, so the
        // canvas must be at least 1.404 times `height` across. At 108 that is about 152 of 172
        // pixels, at 70 about 98 of 110.
        beads.Circle({c.x + height * 0.68f * std::cos(t), c.y + height * 0.68f * std::sin(t)}, height * 0.022f);
    }
    canvas.Fill(beads, ink);
    Path leaves;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            Path leaf;
            leaf.Ellipse({0, 0}, height * 0.035f, height * 0.1f, 24);
            // Angles lie 0.55, 0.85 and 1.15 radians to either side of pi/2, which points down, so
            // three leaves fan out on each side below the centre.
            const float t = kPi / 2 + static_cast<float>(side) * (0.55f + 0.3f * static_cast<float>(i));
            leaves.Append(leaf.Transformed({c.x + height * 0.5f * std::cos(t), c.y + height * 0.5f * std::sin(t)}, 1, 1,
                                           t + kPi / 2));
        }
    }
    canvas.Fill(leaves, style.accent.Darker(0.1f));
    canvas.Fill(SuitAt(Suit::Spade, c, height), ink);
    // Three spades of shrinking size make the inlay: the face colour at 0.8 leaves a dark rim, and
    // the ink at 0.68 leaves a light line inside it. They only work in this order.
    canvas.Fill(SuitAt(Suit::Spade, {c.x, c.y - height * 0.02f}, height * 0.8f), style.face_top);
    canvas.Fill(SuitAt(Suit::Spade, {c.x, c.y - height * 0.03f}, height * 0.68f), ink);
    canvas.Fill(StarPath({c.x, c.y + height * 0.02f}, height * 0.09f, height * 0.04f, 5), style.accent);
}

// Pip centres of ranks 2-10 as (column, row) fractions of the main picture.
struct PipSpot {
    // Both are fractions from 0 to 1, scaled by the picture's width and height in DrawMainPicture.
    // A y above 0.5 also makes that function turn the pip over.
    float x, y;
};
std::vector<PipSpot> PipSpots(int rank) {
    constexpr float L = 0.24f, M = 0.5f, R = 0.76f;
    // Four evenly spaced rows, 0.26 apart and symmetric about 0.5. In a 188-pixel picture that is
    // about 49 pixels, enough for pips 38 high.
    constexpr float r4[4] = {0.11f, 0.37f, 0.63f, 0.89f};
    switch (rank) {
        case 2: return {{M, r4[0]}, {M, r4[3]}};
        case 3: return {{M, r4[0]}, {M, 0.5f}, {M, r4[3]}};
        case 4: return {{L, r4[0]}, {R, r4[0]}, {L, r4[3]}, {R, r4[3]}};
        case 5: return {{L, r4[0]}, {R, r4[0]}, {M, 0.5f}, {L, r4[3]}, {R, r4[3]}};
        case 6: return {{L, r4[0]}, {R, r4[0]}, {L, 0.5f}, {R, 0.5f}, {L, r4[3]}, {R, r4[3]}};
        // 0.305 is halfway between the rows at 0.11 and 0.5; the eight adds its mirror image,
        // 0.695.
        case 7: return {{L, r4[0]}, {R, r4[0]}, {M, 0.305f}, {L, 0.5f}, {R, 0.5f}, {L, r4[3]}, {R, r4[3]}};
        case 8:
            return {{L, r4[0]}, {R, r4[0]}, {M, 0.305f}, {L, 0.5f}, {R, 0.5f}, {M, 0.695f}, {L, r4[3]}, {R, r4[3]}};
        case 9:
            return {{L, r4[0]}, {R, r4[0]}, {L, r4[1]}, {R, r4[1]}, {M, 0.5f},
                    {L, r4[2]}, {R, r4[2]}, {L, r4[3]}, {R, r4[3]}};
        case 10:
            // The middle pips sit halfway between the outer two rows at each end: (0.11 + 0.37) /
            // 2 = 0.24, and 0.76 below.
            return {{L, r4[0]}, {R, r4[0]}, {M, 0.24f}, {L, r4[1]}, {R, r4[1]},
                    {L, r4[2]}, {R, r4[2]}, {M, 0.76f}, {L, r4[3]}, {R, r4[3]}};
        // Other ranks get no spots, so a picture for rank 0, say, comes out blank rather than
        // failing.
        default: return {};
    }
}

// Every designed front, by id.
const std::array<FrontStyle, 12>& Fronts() {
    // Entries are filled by position, so they must follow the order of the fields in FrontStyle; a
    // new field there has to be added at the same place in each row. The frame colour is read only
    // when inner_frame is true.
    static const std::array<FrontStyle, 12> fronts = {{
        // 1 Classic
        {C(0xFFFFFF), C(0xFFFFFF), C(0xB5B5B5), 2.f, false, C(0), C(0x1A1A1A), C(0xD0202E), "DejaVuSans-Bold",
         "DejaVuSerif-Bold", PipStyle::Solid, CourtStyle::Figure, C(0xE8B730), false},
        // 2 Royal
        {C(0xFFFDF4), C(0xFBF4E0), C(0x7A5C1E), 3.f, true, C(0xC9A44C), C(0x14213D), C(0xB3122E), "DejaVuSerif-Bold",
         "DejaVuSerif-Bold", PipStyle::Inlay, CourtStyle::Figure, C(0xD4A93A), false},
        // 3 Modern
        {C(0xF7F9FC), C(0xF7F9FC), C(0xCDD4DF), 2.f, false, C(0), C(0x263238), C(0xE53950), "DejaVuSans",
         "DejaVuSans-Bold", PipStyle::Solid, CourtStyle::Medallion, C(0x4FC3F7), false},
        // 4 Vintage
        {C(0xF4E9CE), C(0xE6D3A8), C(0x8B6B43), 3.f, true, C(0x8B6B43), C(0x3B2A1E), C(0x9E2A2B), "DejaVuSerif",
         "DejaVuSerif", PipStyle::Shaded, CourtStyle::Figure, C(0xC28E3A), false},
        // 5 Bold
        {C(0xFFFFFF), C(0xFFFFFF), C(0x111111), 5.f, false, C(0), C(0x000000), C(0xE0001B), "DejaVuSans-Bold",
         "DejaVuSans-Bold", PipStyle::Solid, CourtStyle::Medallion, C(0xFFC400), false},
        // 6 Pastel
        {C(0xFFF4F8), C(0xF1EEFF), C(0xE0C3D5), 3.f, false, C(0), C(0x4A4E7A), C(0xE0658A), "DejaVuSansCondensed-Bold",
         "DejaVuSansCondensed-Bold", PipStyle::Soft, CourtStyle::Medallion, C(0xA8D8C8), false},
        // 7 Neon
        {C(0x1A1633), C(0x0F0C22), C(0xFF3DCB), 3.f, false, C(0), C(0x3DF5FF), C(0xFF4FA0), "DejaVuSansMono-Bold",
         "DejaVuSansMono-Bold", PipStyle::Glow, CourtStyle::Medallion, C(0xFFE45C), false},
        // 8 Ink
        {C(0xFBFAF6), C(0xF4F2EA), C(0x2B2B2B), 2.f, true, C(0x2B2B2B), C(0x1E1E1E), C(0xB0282F),
         "DejaVuSerifCondensed-Bold", "DejaVuSerifCondensed", PipStyle::Outline, CourtStyle::Figure, C(0x9A9A9A), false},
        // 9 Jumbo
        {C(0xFFFFFF), C(0xFFFFFF), C(0xA0A0A0), 2.f, false, C(0), C(0x111111), C(0xD81E2C), "DejaVuSans-Bold",
         "DejaVuSans-Bold", PipStyle::Solid, CourtStyle::Medallion, C(0xF2B632), true},
        // 10 Compact
        {C(0xF4F7FB), C(0xE9EEF6), C(0x9FB0C8), 2.f, false, C(0), C(0x1F2A44), C(0xC8283A), "DejaVuSansCondensed-Bold",
         "DejaVuSansCondensed-Bold", PipStyle::Shaded, CourtStyle::Medallion, C(0x7FA7D9), true},
        // 11 Golden
        {C(0xFFF7E0), C(0xF5E0A6), C(0xB8860B), 4.f, true, C(0xE0BC50), C(0x2A1E05), C(0xB22222), "DejaVuSerif-Bold",
         "DejaVuSerif-Bold", PipStyle::Inlay, CourtStyle::Figure, C(0xE0B23A), false},
        // 12 Midnight
        {C(0x222B4D), C(0x151B35), C(0x5C6B9E), 3.f, false, C(0), C(0xE8ECF7), C(0xFF6B7A), "DejaVuSans-Bold",
         "DejaVuSerif-Bold", PipStyle::Solid, CourtStyle::Figure, C(0xE7C15A), false},
    }};
    return fronts;
}

}  // namespace

FrontStyle FrontStyleFor(int id) {
    const auto& fronts = Fronts();
    // Ids below 1 count as 1, and larger ones wrap round: 13 gives index 12 % 12 = 0, the first
    // front. Wrapping carries the large-print flag along, so 21 and 22 are large-print like 9 and
    // 10.
    const int index = ((std::max(id, 1) - 1) % static_cast<int>(fronts.size()));
    return fronts[static_cast<size_t>(index)];
}

bool IsRed(Suit suit) { return suit == Suit::Heart || suit == Suit::Diamond; }

// Matches whole words, case included. On false, `suit` keeps whatever it held, so callers must
// check the result before using it.
bool ParseSuit(const std::string& card_type, Suit& suit) {
    if (card_type == "Spade") suit = Suit::Spade;
    else if (card_type == "Clover") suit = Suit::Club;
    else if (card_type == "Heart") suit = Suit::Heart;
    else if (card_type == "Diamond") suit = Suit::Diamond;
    else return false;
    return true;
}

int ParseRank(const std::string& card_number) {
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (card_number.rfind("Num_", 0) != 0) return 0;
    int rank = 0;
    for (size_t i = 4; i < card_number.size(); ++i) {
        if (card_number[i] < '0' || card_number[i] > '9') return 0;
        rank = rank * 10 + (card_number[i] - '0');
        // Stopping as soon as the value passes 13 also keeps long digit strings from overflowing
        // the int. "Num_14" gives 0 here, while a bare "Num_" skips the loop and gives 0 as well.
        if (rank > 13) return 0;
    }
    return rank;
}

std::string RankText(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        // Gives the digits for 2 to 10; a rank outside 1 to 13 is printed as a number too, not
        // rejected.
        default: return std::to_string(rank);
    }
}

void DrawPip(Canvas& canvas, const FrontStyle& style, Suit suit, Vec2 centre, float height, bool inverted) {
    const Color ink = SuitColor(style, suit);
    // The full-size shape. Styles with more layers rebuild it at other heights about the same
    // centre, so the layers stay concentric.
    const Path pip = SuitAt(suit, centre, height, inverted);
    switch (style.pips) {
        case PipStyle::Solid:
            canvas.Fill(pip, ink);
            break;
        case PipStyle::Inlay:
            canvas.Fill(pip, ink);
            canvas.Fill(SuitAt(suit, centre, height * 0.58f, inverted), ink.Mix(style.accent, 0.65f));
            break;
        case PipStyle::Soft:
            canvas.Fill(pip, ink);
            canvas.Fill(SuitAt(suit, centre, height * 0.6f, inverted), ink.Lighter(0.35f));
            break;
        case PipStyle::Outline:
            canvas.Fill(pip, ink);
            // The hollow is painted in the face's top colour, not cut out, so it shows as that
            // colour on whatever lies beneath.
            canvas.Fill(SuitAt(suit, centre, height * 0.7f, inverted), style.face_top);
            canvas.Fill(SuitAt(suit, centre, height * 0.42f, inverted), ink);
            break;
        case PipStyle::Glow:
            // Three faint, growing copies overlap, so the tint is strongest next to the pip and
            // fades outwards. They reach 1.32 times `height`, which callers have to leave room
            // for.
            for (const float grow : {1.32f, 1.2f, 1.1f}) canvas.Fill(SuitAt(suit, centre, height * grow, inverted), ink.WithAlpha(0.16f));
            canvas.Fill(pip, ink);
            canvas.Fill(SuitAt(suit, centre, height * 0.5f, inverted), ink.Lighter(0.6f));
            break;
        case PipStyle::Shaded:
            // The gradient runs down the canvas whether or not the pip is inverted, so upside-down
            // pips are also light at the top.
            canvas.FillVerticalGradient(pip, centre.y - height * 0.5f, ink.Lighter(0.3f), centre.y + height * 0.5f,
                                        ink.Darker(0.15f));
            break;
    }
}

Canvas DrawFaceBackground(const FrontStyle& style) {
    const float w = CardLayout::kWidth, h = CardLayout::kHeight;
    Canvas bg(CardLayout::kWidth, CardLayout::kHeight);
    Path face;
    face.RoundRect(0, 0, w, h, CardLayout::kCorner);
    bg.FillVerticalGradient(face, 0, style.face_top, h, style.face_bottom);
    if (style.pips == PipStyle::Glow) {
        for (int i = 3; i >= 1; --i) {
            Path glow;
            // Rings 9, 6 and 3 pixels wider than the border overlap towards the card's edge, where
            // the glow builds up. The solid border is filled afterwards, over their outer part.
            glow.RoundRectRing(0, 0, w, h, CardLayout::kCorner, style.border_width + 3.f * static_cast<float>(i));
            bg.Fill(glow, style.border.WithAlpha(0.12f));
        }
    }
    Path border;
    border.RoundRectRing(0, 0, w, h, CardLayout::kCorner, style.border_width);
    bg.Fill(border, style.border);
    if (style.inner_frame) {
        Path frame;
        // The frame stands 5 pixels off the picture at the top and sides. The height adds only 5,
        // so its lower edge is at 77 + 193 = 270, level with the picture's end and 10 pixels above
        // the card's edge.
        frame.RoundRectRing(CardLayout::kMainX - 5.f, CardLayout::kMainY - 5.f, CardLayout::kMainW + 10.f,
                            CardLayout::kMainH + 5.f, 8, 1.5f);
        bg.Fill(frame, style.frame);
    }
    return bg;
}

// The card rows the index fills: from under the theme's border down to the index's last row.
std::pair<float, float> IndexRows(const FrontStyle& style) {
    // A border 5 wide gives 5 + 2 = 7, while one 2 wide gives 4, the same as kIndexTop. Rank and
    // suit both take their rows from here, which keeps them level.
    const float top = std::max(static_cast<float>(CardLayout::kIndexTop), std::ceil(style.border_width) + 2.f);
    return {top, static_cast<float>(CardLayout::kIndexBottom)};
}

Canvas DrawRankSymbol(const FrontStyle& style, FontBook& fonts, int rank, bool red) {
    Canvas symbol(CardLayout::kRankW, CardLayout::kRankH);
    // The glyphs keep to the index rows; every rank of a theme uses the size at which "10" fits, so
    // the corners line up.
    const float glow = style.pips == PipStyle::Glow ? 1.f : 0.f;
    const float box_w = CardLayout::kRankW - 4.f - 2.f * glow;
    const auto [top, bottom] = IndexRows(style);
    const float box_h = bottom - top - 2.f * glow;
    // Card rows become sprite rows by subtracting kRankY: rows 4 to 22 have their middle at 13,
    // which is 9 in the sprite.
    const Vec2 centre{CardLayout::kRankW * 0.5f, (top + bottom) * 0.5f - static_cast<float>(CardLayout::kRankY)};
    Canvas scratch(CardLayout::kRankW, CardLayout::kRankH);
    // Drawn only to learn the size at which "10" fits; the scratch canvas is then dropped. A size
    // of 0 leaves the symbol empty.
    const int size = DrawText(scratch, fonts, style.rank_font, 80, "10", C(0), centre, box_w, box_h);
    if (size == 0) return symbol;
    const Color ink = red ? style.red : style.black;
    if (glow > 0.f) {
        // Four faint copies, one pixel off along each diagonal, form the halo. The fitting box
        // above was cut by two pixels each way to make room for it.
        for (const float dx : {-glow, glow})
            for (const float dy : {-glow, glow})
                DrawText(symbol, fonts, style.rank_font, size, RankText(rank), ink.WithAlpha(0.25f),
                         {centre.x + dx, centre.y + dy}, 200, 200);
    }
    // The 200 x 200 box is far larger than the sprite, so it does not shrink the text below the
    // size found for "10".
    DrawText(symbol, fonts, style.rank_font, size, RankText(rank), ink, centre, 200, 200);
    return symbol;
}

Canvas DrawSuitSymbol(const FrontStyle& style, Suit suit) {
    const int w = style.large_print ? CardLayout::kLargeSuitW : CardLayout::kSuitW;
    const int h = style.large_print ? CardLayout::kLargeSuitH : CardLayout::kSuitH;
    Canvas symbol(w, h);
    // The pip fills the index rows (a large-print sprite is drawn scaled up to the same rows).
    const float scale = style.large_print ? CardLayout::kLargeSuitScale : 1.f;
    const auto [top, bottom] = IndexRows(style);
    // The widest halo is 1.32 times the pip, so at 0.8 it spans about 1.06 of the index rows
    // instead of overflowing them by a third.
    const float grow = style.pips == PipStyle::Glow ? 0.8f : 1.f;
    // Centred on the index rows, in the sprite's own (possibly scaled) pixels.
    const float sprite_top = CardLayout::kSuitY + CardLayout::kSuitH * 0.5f - h * scale * 0.5f;
    // For a large-print sprite the top is 13 - 12 * 1.5 / 2 = 4, so the middle row 13 becomes (13
    // - 4) / 1.5 = 6, half of its 12 pixels. The pip's height is divided by the same scale.
    const float centre_y = ((top + bottom) * 0.5f - sprite_top) / scale;
    DrawPip(symbol, style, suit, {w * 0.5f, centre_y}, (bottom - top) / scale * grow);
    return symbol;
}

Canvas DrawMainPicture(const FrontStyle& style, FontBook& fonts, Suit suit, int rank) {
    if (style.large_print) {
        const int w = CardLayout::kLargeMainW, h = CardLayout::kLargeMainH;
        // Large-print courts are medallions whatever style.court says, because DrawCourtFigure
        // works in fixed coordinates for the 172 x 188 picture.
        if (rank >= 11) return DrawCourtMedallion(style, fonts, suit, rank, w, h);
        Canvas main(w, h);
        const Vec2 c{w * 0.5f, h * 0.5f};
        if (rank == 1 && suit == Suit::Spade) DrawOrnateSpade(main, style, c, 70);
        else DrawPip(main, style, suit, c, rank == 1 ? 92.f : 84.f);
        return main;
    }
    const int w = CardLayout::kMainW, h = CardLayout::kMainH;
    if (rank >= 11) {
        return style.court == CourtStyle::Figure ? DrawCourtFigure(style, fonts, suit, rank)
                                                 : DrawCourtMedallion(style, fonts, suit, rank, w, h);
    }
    Canvas main(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (rank == 1) {
        if (suit == Suit::Spade) DrawOrnateSpade(main, style, {fw * 0.5f, fh * 0.5f}, 108);
        else DrawPip(main, style, suit, {fw * 0.5f, fh * 0.5f}, 96);
        return main;
    }
    for (const PipSpot& spot : PipSpots(rank)) {
        // Only pips below the middle are turned over; those at exactly 0.5 stay upright, as on the
        // middle row of a six.
        DrawPip(main, style, suit, {spot.x * fw, spot.y * fh}, 38.f, spot.y > 0.5f);
    }
    return main;
}

}  // namespace tools::art
