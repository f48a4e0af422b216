/*
 * Draws the card backs listed in a definition table and writes an atlas for each row.
 * MakeCardBacks reads the rows, and for each one BackStyleFor chooses the design, DrawBack paints
 * it and an AtlasBuilder stores it beside a plain paper sprite. DrawBack lays a patterned panel
 * from DrawPattern over the paper from DrawBackBase, then adds a frame and sometimes an emblem.
 * Each back is also copied at half size to a contact sheet, saved at the end if a preview folder
 * is set. The first bad row or failed write stops the run, leaving atlases already written in
 * place.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/card_art.h"
#include "tools/art/definition_rows.h"

namespace tools::art {
namespace {

constexpr float kW = CardLayout::kWidth, kH = CardLayout::kHeight;
constexpr float kInset = 10.f;

struct BackStyle {
    unsigned base, detail;
    // Selects the case in DrawPattern; a number without a case there leaves the panel in the plain
    // base colour.
    int pattern;  // which repeat fills the panel
    bool emblem;
};

// Designed backs by id; later ids repeat them.
BackStyle BackStyleFor(int id) {
    static const BackStyle styles[] = {
        {0x1F4E9C, 0x3F73C8, 0, true},  {0xB3202A, 0xD9474F, 0, true},  {0x1E7A46, 0x3FA36A, 1, true},
        {0x5B2C86, 0x8152AE, 2, false}, {0x2C3E50, 0x46627F, 3, false}, {0x7A4B1E, 0xB07A3A, 4, true},
        {0x0E7C86, 0x36A8B1, 5, false}, {0x15224A, 0xE7C15A, 6, true},  {0xC0392B, 0xE46050, 7, false},
        {0x16A085, 0x3FC9A9, 8, false}, {0x34495E, 0x5D7896, 9, true},  {0x9C7A1C, 0xE0C25A, 10, true},
        {0x6A1B9A, 0x9A4BC6, 11, false},
    };
    constexpr int count = static_cast<int>(sizeof(styles) / sizeof(styles[0]));
    // The count is 13, so id 14 gives 13 % 13 = 0, the first design, and ids below 1 do too.
    // Appending a design therefore changes what ids above 13 look like.
    return styles[(std::max(id, 1) - 1) % count];
}

Path PaperShape() {
    Path path;
    return path.RoundRect(0, 0, kW, kH, CardLayout::kCorner);
}

// Serves twice: as the paper under each back and, unchanged, as the skin_bg sprite of each atlas.
Canvas DrawBackBase() {
    Canvas base(CardLayout::kWidth, CardLayout::kHeight);
    base.Fill(PaperShape(), Color::Hex(0xFAFAFA));
    Path edge;
    edge.RoundRectRing(0, 0, kW, kH, CardLayout::kCorner, 2.f);
    base.Fill(edge, Color::Hex(0xB0B0B0));
    return base;
}

void DrawPattern(Canvas& panel, const BackStyle& style) {
    const Color base = Color::Hex(style.base), detail = Color::Hex(style.detail);
    Path all;
    all.Rect(0, 0, kW, kH);
    panel.Fill(all, base);
    // Most cases only collect shapes here, and the single fill at the end paints them in the
    // detail colour. Cases 10 and 11 need other colours, so they fill for themselves and return.
    Path p;
    switch (style.pattern) {
        case 0:  // diagonal lattice
            // Each line moves 280 across over the 280-pixel height, a 45-degree slope. Starts must
            // reach back to at least -280 to cover the lower left corner, hence -300.
            for (float t = -300; t < 500; t += 18) {
                p.Line({t, 0}, {t + 280, kH}, 2.5f);
                p.Line({t + 280, 0}, {t, kH}, 2.5f);
            }
            break;
        case 1:  // nested frames
            // The limit of 100 is half the card's width and keeps the sizes positive: the last
            // frame, at i = 98, is 4 wide and 84 high.
            for (float i = 14; i < 100; i += 12) p.RoundRectRing(i, i, kW - 2 * i, kH - 2 * i, 8, 4);
            break;
        case 2:  // polka dots
            for (int row = 0; row < 20; ++row)
                for (int col = 0; col < 14; ++col)
                    p.Circle({static_cast<float>(col * 16 + (row % 2) * 8), static_cast<float>(row * 15)}, 4.f);
            break;
        case 3:  // checker
            for (int row = 0; row < 15; ++row)
                for (int col = 0; col < 11; ++col)
                    if ((row + col) % 2 == 0) p.Rect(static_cast<float>(col * 20) - 5, static_cast<float>(row * 20), 20, 20);
            break;
        case 4:  // woven bands
            for (float t = -300; t < 500; t += 34) {
                p.Line({t, 0}, {t + 280, kH}, 9.f);
                p.Line({t + 280, 0}, {t, kH}, 9.f);
            }
            break;
        case 5:  // waves
            for (float y = -10; y < kH + 10; y += 16) {
                for (float x = 0; x < kW; x += 4) {
                    // Each segment ends where the next begins, since both evaluate the same sine
                    // at x + 4, so the wave has no breaks.
                    const float y0 = y + 5.f * std::sin(x * 0.09f), y1 = y + 5.f * std::sin((x + 4) * 0.09f);
                    p.Line({x, y0}, {x + 4, y1}, 3.f);
                }
            }
            break;
        case 6:  // stars
            for (int row = 0; row < 12; ++row)
                for (int col = 0; col < 9; ++col)
                    p.Append(StarPath({static_cast<float>(col * 26 + (row % 2) * 13), static_cast<float>(row * 26)}, 6.f,
                                      2.6f, 5));
            break;
        case 7:  // wide bands
            for (float y = 0; y < kH; y += 28) p.Rect(0, y, kW, 14);
            break;
        case 8:  // tall bands
            for (float x = 0; x < kW; x += 24) p.Rect(x, 0, 12, kH);
            break;
        case 9:  // squares in squares
            for (int row = 0; row < 11; ++row)
                for (int col = 0; col < 8; ++col) {
                    const float x = static_cast<float>(col * 26), y = static_cast<float>(row * 26);
                    // In a 26-pixel cell the ring covers 3 to 23 and the square 10 to 16, so both
                    // are centred on 13.
                    p.RoundRectRing(x + 3, y + 3, 20, 20, 2, 3);
                    p.Rect(x + 10, y + 10, 6, 6);
                }
            break;
        case 10:  // fine hatching over a sheen
            // Paints over the plain base fill, fading from the detail colour at the top to the
            // base colour at the bottom.
            panel.FillVerticalGradient(all, 0, detail, kH, base);
            for (float t = -300; t < 500; t += 8) p.Line({t, 0}, {t + 280, kH}, 1.2f);
            panel.Fill(p, base.Darker(0.2f).WithAlpha(0.35f));
            return;
        case 11:  // argyle
            for (int row = -1; row < 8; ++row)
                for (int col = -1; col < 6; ++col) {
                    // For negative odd sums % gives -1, so the test is against 0; comparing with 1
                    // would let some odd cells through in the row and column at -1.
                    if ((row + col) % 2 != 0) continue;
                    const float cx = static_cast<float>(col * 40 + 20), cy = static_cast<float>(row * 40 + 20);
                    p.Polygon({{cx, cy - 20}, {cx + 20, cy}, {cx, cy + 20}, {cx - 20, cy}});
                }
            panel.Fill(p, detail);
            {
                Path lines;
                for (float t = -300; t < 500; t += 40) {
                    lines.Line({t, 0}, {t + 280, kH}, 1.f);
                    lines.Line({t + 280, 0}, {t, kH}, 1.f);
                }
                panel.Fill(lines, Color::Hex(0xFFFFFF, 0.5f));
            }
            return;
        default:
            break;
    }
    panel.Fill(p, detail);
}

Canvas DrawBack(const BackStyle& style) {
    Canvas back = DrawBackBase();
    Canvas panel(CardLayout::kWidth, CardLayout::kHeight);
    DrawPattern(panel, style);
    Path inside;
    inside.RoundRect(kInset, kInset, kW - 2 * kInset, kH - 2 * kInset, 10);
    // The pattern runs to the canvas edges and is clipped here. It has its own canvas so that the
    // mask does not cut the paper, and it must be clipped before being drawn on the back.
    panel.Mask(inside);
    back.Draw(panel, 0, 0);
    Path frame;
    frame.RoundRectRing(kInset + 6, kInset + 6, kW - 2 * kInset - 12, kH - 2 * kInset - 12, 7, 2.f);
    back.Fill(frame, Color::Hex(0xFFFFFF, 0.75f));
    if (style.emblem) {
        const Vec2 c{kW * 0.5f, kH * 0.5f};
        Path disc;
        disc.Circle(c, 34);
        // An opaque disc in the base colour hides the pattern, leaving a plain ground for the ring
        // and spade.
        back.Fill(disc, Color::Hex(style.base));
        Path ring;
        ring.Ring(c, 34, 30);
        back.Fill(ring, Color::Hex(0xFFFFFF, 0.85f));
        back.Fill(SuitAt(Suit::Spade, c, 36), Color::Hex(0xFFFFFF, 0.9f));
    }
    return back;
}

}  // namespace

bool MakeCardBacks(ArtContext& context) {
    const auto rows = ReadDefinitionRows(context.tables_dir + "/card_back_skin_table.xml", "card_back_skin_data");
    if (!rows) return false;
    // Each back takes 100 pixels at half size plus an 8-pixel gap: three rows give 332, with backs
    // at 8, 116 and 224. The height is 8 + 140 + 8.
    Canvas sheet(static_cast<int>(rows->size()) * 108 + 8, 156);
    Path felt;
    felt.Rect(0, 0, static_cast<float>(sheet.width()), 156);
    sheet.Fill(felt, Color::Hex(0x1E5B2E));
    int index = 0;
    for (const DefinitionRow& row : *rows) {
        const int id = IntField(row, "card_back_skin_id");
        const std::string atlas_path = Field(row, "atlas_path");
        const std::string skin = Field(row, "skin_name"), skin_bg = Field(row, "skin_bg_name");
        // All three names are required, as they give the atlas its path and its two sprites their
        // names.
        if (atlas_path.empty() || skin.empty() || skin_bg.empty()) {
            std::fprintf(stderr, "spider-art: back %d lacks atlas_path, skin_name or skin_bg_name\n", id);
            return false;
        }
        const Canvas back = DrawBack(BackStyleFor(id));
        AtlasBuilder atlas(atlas_path, 100.f);
        atlas.Add(skin, back);
        atlas.Add(skin_bg, DrawBackBase());
        if (!atlas.Write(context.output_root)) return false;
        sheet.Draw(back, static_cast<float>(8 + index * 108), 8, 0.5f);
        ++index;
    }
    if (!context.preview_dir.empty()) {
        // The folder has to exist before the sheet is saved; an existing one is no error, but a
        // failure to create it throws.
        std::filesystem::create_directories(context.preview_dir);
        sheet.SavePng(context.preview_dir + "/preview_backs.png");
    }
    std::printf("spider-art: %zu card backs\n", rows->size());
    return true;
}

}  // namespace tools::art
