// The pictures and sounds under resources/ match what the shipped definition tables name.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/atlas.h"
#include "engine/base/log.h"
#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;

// The folder is fixed at build time, so the tests do not depend on the working directory.
const fs::path kRoot = SPIDER_RESOURCE_DIR;

// Returns at most limit bytes. A shorter file gives just what it holds, and one that cannot be
// opened gives an empty vector, so callers must check the size before indexing.
std::vector<uint8_t> ReadBytes(const fs::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Needs four bytes from at onwards and does not check for them. The bytes 00 00 00 48 (hex) give
// 72. Widening each byte to uint32_t first keeps a top byte of 0x80 or more from being shifted
// into the sign bit of an int.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

struct Size {
    uint32_t width, height;
};

// Width and height from a PNG header; none when the file is not a PNG.
std::optional<Size> PngSize(const fs::path& file) {
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at offset 16 and height at offset 20.
    const auto b = ReadBytes(file, 24);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test has to come first, since the other two read bytes up to offset 15.
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return std::nullopt;
    return Size{BigEndian32(b, 16), BigEndian32(b, 20)};
}

// Rows of a shipped table; none when this build carries no such table.
std::optional<std::vector<pugi::xml_node>> Rows(pugi::xml_document& doc, const std::string& table,
                                                const std::string& element) {
    const fs::path file = kRoot / "DefinitionData" / (table + ".xml");
    // An absent table is allowed and lets the caller skip, whereas a table that exists but does
    // not parse or has no matching rows is a test failure.
    if (!fs::exists(file)) return std::nullopt;
    const auto result = doc.load_file(file.c_str());
    EXPECT_TRUE(result) << file << ": " << result.description();
    std::vector<pugi::xml_node> rows;
    // The nodes are handles into doc, so the caller must keep doc alive and must not load another
    // file into it while the rows are in use.
    for (pugi::xml_node node : doc.document_element().children(element.c_str())) rows.push_back(node);
    EXPECT_FALSE(rows.empty()) << table;
    return rows;
}

// Replaces each {0}, so {0}_king with prefix red becomes red_king. The search starts again from
// the front after each replacement, so the prefix must not contain the marker itself.
std::string Format(std::string format, const std::string& prefix) {
    for (size_t at; (at = format.find("{0}")) != std::string::npos;) format.replace(at, 3, prefix);
    return format;
}

// Looks resources up the way the game does and lists whatever is missing.
class ShippedArt : public ::testing::Test {
protected:
    // Checks in order that the atlas loads, its texture is a PNG, the sprite is listed and its
    // rectangle fits. Problems are collected through Note instead of failing at once, so one run
    // reports them together; the test must end with ExpectNothingMissing for them to count.
    void ExpectSprite(const std::string& atlas_path, const std::string& sprite, const std::string& who) {
        const auto atlas = engine::LoadAtlas(resources_, atlas_path);
        if (!atlas) {
            Note("no atlas " + atlas_path, who);
            return;
        }
        // Must run before the size is read below, because it fills the cache entry for this atlas.
        CheckTextureOf(atlas_path, *atlas);
        const engine::AtlasSprite* found = atlas->Find(sprite);
        if (!found) {
            Note("no sprite " + sprite + " in " + atlas_path, who);
            return;
        }
        // Empty when the texture was unusable. That has already been noted, so the bounds test is
        // skipped. A sprite at x 20 and 20 wide ends at 40 and still fits a texture 40 wide, since
        // touching the edge is allowed.
        const auto size = texture_sizes_[atlas_path];
        if (size && (found->rect.xMax() > static_cast<float>(size->width) ||
                     found->rect.y + found->rect.height > static_cast<float>(size->height)))
            Note("sprite " + sprite + " of " + atlas_path + " lies outside its texture", who);
    }

    // Goes straight to a texture file without an atlas, and wants it both to resolve and to have a
    // PNG header.
    void ExpectTexture(const std::string& path, const std::string& who) {
        const auto file = resources_.ResolveTexture(path);
        if (!file || !PngSize(*file)) Note("no PNG texture " + path, who);
    }

    void ExpectNothingMissing() {
        std::string listing;
        // The listing stops after 25 problems to keep the message readable, while the message
        // still gives the full count.
        int shown = 0;
        for (const auto& [problem, who] : missing_)
            if (shown++ < 25) listing += "\n  " + problem + " (for " + who + ")";
        EXPECT_TRUE(missing_.empty()) << missing_.size() << " missing:" << listing;
    }

    engine::Resources resources_{kRoot};
    pugi::xml_document doc_;

private:
    // Reads each atlas's texture header once. A failed read is cached too, as an empty optional,
    // so many sprites of one atlas do not reopen the file.
    void CheckTextureOf(const std::string& atlas_path, const engine::Atlas& atlas) {
        if (texture_sizes_.contains(atlas_path)) return;
        const auto file = resources_.ResolveTexture(atlas.texture());
        texture_sizes_[atlas_path] = file ? PngSize(*file) : std::nullopt;
        if (!texture_sizes_[atlas_path]) Note("no PNG texture " + atlas.texture(), atlas_path);
    }

    // Keyed by atlas path, not by texture path. An entry holding no size means the texture was
    // tried and found unusable.
    std::map<std::string, std::optional<Size>> texture_sizes_;
    // Each problem once, with the first row that ran into it.
    void Note(const std::string& problem, const std::string& who) { missing_.emplace(problem, who); }

    // Problem text to the first row that met it. Since emplace does not overwrite, a sprite
    // missing for many rows is listed once.
    std::map<std::string, std::string> missing_;
};

// Tries each front theme with each card and all four picture fields. Card rows hold name patterns,
// and the theme's prefix completes them before the lookup in that theme's atlas.
TEST_F(ShippedArt, EveryCardFaceOfEveryFrontTheme) {
    // The cards need a document of their own, because loading them into doc_ would invalidate the
    // front rows.
    pugi::xml_document cards_doc;
    const auto fronts = Rows(doc_, "card_front_skin_table", "card_front_skin_data");
    const auto cards = Rows(cards_doc, "card_table", "card_data");
    if (!fronts || !cards) GTEST_SKIP() << "no card or front table in this build";
    for (const pugi::xml_node front : *fronts) {
        const std::string atlas = front.attribute("atlas_path").value();
        const std::string prefix = front.attribute("skin_prefix").value();
        for (const pugi::xml_node card : *cards) {
            const std::string who = prefix + " card " + card.attribute("card_id").value();
            // An absent attribute reads as an empty string and still goes to the lookup, so a
            // missing column is not passed over.
            for (const char* field : {"main_icon_name", "type_icon_name", "number_icon_name", "bg_skin_name"})
                ExpectSprite(atlas, Format(card.attribute(field).value(), prefix), who);
        }
    }
    ExpectNothingMissing();
}

// Tables whose rows name one sprite or texture each: (table, row element, atlas field, sprite fields,
// texture fields).
struct NamedArt {
    // File name without the extension. It also labels the test instance and the rows in failure
    // messages.
    const char* table;
    const char* element;
    // Read only while checking sprites, so a table with no sprite fields can leave it empty.
    const char* atlas_field;
    std::vector<const char*> sprite_fields;
    std::vector<const char*> texture_fields;
};

// GoogleTest finds this by argument-dependent lookup and prints the table name in place of the raw
// bytes of the struct.
void PrintTo(const NamedArt& art, std::ostream* out) { *out << art.table; }

// Takes the lookup helpers from the fixture and GetParam from the interface, so one test body
// serves several tables.
class ShippedArtByTable : public ShippedArt, public ::testing::WithParamInterface<NamedArt> {};

TEST_P(ShippedArtByTable, EveryNamedPictureExists) {
    const NamedArt& art = GetParam();
    const auto rows = Rows(doc_, art.table, art.element);
    if (!rows) GTEST_SKIP() << "no " << art.table << " in this build";
    int index = 0;
    for (const pugi::xml_node row : *rows) {
        // The index is raised before use, so the first row is reported as row 1.
        const std::string who = std::string(art.table) + " row " + std::to_string(++index);
        for (const char* field : art.sprite_fields) {
            const std::string name = row.attribute(field).value();
            // A plain-colour background names its colour ("#RRGGBB") where a thumbnail would be.
            if (!name.empty() && name[0] == '#') continue;
            ExpectSprite(row.attribute(art.atlas_field).value(), name, who);
        }
        for (const char* field : art.texture_fields) ExpectTexture(row.attribute(field).value(), who);
    }
    ExpectNothingMissing();
}

// One instance per table. The closing lambda names each instance after its table, which works
// because GoogleTest wants unique names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, ShippedArtByTable,
    ::testing::Values(
        NamedArt{"card_back_skin_table", "card_back_skin_data", "atlas_path", {"skin_name", "skin_bg_name"}, {}},
        NamedArt{"game_bg_skin_table", "game_bg_skin_data", "atlas_path", {"thumbnail_name"},
                 {"bg_skin_path", "topbar_skin_path"}},
        NamedArt{"card_animation_table", "card_animation_data", "atlas_path", {"thumbnail_name"}, {}},
        NamedArt{"daily_challenge_table", "daily_challenge_data", "", {}, {"bg_path"}}),
    [](const auto& info) { return std::string(info.param.table); });

