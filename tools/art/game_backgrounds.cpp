/*
 * Draws every background skin in the table: the background itself, a top bar and a small
 * thumbnail. The row's type picks the route: "Tiling" gives an opaque repeating tile, "WOSBG" a
 * clear tile of light marks, and other types a full picture. Rows of one type get successive
 * variants, so the order of rows decides which pattern a skin shows. Backgrounds and bars are
 * saved while the rows are read, but thumbnails gather in atlases keyed by path and are written
 * after the last row.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/definition_rows.h"
#include "tools/art/shapes.h"

namespace tools::art {
namespace {

constexpr int kPictureW = 360, kPictureH = 640;  // scaled up by the game
// The pattern pitches of 16, 32 and 64 all divide 128, which lets a pattern carry on evenly from
// one tile to the next. A new size has to keep that.
constexpr int kTile = 128;
constexpr int kTopbarW = 360, kTopbarH = 80;
// Exactly a quarter of the picture size each way, so a picture drawn at 0.25 fills its thumbnail.
constexpr int kThumbW = 90, kThumbH = 160;
constexpr float kPi = std::numbers::pi_v<float>;

// Small deterministic generator so the art is the same on every run.
class Lcg {
public:
    // The multiplication sets neighbouring seeds far apart. It relies on unsigned arithmetic
    // wrapping at 32 bits, as Next does.
    explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, since the low bits of such a generator repeat after short
        // cycles. 24 bits fit a float exactly, so the result runs from 0 up to, but not including,
        // 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state_;
};

// "#RRGGBB" or "#RRGGBBAA"; `fallback` otherwise.
Color ParseColor(const std::string& text, Color fallback) {
    // The length test comes first, so an empty text returns before its first character is read.
    // With nine characters the last two are accepted but neither checked nor used, and the colour
    // comes from the first six digits.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) return fallback;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return Color::Hex(value);
}

Path FullRect(const Canvas& canvas) {
    Path path;
    return path.Rect(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()));
}

Canvas DrawPicture(Color base, int variant, uint32_t seed) {
    Canvas picture(kPictureW, kPictureH);
    const float w = kPictureW, h = kPictureH;
    const Color top = base.Lighter(0.12f), bottom = base.Darker(0.35f);
    // Variants 2, 3 and 4 draw from this generator. Each call moves its state on, so adding or
    // removing one changes every later shape of that picture.
    Lcg random(seed);
    // Variants wrap: the sixth row of a type has variant 5 and uses case 0 again.
    switch (variant % 5) {
        case 0:  // a soft glow under the cards
            picture.Fill(FullRect(picture), [&](float x, float y) {
                // Dividing by width and height stretches the glow to the picture's shape. At its
                // centre d is 0; level with it at the side edge d is 0.5 * 1.9 = 0.95, and at the
                // middle of the bottom edge 0.58 * 1.9 = 1.1, which the min caps at the plain
                // bottom colour.
                const float d = std::hypot((x - w * 0.5f) / w, (y - h * 0.42f) / h) * 1.9f;
                return base.Lighter(0.18f).Mix(bottom, std::min(1.f, d));
            });
            break;
        case 1: {  // light falling from the top
            picture.FillVerticalGradient(FullRect(picture), 0, top, h, bottom);
            for (int i = 0; i < 5; ++i) {
                // Beams end at x = 36, 108, 180, 252 and 324. They all leave the same 20 pixel gap
                // above the picture, so they overlap near the top, where the light adds up.
                const float x = w * (0.1f + 0.2f * static_cast<float>(i));
                Path beam;
                beam.Polygon({{w * 0.5f - 10, -10}, {w * 0.5f + 10, -10}, {x + 40, h}, {x - 40, h}});
                picture.Fill(beam, Color::Hex(0xFFFFFF, 0.035f));
            }
            break;
        }
        case 2:  // drifting rounds
            picture.FillVerticalGradient(FullRect(picture), 0, top, h, bottom);
            for (int i = 0; i < 22; ++i) {
                Path round;
                // Radii run from 12 to just under 58, and the alpha below from 0.03 to just under
                // 0.08.
                round.Circle({random.Next() * w, random.Next() * h}, 12 + random.Next() * 46);
                picture.Fill(round, Color::Hex(0xFFFFFF, 0.03f + random.Next() * 0.05f));
            }
            break;
        case 3: {  // facets
            constexpr int cols = 6, rows = 10;
            Vec2 grid[rows + 1][cols + 1];
            for (int r = 0; r <= rows; ++r)
                for (int c = 0; c <= cols; ++c) {
                    // Points on the border keep their place along both axes of their own edge
                    // test, so the facets reach the edges without gaps. Inner points move by up to
                    // 18 pixels; with cells of 60 x 64, neighbours stay at least 24 pixels apart
                    // and do not swap places.
                    const bool edge_x = c == 0 || c == cols, edge_y = r == 0 || r == rows;
                    grid[r][c] = {w * static_cast<float>(c) / cols + (edge_x ? 0.f : (random.Next() - 0.5f) * 36.f),
                                  h * static_cast<float>(r) / rows + (edge_y ? 0.f : (random.Next() - 0.5f) * 36.f)};
                }
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    // The mix towards the bottom colour grows from 0 in the first row to 0.72 in
                    // the last.
                    const Color shade = base.Mix(bottom, static_cast<float>(r) / rows * 0.8f);
                    Path a, b;
                    // Both triangles use the same diagonal points, so they meet exactly. One is
                    // lightened and the other darkened, which makes the cell look folded.
                    a.Polygon({grid[r][c], grid[r][c + 1], grid[r + 1][c + 1]});
                    b.Polygon({grid[r][c], grid[r + 1][c + 1], grid[r + 1][c]});
                    picture.Fill(a, shade.Lighter(random.Next() * 0.08f));
                    picture.Fill(b, shade.Darker(random.Next() * 0.1f));
                }
            break;
        }
        default: {  // rolling hills
            picture.FillVerticalGradient(FullRect(picture), 0, top.Lighter(0.1f), h, base);
            for (int layer = 0; layer < 3; ++layer) {
                std::vector<Vec2> hill;
                // Hills go from back to front: the base lines are 352, 441.6 and 531.2, and each
                // nearer layer is darker and covers the foot of the one behind.
                const float y0 = h * (0.55f + 0.14f * static_cast<float>(layer));
                const float phase = random.Next() * 6.f;
                for (int i = 0; i <= 36; ++i) {
                    const float x = w * static_cast<float>(i) / 36.f;
                    hill.push_back({x, y0 + 22.f * std::sin(x / w * 2.f * kPi * (1.f + 0.5f * static_cast<float>(layer)) + phase)});
                }
                // The two bottom corners close the wave into an area that fills everything below
                // it.
                hill.push_back({w, h});
                hill.push_back({0, h});
                Path path;
                path.Polygon(std::move(hill));
                picture.Fill(path, base.Darker(0.15f + 0.15f * static_cast<float>(layer)));
            }
            break;
        }
    }
    return picture;
}

// Shapes repeated over a 3 x 3 block of tiles so the edges meet seamlessly.
void FillWrapped(Canvas& tile, const Path& shape, Color color) {
    // A shape that crosses an edge needs its other part on the opposite side, and the shifted
    // copies supply it. A dot at (0, 0) also lands at (128, 0), (0, 128) and (128, 128), so each
    // corner of the tile gets a quarter.
    Path all;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            all.Append(shape.Transformed({static_cast<float>(dx * kTile), static_cast<float>(dy * kTile)}, 1, 1));
    tile.Fill(all, color);
}

// Repeating tile: opaque (`base` underneath) or only the pattern (`base` none) for colour backings.
Canvas DrawTile(const Color* base, Color ink, int variant) {
    Canvas tile(kTile, kTile);
    if (base) tile.Fill(FullRect(tile), *base);
    Path p;
    switch (variant % 5) {
        case 0:  // checks
            // Four cells each way is an even number, so the checks still alternate across a tile
            // edge.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    if ((r + c) % 2 == 0) p.Rect(static_cast<float>(c * 32), static_cast<float>(r * 32), 32, 32);
            break;
        case 1:  // diamonds
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    const float cx = static_cast<float>(c * 64 + 32), cy = static_cast<float>(r * 64 + 32);
                    p.Polygon({{cx, cy - 26}, {cx + 26, cy}, {cx, cy + 26}, {cx - 26, cy}});
                }
            break;
        case 2:  // dots
            // Odd rows shift by half the pitch. Eight rows are an even number, so the stagger
            // carries on into the tile below.
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    p.Circle({static_cast<float>(c * 16 + (r % 2) * 8), static_cast<float>(r * 16)}, 3.f);
            break;
        case 3:  // waves
            for (float y = 0; y < kTile; y += 16)
                for (int i = 0; i < 32; ++i) {
                    // The sine makes two full turns over 128 pixels, so a wave has the same height
                    // and slope at both side edges.
                    const float x0 = static_cast<float>(i * 4), x1 = x0 + 4;
                    p.Line({x0, y + 4 * std::sin(x0 / kTile * 4 * kPi)}, {x1, y + 4 * std::sin(x1 / kTile * 4 * kPi)}, 2.5f);
                }
            break;
        default:  // woven diagonals
            // Starting one tile to the left is needed because the lines slant: those that begin at
            // negative t fill the lower left half.
            for (float t = -kTile; t < kTile; t += 32) {
                p.Line({t, 0}, {t + kTile, kTile}, 6.f);
                p.Line({t + kTile, 0}, {t, kTile}, 3.f);
            }
            break;
    }
    FillWrapped(tile, p, ink);
    return tile;
}

// Light marks for drawing over a plain colour.
Canvas DrawOverlayTile(int variant) {
    Canvas tile(kTile, kTile);
    const Color ink = Color::Hex(0xFFFFFF, 0.12f);
    Path p;
    switch (variant % 5) {
        case 0:
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) p.Circle({static_cast<float>(c * 16 + 8), static_cast<float>(r * 16 + 8)}, 2.2f);
            break;
        case 1:
            for (float t = -kTile; t < kTile; t += 16) p.Line({t, 0}, {t + kTile, kTile}, 2.f);
            break;
        case 2: {
            const Suit suits[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    p.Append(SuitAt(suits[(r * 2 + c) % 4], {static_cast<float>(c * 32 + 16), static_cast<float>(r * 32 + 16)}, 14));
            break;
        }
        case 3:
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    p.Append(StarPath({static_cast<float>(c * 32 + (r % 2) * 16), static_cast<float>(r * 32 + 16)}, 7, 3, 5));
            break;
        default:
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) p.Ring({static_cast<float>(c * 64 + 32), static_cast<float>(r * 64 + 32)}, 24, 20);
            break;
    }
    FillWrapped(tile, p, ink);
    return tile;
}

Canvas DrawTopbar(Color base) {
    Canvas bar(kTopbarW, kTopbarH);
    bar.FillVerticalGradient(FullRect(bar), 0, base.Darker(0.1f), kTopbarH, base.Darker(0.35f));
    Path line;
    // A bright line two pixels high along the bottom edge, drawn after the gradient so that it
    // stays visible.
    line.Rect(0, kTopbarH - 2, kTopbarW, 2);
    bar.Fill(line, base.Lighter(0.35f).WithAlpha(0.6f));
    return bar;
}

void Tile(Canvas& out, const Canvas& tile, float scale) {
    // At scale 0.5 a tile covers 64 pixels, so a 90 x 160 thumbnail takes two columns and three
    // rows, the last of each running past the edge.
    const float step = static_cast<float>(tile.width()) * scale;
    for (float y = 0; y < static_cast<float>(out.height()); y += step)
        for (float x = 0; x < static_cast<float>(out.width()); x += step) out.Draw(tile, x, y, scale);
}

bool Save(const Canvas& canvas, const ArtContext& context, const std::string& resource_path) {
    const std::filesystem::path file = std::filesystem::path(context.output_root) / (resource_path + ".png");
    // Resource paths can contain folders, which must exist before the PNG is saved.
    std::filesystem::create_directories(file.parent_path());
    return canvas.SavePng(file.string());
}

}  // namespace

bool MakeGameBackgrounds(ArtContext& context) {
    const auto rows = ReadDefinitionRows(context.tables_dir + "/game_bg_skin_table.xml", "game_bg_skin_data");
    if (!rows) return false;
    std::map<std::string, AtlasBuilder> atlases;
    std::map<std::string, int> seen_of_type;
    for (const DefinitionRow& row : *rows) {
        const int id = IntField(row, "game_bg_skin_id");
        const std::string type = Field(row, "game_bg_skin_type");
        const std::string bg_path = Field(row, "bg_skin_path"), topbar_path = Field(row, "topbar_skin_path");
        const std::string atlas_path = Field(row, "atlas_path"), thumbnail = Field(row, "thumbnail_name");
        if (bg_path.empty() || topbar_path.empty()) {
            std::fprintf(stderr, "spider-art: background %d lacks bg_skin_path or topbar_skin_path\n", id);
            return false;
        }
        const Color base = ParseColor(Field(row, "top_bg_color"), Color::Hex(0x1E5B2E));
        // A type seen for the first time starts at 0, and the count then goes up for its next row.
        const int variant = seen_of_type[type]++;
        Canvas thumb(kThumbW, kThumbH);
        if (type == "Tiling") {
            const Color ink = base.Lighter(0.1f);
            const Canvas tile = DrawTile(&base, ink, variant);
            if (!Save(tile, context, bg_path)) return false;
            Tile(thumb, tile, 0.5f);
        } else if (type == "WOSBG") {
            const Canvas tile = DrawOverlayTile(variant);
            if (!Save(tile, context, bg_path)) return false;
            thumb.Fill(FullRect(thumb), base);
            Tile(thumb, tile, 0.5f);
        } else {
            // The id is the seed, so the random details belong to the skin, while the variant
            // still depends on its place among rows of its type.
            const Canvas picture = DrawPicture(base, variant, static_cast<uint32_t>(id));
            if (!Save(picture, context, bg_path)) return false;
            thumb.Draw(picture, 0, 0, 0.25f);
        }
        if (!Save(DrawTopbar(base), context, topbar_path)) return false;
        // A WOSBG row may name its backing colour instead of a thumbnail; the screen paints that.
        if (!atlas_path.empty() && !thumbnail.empty() && thumbnail[0] != '#') {
            // Builds an atlas when its path is new and otherwise returns the existing one, so rows
            // naming the same path share it. The path appears twice, as map key and as constructor
            // argument.
            atlases.try_emplace(atlas_path, atlas_path, 100.f).first->second.Add(thumbnail, thumb);
        }
    }
    // Writing waits until here because any later row could still add to an atlas.
    for (const auto& [path, atlas] : atlases) {
        if (!atlas.Write(context.output_root)) return false;
        std::printf("spider-art: %s: %zu sprites\n", path.c_str(), atlas.size());
    }
    std::printf("spider-art: %zu backgrounds\n", rows->size());
    return true;
}

}  // namespace tools::art
