/*
 * Draws one picture for each daily challenge row: a vertical gradient, seven small motifs and the
 * month's name in the middle. The month number picks colours, name and motif from a fixed table,
 * so rows with the same month get the same picture under their own paths. Files are written row by
 * row, and a bad row or failed save stops the run with the earlier ones already saved.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "tools/art/art_context.h"
#include "tools/art/definition_rows.h"
#include "tools/art/shapes.h"

namespace tools::art {
namespace {

constexpr int kW = 360, kH = 200;
constexpr float kPi = std::numbers::pi_v<float>;

struct MonthLook {
    const char* name;
    unsigned top, bottom;
    int motif;  // 0 snow, 1 blossom, 2 sun, 3 leaves
};

// The position is the month number less one, so the entries must stay in calendar order.
const MonthLook kMonths[12] = {
    {"JANUARY", 0x3A6EA5, 0x1B2F52, 0},  {"FEBRUARY", 0x6B5FA8, 0x2E2757, 0}, {"MARCH", 0x4FA36A, 0x1F5E3A, 1},
    {"APRIL", 0xE58FB0, 0x9C3F6A, 1},    {"MAY", 0x7CC36B, 0x2F7A3A, 1},      {"JUNE", 0xF2B53A, 0xC2601E, 2},
    {"JULY", 0x2FA7D8, 0x145A8C, 2},     {"AUGUST", 0xF08A3C, 0xA43A1E, 2},   {"SEPTEMBER", 0xC98A2E, 0x7A4418, 3},
    {"OCTOBER", 0xD2692A, 0x7A2A14, 3},  {"NOVEMBER", 0x8A6A4A, 0x3E2C1E, 3}, {"DECEMBER", 0x2E6A5A, 0x123A30, 0},
};

void DrawMotif(Canvas& canvas, int motif, float x, float y, float size) {
    const Color white = Color::Hex(0xFFFFFF, 0.8f);
    Path p;
    switch (motif) {
        case 0:
            for (int i = 0; i < 3; ++i) {
                // Each line runs through the centre to both sides, so three lines at 0, 60 and 120
                // degrees make six arms.
                const float a = kPi * static_cast<float>(i) / 3.f;
                p.Line({x - size * std::cos(a), y - size * std::sin(a)}, {x + size * std::cos(a), y + size * std::sin(a)}, size * 0.14f);
            }
            canvas.Fill(p, white);
            break;
        case 1:
            for (int i = 0; i < 5; ++i) {
                // The first petal points straight up because y grows downwards. Petals reach 0.5 +
                // 0.42 = 0.92 of the size from the centre.
                const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5.f;
                p.Circle({x + size * 0.5f * std::cos(a), y + size * 0.5f * std::sin(a)}, size * 0.42f);
            }
            canvas.Fill(p, Color::Hex(0xFFE4EE, 0.85f));
            {
                // The middle has its own path because it takes another colour, and it must be
                // filled after the petals to lie on top.
                Path middle;
                middle.Circle({x, y}, size * 0.28f);
                canvas.Fill(middle, Color::Hex(0xF6C445));
            }
            break;
        case 2:
            canvas.Fill(StarPath({x, y}, size, size * 0.72f, 12), Color::Hex(0xFFE27A, 0.85f));
            p.Circle({x, y}, size * 0.6f);
            canvas.Fill(p, Color::Hex(0xFFF3B0));
            break;
        default: {
            Path leaf;
            // Leaf and vein are built around the origin and then moved and turned by the same 0.6
            // radians, about 34 degrees. Changing one transform alone would take the vein off the
            // leaf's long axis.
            leaf.Ellipse({0, 0}, size * 0.45f, size, 32);
            canvas.Fill(leaf.Transformed({x, y}, 1, 1, 0.6f), Color::Hex(0xF4C06A, 0.85f));
            Path vein;
            vein.Line({0, -size * 0.9f}, {0, size * 0.9f}, size * 0.07f);
            canvas.Fill(vein.Transformed({x, y}, 1, 1, 0.6f), Color::Hex(0x8A4A1E, 0.7f));
            break;
        }
    }
}

Canvas DrawMonth(const ArtContext& context, int month) {
    // January becomes index 0 and December 11. The caller's range check is needed, as month 0
    // would give -1 here.
    const MonthLook& look = kMonths[(month - 1) % 12];
    Canvas picture(kW, kH);
    Path all;
    all.Rect(0, 0, kW, kH);
    picture.FillVerticalGradient(all, 0, Color::Hex(look.top), kH, Color::Hex(look.bottom));
    // Each spot is x, y and size. The motifs are drawn before the name, so the letters stay on top
    // where they meet.
    const float spots[7][3] = {{30, 40, 14}, {90, 160, 10}, {160, 30, 8}, {250, 170, 12},
                               {320, 50, 16}, {200, 110, 6}, {340, 140, 9}};
    for (const auto& s : spots) DrawMotif(picture, look.motif, s[0], s[1], s[2]);
    // A faint black copy, 2 pixels right and 3 down, serves as shadow. It must come before the
    // white text and share its font, size and limits, or the two would not line up.
    DrawText(picture, context.fonts, "DejaVuSans-Bold", 44, look.name, Color::Hex(0x000000, 0.25f), {kW * 0.5f + 2, kH * 0.5f + 3},
             kW - 40.f, 70);
    DrawText(picture, context.fonts, "DejaVuSans-Bold", 44, look.name, Color::Hex(0xFFFFFF), {kW * 0.5f, kH * 0.5f}, kW - 40.f, 70);
    return picture;
}

}  // namespace

bool MakeMonthPictures(ArtContext& context) {
    const auto rows = ReadDefinitionRows(context.tables_dir + "/daily_challenge_table.xml", "daily_challenge_data");
    if (!rows) return false;
    for (const DefinitionRow& row : *rows) {
        const std::string path = Field(row, "bg_path");
        const int month = IntField(row, "month_time");
        // IntField gives 0 for a missing or unreadable month, so this one range test catches those
        // as well as numbers like 13.
        if (path.empty() || month < 1 || month > 12) {
            std::fprintf(stderr, "spider-art: daily row %s needs bg_path and month_time 1-12\n", Field(row, "daily_id").c_str());
            return false;
        }
        const std::filesystem::path file = std::filesystem::path(context.output_root) / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        if (!DrawMonth(context, month).SavePng(file.string())) return false;
    }
    std::printf("spider-art: %zu month pictures\n", rows->size());
    return true;
}

}  // namespace tools::art
