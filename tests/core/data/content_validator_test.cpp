/*
 * Runs the content validator over the shipped resources and over deliberately damaged copies of
 * them. The shipped set must give no problem at all. Each damaged copy gets one small text edit
 * and must give a problem line containing the expected words. The card time tests edit the JSON
 * file in the same way.
 */
#include "core/data/content_validator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/core/data/temp_resources.h"

namespace Client::Data {
namespace {

// Puts one problem on each line, for failure output and for searching all problems at once.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ContentValidator, ShippedResourcesPass) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    const auto problems = ContentValidator::Validate(resources);
    EXPECT_TRUE(problems.empty()) << Join(problems);
    // Scene templates are not shipped yet; their resolution is not checked here.
}

constexpr const char* kDropRow = "";

// One edit to one table. The search text must occur in the shipped file, so a change to that file
// can require a change here.
struct Mutation {
    const char* name;
    const char* file;
    const char* find;         // first occurrence is replaced
    const char* replacement;  // kDropRow removes the whole row element holding `find`
    const char* message;      // expected in one problem line
};

// Returns the text unchanged when the search text is absent, which the caller treats as a failure
// of the fixture itself.
std::string Mutate(std::string text, const Mutation& m) {
    const auto at = text.find(m.find);
    if (at == std::string::npos) return text;
    if (std::string_view(m.replacement).empty() && std::string_view(m.find).find('<') == std::string_view::npos) {
        // For a dropped row the cut runs from the last '<' before the match through the next "/>".
        // A match on card_id="52" thus removes the whole card_data element and leaves 51 rows.
        // This relies on rows being self-closing.
        const auto begin = text.rfind('<', at);
        const auto end = text.find("/>", at);
        return text.erase(begin, end + 2 - begin);
    }
    return text.replace(at, std::string_view(m.find).size(), m.replacement);
}

TEST(ContentValidator, EachRuleCatchesItsBrokenFixture) {
    // Search texts include the closing quote where a number could be a prefix of another, so
    // card_id="2" does not match card_id="22". The ill-formed case turns the closing tag into a
    // second opening one. The ladder case inserts chapters covering levels 1 to 5 and 5 to 6,
    // which share level 5.
    const Mutation cases[] = {
        {"51 cards", "card_table.xml", "card_id=\"52\"", kDropRow, "card: expected 52 rows, found 51"},
        {"digit rank", "card_table.xml", "card_number=\"Num_1\"", "card_number=\"1\"", "card_number=\"1\" is not a member name"},
        {"duplicate id", "card_table.xml", "card_id=\"2\"", "card_id=\"1\"", "repeated card_id 1"},
        {"11 fronts", "card_front_skin_table.xml", "card_front_skin_id=\"12\"", kDropRow,
         "card_front_skin: expected 12 rows, found 11"},
        {"bundle 10", "card_animation_table.xml", "bundle_count=\"1\"", "bundle_count=\"10\"", "bundle_count 10"},
        {"month 13", "daily_challenge_table.xml", "month_time=\"12\"", "month_time=\"13\"", "month_time 13"},
        {"unsafe path", "slot_table.xml", "Templates/Table/slot", "../x", "is not a logical resource path"},
        {"foreign attribute", "card_front_skin_table.xml", "atlas_path=", "altas_path=", "attribute altas_path is not in the schema"},
        {"no game 1", "game_table.xml", "game_id=\"1\"", "game_id=\"2\"", "game: no row with game_id 1"},
        {"bad colour", "game_bg_skin_table.xml", "top_bg_color=\"#", "top_bg_color=\"red", "is not #RRGGBB"},
        {"missing level", "spider_level_table.xml", "suit_type=\"Suit_2\" level=\"3\"", kDropRow,
         "spider_level Suit_2: level 3 missing"},
        {"ill-formed", "avatar_table.xml", "</avatar_table>", "<avatar_table>", "not well-formed"},
        {"Unknown suit", "card_table.xml", "card_type=\"Spade\"", "card_type=\"Unknown\"", "card_type=\"Unknown\" is not a member name"},
        {"missing picture", "card_back_skin_table.xml", "skin_name=\"back_3\"", "skin_name=\"back_99\"",
         "picture back_99 is not in atlas Art/CardBack/back_03"},
        {"missing atlas", "card_front_skin_table.xml", "Art/CardFront/front_04", "Art/CardFront/front_99",
         "atlas Art/CardFront/front_99 does not resolve"},
        {"missing texture", "daily_challenge_table.xml", "month_05", "month_55", "texture Art/DailyChallenge/month_55"},
        {"two braces", "card_table.xml", "{0}_bg", "{0}_{1}", "needs one {0}"},
        {"ladder level twice", "level_challenge_table.xml", "<level_challenge_table>",
         "<level_challenge_table><level_challenge_data chapter_id=\"1\" name=\"a\" begin_level=\"1\" end_level=\"5\" />"
         "<level_challenge_data chapter_id=\"2\" name=\"b\" begin_level=\"5\" end_level=\"6\" />",
         "level_challenge chapter 2: level 5 repeated"},
    };
    for (const auto& c : cases) {
        // A fresh copy for every case keeps one edit from showing up in the next.
        Testing::TempResources files;
        files.CopyFrom(SPIDER_RESOURCE_DIR);
        const std::string path = std::string("DefinitionData/") + c.file;
        const std::string text = files.Read(path);
        const std::string mutated = Mutate(text, c);
        // Stops the test if the edit did nothing, since the validator would then be judging an
        // undamaged file.
        ASSERT_NE(mutated, text) << c.name;
        files.Write(path, mutated);
        const auto problems = ContentValidator::Validate(files.Use());
        // Other problems may be reported next to the expected one, because a single edit can break
        // more than one rule.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& p) { return p.find(c.message) != std::string::npos; });
        EXPECT_TRUE(found) << c.name << "\n" << Join(problems);
    }
}

TEST(ContentValidator, CardTimesNeedEveryKey) {
    Testing::TempResources files;
    files.CopyFrom(SPIDER_RESOURCE_DIR);
    // Replaces the whole file with two keys. The absent cardOpenTime must be reported, and so must
    // the scale of 2, which is above the permitted 1.
    files.Write("Data/card_seq_time_data.json", R"({"cardMoveTime":0.2,"undoTimeScale":2})");
    const auto problems = ContentValidator::Validate(files.Use());
    EXPECT_NE(Join(problems).find("cardOpenTime must be a finite number"), std::string::npos) << Join(problems);
    EXPECT_NE(Join(problems).find("undoTimeScale must be in (0, 1]"), std::string::npos);
}

TEST(ContentValidator, CardTimesKeepTheStaggerBounds) {
    Testing::TempResources files;
    files.CopyFrom(SPIDER_RESOURCE_DIR);
    std::string text = files.Read("Data/card_seq_time_data.json");
    const std::string shipped = "\"cardDeckDeployIntervalTime\": 0.01667";
    // The literal has to match the shipped file down to its spacing. Checked first, because
    // replace would throw if find returned no position.
    ASSERT_NE(text.find(shipped), std::string::npos);
    // 53 x 0.01667 is about 0.884 s and within the 0.9 s limit, while 53 x 0.02 = 1.06 s is not.
    text.replace(text.find(shipped), shipped.size(), "\"cardDeckDeployIntervalTime\": 0.02");
    files.Write("Data/card_seq_time_data.json", text);
    const auto problems = ContentValidator::Validate(files.Use());
    EXPECT_NE(Join(problems).find("53 x cardDeckDeployIntervalTime"), std::string::npos) << Join(problems);
}

}  // namespace
}  // namespace Client::Data
