/*
 * Builds one sprite atlas for each card front listed in the skin table. For a front, the card rows
 * become sprite names by putting its prefix into their name patterns, and each distinct name is
 * drawn once into a map that the front's cards share. That map fills the atlas; with the list of
 * names per card it then feeds the preview sheets, which compose whole cards from the same
 * sprites. The first bad row or failed atlas write ends the run with false, and atlases written
 * for earlier fronts stay on disk.
 */
#include <cstdio>
#include <filesystem>
#include <map>

#include "tools/art/art_context.h"
#include "tools/art/atlas_builder.h"
#include "tools/art/card_art.h"
#include "tools/art/definition_rows.h"

namespace tools::art {
namespace {

// The four strings are keys into the front's sprite map, not pictures, so cards with the same
// background or suit symbol share one canvas.
struct CardPieces {
    Suit suit;
    int rank;
    std::string bg, main, type, number;
};

// One composed card, pieces placed as the card template places them.
Canvas ComposeCard(const FrontStyle& style, const std::map<std::string, Canvas>& sprites, const CardPieces& card) {
    Canvas out(CardLayout::kWidth, CardLayout::kHeight);
    // Takes the centre of a piece, while Draw takes its top left corner, so half of the scaled
    // size is subtracted. A 110 x 120 main picture at 1.56 covers 171.6 x 187.2, and centred on
    // (100, 176) it starts at (14.2, 82.4), almost where a 172 x 188 one would.
    auto place = [&](const std::string& name, float cx, float cy, float scale) {
        const auto it = sprites.find(name);
        // A name without a sprite leaves that piece out and the rest of the card is still
        // composed.
        if (it == sprites.end()) return;
        const Canvas& s = it->second;
        out.Draw(s, cx - static_cast<float>(s.width()) * scale * 0.5f, cy - static_cast<float>(s.height()) * scale * 0.5f,
                 scale);
    };
    // The background goes first because it covers the whole card and would hide pieces drawn
    // before it.
    place(card.bg, CardLayout::kWidth * 0.5f, CardLayout::kHeight * 0.5f, 1.f);
    place(card.main, CardLayout::kMainX + CardLayout::kMainW * 0.5f, CardLayout::kMainY + CardLayout::kMainH * 0.5f,
          style.large_print ? CardLayout::kLargeMainScale : 1.f);
    place(card.number, CardLayout::kRankX + CardLayout::kRankW * 0.5f, CardLayout::kRankY + CardLayout::kRankH * 0.5f, 1.f);
    place(card.type, CardLayout::kSuitX + CardLayout::kSuitW * 0.5f, CardLayout::kSuitY + CardLayout::kSuitH * 0.5f,
          style.large_print ? CardLayout::kLargeSuitScale : 1.f);
    return out;
}

void WritePreview(const ArtContext& context, const std::string& prefix, const FrontStyle& style,
                  const std::map<std::string, Canvas>& sprites, const std::vector<CardPieces>& cards) {
    if (context.preview_dir.empty() || cards.empty()) return;
    auto find = [&](Suit suit, int rank) -> const CardPieces* {
        for (const CardPieces& c : cards)
            if (c.suit == suit && c.rank == rank) return &c;
        return nullptr;
    };
    // Cells are a 200 x 280 card plus a gap of 8, hence 208 and 288. Two rows of seven fill the
    // top, and the last 380 pixels are for the fanned columns.
    Canvas sheet(7 * 208 + 8, 2 * 288 + 8 + 380);
    Path table;
    table.Rect(0, 0, static_cast<float>(sheet.width()), static_cast<float>(sheet.height()));
    sheet.Fill(table, Color::Hex(0x1E5B2E));
    const std::pair<Suit, int> picks[14] = {
        {Suit::Spade, 1}, {Suit::Heart, 2},  {Suit::Club, 3},   {Suit::Diamond, 4}, {Suit::Spade, 5},
        {Suit::Heart, 6}, {Suit::Club, 7},   {Suit::Diamond, 8}, {Suit::Spade, 9},  {Suit::Heart, 10},
        {Suit::Club, 11}, {Suit::Diamond, 12}, {Suit::Spade, 13}, {Suit::Heart, 1}};
    for (int i = 0; i < 14; ++i) {
        if (const CardPieces* card = find(picks[i].first, picks[i].second)) {
            sheet.Draw(ComposeCard(style, sprites, *card), static_cast<float>(8 + (i % 7) * 208),
                       static_cast<float>(8 + (i / 7) * 288));
        }
    }
    // Columns of half-size cards: four at the portrait table's open step (28 of 89), four at the
    // landscape minimum (10 of 111), the smallest strip a fanned card shows.
    const Suit suits[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int column = 0; column < 8; ++column) {
        // 140 is the height of a half-size card, so the two steps come to about 44 and 12.6
        // pixels.
        const float step = column < 4 ? 140.f * 28.f / 89.f : 140.f * 10.f / 111.f;
        const int count = column < 4 ? 7 : 14;
        for (int k = 0; k < count; ++k) {
            // Ranks run downwards and wrap from ace to king. Column 4 starts at 13 - 12 = 1, and
            // its next card is 13 - (13 % 13) = 13.
            const int rank = 13 - ((column * 3 + k) % 13);
            if (const CardPieces* card = find(suits[(column + k) % 4], rank)) {
                sheet.Draw(ComposeCard(style, sprites, *card), static_cast<float>(8 + column * 108),
                           2 * 288 + 16 + static_cast<float>(k) * step, 0.5f);
            }
        }
    }
    std::filesystem::create_directories(context.preview_dir);
    sheet.SavePng(context.preview_dir + "/preview_" + prefix + ".png");
    // Three cards at full size, small enough to be looked at pixel for pixel.
    Canvas close(3 * 208 + 8, 296);
    close.Fill(table, Color::Hex(0x1E5B2E));
    const std::pair<Suit, int> near[3] = {{Suit::Heart, 13}, {Suit::Spade, 1}, {Suit::Club, 10}};
    for (int i = 0; i < 3; ++i)
        if (const CardPieces* card = find(near[i].first, near[i].second))
            close.Draw(ComposeCard(style, sprites, *card), static_cast<float>(8 + i * 208), 8);
    close.SavePng(context.preview_dir + "/preview_" + prefix + "_close.png");
}

}  // namespace

bool MakeCardFronts(ArtContext& context) {
    const auto fronts = ReadDefinitionRows(context.tables_dir + "/card_front_skin_table.xml", "card_front_skin_data");
    const auto cards = ReadDefinitionRows(context.tables_dir + "/card_table.xml", "card_data");
    // ReadDefinitionRows has already printed the reason, so no second message is needed here.
    if (!fronts || !cards) return false;
    for (const DefinitionRow& front : *fronts) {
        const int id = IntField(front, "card_front_skin_id");
        const std::string prefix = Field(front, "skin_prefix");
        const std::string atlas_path = Field(front, "atlas_path");
        if (prefix.empty() || atlas_path.empty()) {
            std::fprintf(stderr, "spider-art: front %d has no skin_prefix or atlas_path\n", id);
            return false;
        }
        const FrontStyle style = FrontStyleFor(id);
        std::map<std::string, Canvas> sprites;
        std::vector<CardPieces> pieces;
        for (const DefinitionRow& row : *cards) {
            CardPieces card{};
            card.rank = ParseRank(Field(row, "card_number"));
            // ParseSuit writes the suit into the card and reports failure by its result, while a
            // rank of 0 marks a number that could not be read.
            if (!ParseSuit(Field(row, "card_type"), card.suit) || card.rank == 0) {
                std::fprintf(stderr, "spider-art: card %s has an unknown type or number\n", Field(row, "card_id").c_str());
                return false;
            }
            card.bg = FormatName(Field(row, "bg_skin_name"), prefix);
            card.main = FormatName(Field(row, "main_icon_name"), prefix);
            card.type = FormatName(Field(row, "type_icon_name"), prefix);
            card.number = FormatName(Field(row, "number_icon_name"), prefix);
            // The first row to use a name decides its drawing, so a name pattern must differ
            // wherever the drawing does: main by suit and rank, type by suit, number by rank and
            // red or black. Spades and clubs of one rank can therefore share a number sprite. The
            // contains checks matter because emplace would have its canvas drawn first, even for a
            // name already present.
            if (!sprites.contains(card.bg)) sprites.emplace(card.bg, DrawFaceBackground(style));
            if (!sprites.contains(card.main))
                sprites.emplace(card.main, DrawMainPicture(style, context.fonts, card.suit, card.rank));
            if (!sprites.contains(card.type)) sprites.emplace(card.type, DrawSuitSymbol(style, card.suit));
            if (!sprites.contains(card.number))
                sprites.emplace(card.number, DrawRankSymbol(style, context.fonts, card.rank, IsRed(card.suit)));
            pieces.push_back(card);
        }
        AtlasBuilder atlas(atlas_path, 100.f);
        // The map is sorted by name, so the order of sprites handed to the atlas does not depend
        // on the order of the card rows.
        for (const auto& [name, canvas] : sprites) atlas.Add(name, canvas);
        if (!atlas.Write(context.output_root)) return false;
        WritePreview(context, prefix, style, sprites, pieces);
        std::printf("spider-art: %s: %zu sprites\n", atlas_path.c_str(), atlas.size());
    }
    return true;
}

}  // namespace tools::art
