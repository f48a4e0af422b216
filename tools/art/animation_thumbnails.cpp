/*
 * Paints a square preview for each win animation in the card animation table and packs the
 * previews into atlases. Each preview shows mini cards frozen along the path of its pattern, on a
 * coloured panel, with extra streams made by turning the first one about the centre. Rows are
 * grouped by atlas path, and writing starts only once every row has been drawn, so an incomplete
 * row stops the run before any atlas is written.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/definition_rows.h"
#include "tools/art/shapes.h"

namespace tools::art {
namespace {

// The path constants in Trajectory are plain pixel numbers chosen for 160, such as x running from
// 20 to 140, so a new size means changing them too.
constexpr int kSize = 160;
constexpr float kPi = std::numbers::pi_v<float>;

// A small face-up card turned by `angle` around its centre.
void DrawMiniCard(Canvas& canvas, Vec2 centre, float angle, int index) {
    // The outlines are centred on the origin, so Transformed turns them about the card's own
    // centre. The shadow offset is added after the turn and so falls the same way at every angle.
    Path shadow;
    shadow.RoundRect(-12, -17, 24, 34, 4);
    canvas.Fill(shadow.Transformed({centre.x + 1.5f, centre.y + 2}, 1, 1, angle), Color::Hex(0x000000, 0.25f));
    Path card;
    card.RoundRect(-12, -17, 24, 34, 4);
    canvas.Fill(card.Transformed(centre, 1, 1, angle), Color::Hex(0xFFFFFF));
    const Suit suits[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    const Suit suit = suits[index % 4];
    const Color ink = (suit == Suit::Heart || suit == Suit::Diamond) ? Color::Hex(0xD0202E) : Color::Hex(0x1A1A1A);
    canvas.Fill(SuitPath(suit).Transformed(centre, 13, 13, angle), ink);
}

// Points of the path a card follows in win animation `pattern`, t from 0 to 1.
Vec2 Trajectory(int pattern, float t) {
    // Patterns repeat after seven. y grows downwards, so the arc rises by subtracting: at t = 0.5
    // it gives (80, 30), and at t = 0 it gives (20, 140).
    const float c = kSize * 0.5f;
    switch (pattern % 7) {
        case 0: return {20 + 120 * t, 140 - 110 * std::sin(t * kPi)};                         // arc
        case 1: return {20 + 120 * t, 40 + 90 * std::abs(std::cos(t * 2.5f * kPi)) * (1 - 0.5f * t)};  // bounce
        case 2: {                                                                               // spiral
            const float r = 10 + 55 * t, a = t * 3.f * kPi;
            return {c + r * std::cos(a), c + r * std::sin(a)};
        }
        case 3: {                                                                               // fan
            const float a = -kPi * 0.9f + kPi * 0.8f * t;
            return {c + 55 * std::cos(a), 120 + 55 * std::sin(a)};
        }
        // fmod restarts x three times while y keeps falling: t = 0.357 gives 1.07, wrapped to
        // 0.07, so x jumps back to about 37.
        case 4: return {30 + 100 * std::fmod(t * 3.f, 1.f), 30 + 100 * t};                        // rain
        case 5: {                                                                               // ring
            const float a = 2 * kPi * t;
            return {c + 52 * std::cos(a), c + 52 * std::sin(a)};
        }
        default: return {25 + 110 * t, c + 40 * std::sin(t * 4 * kPi)};                          // zigzag
    }
}

// `id` must be at least 1, because id - 1 indexes the felt colours. Colours repeat every four ids
// and paths every seven, so a pairing comes back after 28.
Canvas DrawThumbnail(int id, int bundles) {
    Canvas thumb(kSize, kSize);
    const Color felt[4] = {Color::Hex(0x1E5B2E), Color::Hex(0x0F3D5C), Color::Hex(0x5C1E1E), Color::Hex(0x3B2A5C)};
    Path panel;
    panel.RoundRect(0, 0, kSize, kSize, 18);
    const Color base = felt[(id - 1) % 4];
    thumb.FillVerticalGradient(panel, 0, base.Lighter(0.15f), kSize, base.Darker(0.2f));
    const int pattern = id - 1;
    const int streams = std::clamp(bundles, 1, 4);
    const int cards = 7;
    for (int s = 0; s < streams; ++s) {
        for (int i = 0; i < cards; ++i) {
            // Cards sit at the middle of seven equal steps, from about 0.07 to 0.93, so none lands
            // on an end of the path and the closed ring has no doubled card.
            const float t = (static_cast<float>(i) + 0.5f) / cards;
            Vec2 p = Trajectory(pattern, t);
            // Further streams are the first one turned about the centre.
            const float turn = 2 * kPi * static_cast<float>(s) / static_cast<float>(streams);
            // Offsets from the centre are rotated by the stream's share of a full turn. With two
            // streams the second gets half a turn, so (dx, dy) becomes (-dx, -dy).
            const float dx = p.x - kSize * 0.5f, dy = p.y - kSize * 0.5f;
            if (s > 0) p = {kSize * 0.5f + dx * std::cos(turn) - dy * std::sin(turn), kSize * 0.5f + dx * std::sin(turn) + dy * std::cos(turn)};
            // Cards lean progressively along the path, from about -0.39 to 0.39 radians, on top of
            // the stream's turn. Adding s shifts the suit order by one per stream.
            DrawMiniCard(thumb, p, turn + (t - 0.5f) * 0.9f, i + s);
        }
    }
    Path rim;
    rim.RoundRectRing(0, 0, kSize, kSize, 18, 3);
    thumb.Fill(rim, Color::Hex(0xFFFFFF, 0.5f));
    // Masking comes last so that it also trims cards that reach past the panel's rounded corners.
    thumb.Mask(panel);
    return thumb;
}

}  // namespace

bool MakeAnimationThumbnails(ArtContext& context) {
    const auto rows = ReadDefinitionRows(context.tables_dir + "/card_animation_table.xml", "card_animation_data");
    if (!rows) return false;
    std::map<std::string, AtlasBuilder> atlases;
    for (const DefinitionRow& row : *rows) {
        const std::string atlas_path = Field(row, "atlas_path"), name = Field(row, "thumbnail_name");
        if (atlas_path.empty() || name.empty()) {
            std::fprintf(stderr, "spider-art: win animation %s lacks atlas_path or thumbnail_name\n",
                         Field(row, "card_animation_id").c_str());
            return false;
        }
        // try_emplace builds an atlas only for a path not met before; later rows with that path
        // add to the same one. The lower bound of 1 on the id meets DrawThumbnail's precondition.
        atlases.try_emplace(atlas_path, atlas_path, 100.f)
            .first->second.Add(name, DrawThumbnail(std::max(1, IntField(row, "card_animation_id", 1)),
                                                   IntField(row, "bundle_count", 1)));
    }
    // Atlases are written in path order, and a failure stops the loop while those already written
    // stay on disk.
    for (const auto& [path, atlas] : atlases) {
        if (!atlas.Write(context.output_root)) return false;
        std::printf("spider-art: %s: %zu sprites\n", path.c_str(), atlas.size());
    }
    return true;
}

}  // namespace tools::art