// These sprite names are listed here directly and do not come from a definition table.
TEST_F(ShippedArt, TablePictures) {
    for (const char* sprite : {"slot_play_empty", "slot_deck", "slot_trash", "hint_outline"})
        ExpectSprite("Art/Table/table", sprite, "table");
    ExpectNothingMissing();
}

TEST(ShippedSound, TableHasEveryKeyOnceWithPlayableClips) {
    const fs::path file = kRoot / "Sound" / "sound_table.json";
    ASSERT_TRUE(fs::exists(file)) << file;
    std::ifstream in(file);
    // With exceptions turned off, malformed text gives a discarded value. That is not an array, so
    // the next line reports it as an ordinary failure.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_array()) << "sound_table.json is not a JSON list";

    // Checked in both directions: the loop rejects keys outside this set, and the comparison at
    // the end catches keys that are absent from the table.
    const std::set<std::string> expected = {
        "KEY_BGM", "KEY_BUTTON_CLICK", "KEY_CARD_OPEN", "KEY_CARD_CLOSE", "KEY_CARD_MOVE", "KEY_CARD_NOT_MOVE",
        "KEY_CARD_DECK_MOVE_SPIDER", "KEY_CARD_SEQ_MOVE_SPIDER", "KEY_CARD_TRASH_MOVE_SPIDER",
        "KEY_CARD_UNDO_DECK_MOVE_SPIDER", "KEY_CARD_UNDO_TRASH_MOVE_SPIDER", "KEY_GAME_START",
        "KEY_GAME_START_MOVE_SPIDER", "KEY_TRASH_FINISH", "KEY_RESULT_START", "KEY_RESULT_ALL_CLEAR_KLONDIKE",
        "KEY_RESULT_SHOW_CROWN_KLONDIKE", "KEY_RESULT_GAIN_TROPY_KLONDIKE", "KEY_RESULT_GAIN_CROWN_KLONDIKE"};
    engine::Resources resources(kRoot);
    std::map<std::string, std::string> file_of;
    for (const auto& entry : table) {
        // Each contains test must precede the access to its key, because operator[] on a const
        // object requires the key to exist. A malformed entry ends the test here, before the
        // conversions below.
        ASSERT_TRUE(entry.is_object() && entry.contains("key") && entry["key"].is_string() && entry.contains("file") &&
                    entry["file"].is_string() && entry.contains("volume") && entry["volume"].is_number())
            << entry.dump();
        const std::string key = entry["key"];
        // The emplace fails on a repeated key and keeps the first file.
        EXPECT_TRUE(file_of.emplace(key, entry["file"]).second) << "key listed twice: " << key;
        EXPECT_TRUE(expected.contains(key)) << "unknown key " << key;
        const double volume = entry["volume"];
        // Zero is refused and full volume, 1.0, is accepted.
        EXPECT_TRUE(volume > 0.0 && volume <= 1.0) << key << " volume " << volume;
        const auto clip = resources.ResolveAudio(entry["file"].get<std::string>());
        ASSERT_TRUE(clip.has_value()) << key << ": no clip " << entry["file"];
        // 16-bit mono PCM with some sound in it.
        const auto header = ReadBytes(*clip, 44);
        // The offsets below assume the common 44-byte WAV header with the format chunk first, so
        // the full length is required before indexing.
        ASSERT_EQ(header.size(), 44u) << *clip;
        EXPECT_EQ(std::string(header.begin(), header.begin() + 4), "RIFF") << *clip;
        EXPECT_EQ(std::string(header.begin() + 8, header.begin() + 12), "WAVE") << *clip;
        // WAV fields are little-endian, low byte first: 01 00 reads as 1, and the 16-bit depth
        // further down is stored as 10 00 in hex.
        EXPECT_EQ(header[20] | (header[21] << 8), 1) << *clip << " is not PCM";
        EXPECT_EQ(header[22] | (header[23] << 8), 1) << *clip << " is not mono";
        EXPECT_EQ(header[34] | (header[35] << 8), 16) << *clip << " is not 16-bit";
        // In 16-bit mono, 400 bytes are 200 samples, so a clip must hold more than that after its
        // header.
        EXPECT_GT(fs::file_size(*clip), 44u + 400u) << *clip;
    }
    std::set<std::string> keys;
    for (const auto& [key, clip] : file_of) keys.insert(key);
    EXPECT_EQ(keys, expected);
    // Comes after the key comparison because operator[] would add an absent key to the map.
    // Opening and moving a card must not share a clip.
    EXPECT_NE(file_of["KEY_CARD_OPEN"], file_of["KEY_CARD_MOVE"]);
}

}  // namespace
