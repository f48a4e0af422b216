/*
 * Checks the shipped localisation data rather than any popup code. The first test reads the list
 * of keys straight from the popup text file and looks each one up through the engine's
 * localisation, so a key that fails to arrive through the main file is caught. The second follows
 * each language's flag entry to its sprite in the atlas.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/sprite.h"

namespace Client::UI {
namespace {

// Every popup text, loaded through the shipped localisation file's include, reads in the three
// shipped languages; texts with named parameters keep them in every language.
TEST(PopupTextsTest, EveryPopupKeyIsAuthoredInEveryLanguageWithItsParameters) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Localization localization;
    ASSERT_TRUE(localization.Load(resources, "Localization/localization"));
    std::ifstream in(std::string(SPIDER_RESOURCE_DIR) + "/Localization/popups.json");
    const auto popups = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Guards against a nearly empty file, for which the loop below would pass without checking
    // much.
    ASSERT_GT(popups["terms"].size(), 50u);
    for (const auto& [key, texts] : popups["terms"].items()) {
        ASSERT_TRUE(localization.HasKey(key)) << key;
        const std::string en = localization.Text(key, "English");
        for (const char* language : {"English", "Korean", "Japanese"}) {
            const std::string text = localization.Text(key, language);
            EXPECT_FALSE(text.empty()) << key << " " << language;
            // A text equal to its key means nothing readable was written for it.
            EXPECT_NE(text, key) << key << " " << language;
            for (const char* param : {"{0}", "{MONTH}", "{YEAR}", "{DAY}", "{COUNT}", "{MAX_COUNT}", "{TOTAL_COUNT}",
                                      "{CLEAR_COUNT}", "{TARGET_TROPHY}"}) {
                // Compares presence in both directions, so a parameter missing from a translation
                // fails, and so does one that English lacks. The braces keep {COUNT} from matching
                // inside {MAX_COUNT}.
                EXPECT_EQ(en.find(param) != std::string::npos, text.find(param) != std::string::npos)
                    << key << " " << language << " " << param;
            }
        }
    }
    EXPECT_EQ(localization.Text("KEY_MONTH_3", "Korean"), "3월");
    EXPECT_EQ(engine::Localization::Format(localization.Text("KEY_UI_DAILY_PROGRESS", "English"),
                                           engine::TextParams{{"COUNT", "3"}, {"MAX_COUNT", "31"}}),
              "3/31");
}

TEST(PopupTextsTest, EveryLanguageNamesAFlagThatTheShippedArtHolds) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Localization localization;
    ASSERT_TRUE(localization.Load(resources, "Localization/localization"));
    // Takes the languages from the loaded data, so a newly added language is checked without
    // changing this test.
    for (const std::string& language : localization.Languages()) {
        const auto flag = localization.Sprite("KEY_COUNTRY_FLAG", language);
        ASSERT_TRUE(flag) << language;
        // The entry holds just an atlas and a sprite name, so loading it proves that the art is
        // really there.
        const auto sprite = engine::Sprite::FromAtlas(resources, flag->atlas, flag->sprite);
        ASSERT_TRUE(sprite) << language;
        EXPECT_EQ(sprite->rect.width, 120.f) << language;
    }
}

}  // namespace
}  // namespace Client::UI
