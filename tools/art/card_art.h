#pragma once

#include <string>

#include "tools/art/canvas.h"
#include "tools/art/shapes.h"
#include "tools/art/text.h"

namespace tools::art {

// Where the pieces of a face sit on the 200 x 280 card, in card pixels from the top left. Every
// sprite's pivot is its centre and its ppu is 100, so the card is 2 x 2.8 units.
struct CardLayout {
    static constexpr int kWidth = 200, kHeight = 280, kCorner = 16;
    // The corner index (rank and suit) keeps inside the top kIndexBottom rows: the smallest strip a
    // fanned column leaves showing is the 10-pixel minimum step of a 111-pixel landscape card, 25
    // card pixels, and the index ends a few rows above it.
    static constexpr int kIndexTop = 4, kIndexBottom = 22;
    // bg: the whole card.
    // num (rank): 40 x 18 at (12, 4), centre (32, 13); the glyphs fill rows 4 to 22.
    static constexpr int kRankX = 12, kRankY = 4, kRankW = 40, kRankH = 18;
    // type (suit): 18 x 18 at (162, 4), centre (171, 13); the pip fills rows 4 to 22.
    static constexpr int kSuitX = 162, kSuitY = 4, kSuitW = 18, kSuitH = 18;
    // main: 172 x 188 at (14, 82), centre (100, 176).
    static constexpr int kMainX = 14, kMainY = 82, kMainW = 172, kMainH = 188;
    // Large-print fronts (ids 9 and 10) ship a smaller main and type, meant to be drawn scaled:
    // main 110 x 120 at 1.56 and type 12 x 12 at 1.5, on the same centres.
    static constexpr int kLargeMainW = 110, kLargeMainH = 120, kLargeSuitW = 12, kLargeSuitH = 12;
    static constexpr float kLargeMainScale = 1.56f, kLargeSuitScale = 1.5f;
};

enum class PipStyle { Solid, Inlay, Soft, Outline, Glow, Shaded };
enum class CourtStyle { Figure, Medallion };

struct FrontStyle {
    Color face_top, face_bottom;
    Color border;
    float border_width;
    bool inner_frame;
    Color frame;
    Color black, red;
    std::string rank_font;
    std::string court_font;
    PipStyle pips;
    CourtStyle court;
    Color accent;
    bool large_print;  // one big pip as the main picture; smaller main and type sprites
};

// The look of front theme `id` (1-based; ids past the designed ones repeat them).
FrontStyle FrontStyleFor(int id);

bool IsRed(Suit suit);
// Suit from a card row's card_type ("Spade", "Clover", "Heart", "Diamond"); none for other text.
bool ParseSuit(const std::string& card_type, Suit& suit);
// Rank 1-13 from a card row's card_number ("Num_1" .. "Num_13"); 0 for other text.
int ParseRank(const std::string& card_number);
std::string RankText(int rank);

Canvas DrawFaceBackground(const FrontStyle& style);
Canvas DrawRankSymbol(const FrontStyle& style, FontBook& fonts, int rank, bool red);
Canvas DrawSuitSymbol(const FrontStyle& style, Suit suit);
Canvas DrawMainPicture(const FrontStyle& style, FontBook& fonts, Suit suit, int rank);

// A pip drawn in the theme's manner.
void DrawPip(Canvas& canvas, const FrontStyle& style, Suit suit, Vec2 centre, float height, bool inverted = false);

}  // namespace tools::art
