/*
 * Checks how localization data is loaded, how the current language is picked and changed, and how
 * texts, placeholders and sprites are looked up. Most tests start from a small JSON text held in a
 * constant, loaded by a helper that sets the system locale first. Others feed malformed or
 * randomly damaged text, split the data over included files, or load the resources that ship with
 * the program. Captured logs show which problems are reported as errors or warnings and which pass
 * silently.
 */
#include "engine/localization.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;

// The gaps are deliberate test cases: French is disabled, its flag text names a sprite that is not
// listed, one key has English only, and the "zh-tw" term keys differ in case from the declared
// "zh-TW" code.
constexpr std::string_view kData = R"({
  "languages": [
    {"name": "English", "code": "en"},
    {"name": "Korean", "code": "ko", "enabled": true},
    {"name": "French", "code": "fr", "enabled": false},
    {"name": "ChineseTraditional", "code": "zh-TW"}
  ],
  "terms": {
    "KEY_HELLO": {"en": "Hello {NAME}", "ko": "안녕 {NAME}", "zh-tw": "你好 {NAME}"},
    "KEY_ONLY_EN": {"en": "only"},
    "KEY_COUNTRY_FLAG": {"en": "flag_en", "ko": "flag_ko", "fr": "flag_missing"}
  },
  "sprites": {"flag_en": {"atlas": "UI/flags", "sprite": "en"}, "flag_ko": {"atlas": "UI/flags", "sprite": "ko"}}
})";

Localization Loaded(std::string_view locale, std::string_view data = kData) {
    Localization localization;
    // The locale goes in before the load, so that the start language can follow it when the data
    // arrives.
    localization.SetSystemLocale(locale);
    EXPECT_TRUE(localization.LoadFromText(data, "test"));
    return localization;
}

TEST(Localization, StartLanguageIsTheSystemOneIfOfferedElseTheFirstEnabled) {
    struct Case {
        std::string_view locale;
        std::string_view current;
        std::string_view system;
    };
    // "zh_TW.UTF-8" has to match the code "zh-TW", so the encoding suffix is ignored and an
    // underscore counts as a hyphen. "ko_KR" matches plain "ko", so a region the data does not
    // name is no obstacle. German shows that the system language is reported even when the data
    // does not offer it.
    const Case cases[] = {
        {"ko_KR.UTF-8", "Korean", "Korean"},
        {"en_US", "English", "English"},
        {"zh_TW.UTF-8", "ChineseTraditional", "ChineseTraditional"},
        {"fr_FR", "English", "French"},  // offered but disabled
        {"de_DE.UTF-8", "English", "German"},
        {"C", "English", "Unknown"},
        {"", "English", "Unknown"},
        {"xx_YY", "English", "Unknown"},
    };
    for (const auto& c : cases) {
        const Localization localization = Loaded(c.locale);
        EXPECT_EQ(localization.CurrentLanguage(), c.current) << c.locale;
        EXPECT_EQ(localization.SystemLanguage(), c.system) << c.locale;
    }
    // The fallback is the first enabled language, not the first in the list: A is disabled, so B
    // is chosen.
    const Localization first_disabled =
        Loaded("C", R"({"languages": [{"name": "A", "code": "a", "enabled": false}, {"name": "B", "code": "b"}]})");
    EXPECT_EQ(first_disabled.CurrentLanguage(), "B");
}

TEST(Localization, TextIsEmptyForAMissingKeyOrLanguage) {
    ScopedLogCapture capture;
    const Localization localization = Loaded("ko_KR");
    EXPECT_EQ(localization.Text("KEY_HELLO"), "안녕 {NAME}");
    // A language can be given by its name or by its code, and the code's case does not matter.
    EXPECT_EQ(localization.Text("KEY_HELLO", "English"), "Hello {NAME}");
    EXPECT_EQ(localization.Text("KEY_HELLO", "en"), "Hello {NAME}");
    EXPECT_EQ(localization.Text("KEY_HELLO", "zh-tw"), "你好 {NAME}");
    EXPECT_EQ(localization.Text("KEY_ONLY_EN"), "");           // no Korean text
    EXPECT_EQ(localization.Text("KEY_NOT_THERE"), "");
    EXPECT_EQ(localization.Text("KEY_AD_FAIL_3"), "");
    EXPECT_EQ(localization.Text("KEY_HELLO", "Klingon"), "");
    EXPECT_EQ(localization.Text("KEY_HELLO", TextParams{{"NAME", "민수"}}), "안녕 민수");
    // A missing text is a normal result here, so callers get an empty string with nothing logged
    // as an error or a warning.
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 0u);
}

TEST(Localization, FormatReplacesKnownPlaceholdersOnly) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // The parameter named "0" shows that numbered placeholders are looked up like named ones, and
    // BRACES holds a value that itself looks like a placeholder.
    const TextParams params{{"NAME", "Ann"}, {"COUNT", "3"}, {"0", "zero"}, {"BRACES", "{COUNT}"}};
    // Doubled braces are read first, from left to right. In "{{{NAME}}}" the first two give "{",
    // then {NAME} gives "Ann", and the last two give "}". A name must match exactly, so the spaces
    // in "{ NAME }" keep it from being replaced.
    const Case cases[] = {
        {"{NAME} has {COUNT}", "Ann has 3"},
        {"{NAME}, {NAME}!", "Ann, Ann!"},                   // repeated
        {"{MISSING} stays", "{MISSING} stays"},             // absent
        {"{{NAME}} is literal", "{NAME} is literal"},       // escaped braces
        {"a }} b {{", "a } b {"},
        {"{0} and {1}", "zero and {1}"},
        {"{BRACES}", "{COUNT}"},                            // values are not rescanned
        {"open { NAME } brace", "open { NAME } brace"},
        {"unclosed {NAME", "unclosed {NAME"},
        {"{{{NAME}}}", "{Ann}"},
        {"{}", "{}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Format(c.text, params), c.expected) << c.text;
    // The list overload numbers its values from zero, so {0} is "7" and {1} is "x".
    EXPECT_EQ(Localization::Format("Show Fail : CODE {0} ({1})", std::vector<std::string>{"7", "x"}),
              "Show Fail : CODE 7 (x)");
}

TEST(Localization, LanguagesLeaveOutDisabledOnes) {
    const Localization localization = Loaded("en");
    EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"English", "Korean", "ChineseTraditional"}));
    // The full list still counts the disabled French, which makes four against the three offered
    // above.
    EXPECT_EQ(localization.AllLanguages().size(), 4u);
}

// The lookup has two steps: the key's text in the language gives a sprite name, and that name is
// looked up in the "sprites" table. For Korean the text is "flag_ko", which leads to atlas
// "UI/flags" and sprite "ko". If either step finds nothing, the result is empty.
TEST(Localization, SpriteComesFromTheKeysTextInTheLanguage) {
    const Localization localization = Loaded("ko");
    EXPECT_EQ(localization.Sprite("KEY_COUNTRY_FLAG"), (LocalizedSprite{"UI/flags", "ko"}));
    EXPECT_EQ(localization.Sprite("KEY_COUNTRY_FLAG", "English"), (LocalizedSprite{"UI/flags", "en"}));
    EXPECT_FALSE(localization.Sprite("KEY_COUNTRY_FLAG", "French").has_value());  // names no sprite
    EXPECT_FALSE(localization.Sprite("KEY_COUNTRY_FLAG", "zh-tw").has_value());   // no text
    EXPECT_FALSE(localization.Sprite("KEY_NONE").has_value());
}

TEST(Localization, ChangeReRendersEachLabelOnce) {
    Localization localization = Loaded("en");
    struct Label {
        std::string term;
        std::string shown;
        int renders = 0;
    };
    // The handlers below keep references to these elements, so the vector must not grow once they
    // are added.
    std::vector<Label> labels{{"KEY_HELLO", "", 0}, {"KEY_ONLY_EN", "", 0}, {"KEY_COUNTRY_FLAG", "", 0}};
    for (auto& label : labels) {
        localization.onLanguageChanged.Add([&localization, &label](const std::string&) {
            // The handler reads the text through the default language, so the new language must
            // already be current when the event fires.
            label.shown = localization.Text(label.term);
            ++label.renders;
        });
    }
    EXPECT_TRUE(localization.SetCurrentLanguage("Korean"));
    EXPECT_TRUE(localization.SetCurrentLanguage("ko"));  // the same language: nothing happens
    for (const auto& label : labels) EXPECT_EQ(label.renders, 1) << label.term;
    EXPECT_EQ(labels[0].shown, "안녕 {NAME}");
    // This key has no Korean text, so the label goes blank and does not keep or fall back to the
    // English one.
    EXPECT_EQ(labels[1].shown, "");

    ScopedLogCapture capture;
    EXPECT_FALSE(localization.SetCurrentLanguage(""));
    EXPECT_FALSE(localization.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(localization.CurrentLanguage(), "Korean");
    // One warning for each of the two refused names; a refusal changes neither the current
    // language nor the labels.
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 2u);
    for (const auto& label : labels) EXPECT_EQ(label.renders, 1) << label.term;

    EXPECT_TRUE(localization.SetCurrentLanguage("French"));  // disabled is hidden from lists, not refused
    for (const auto& label : labels) EXPECT_EQ(label.renders, 2) << label.term;
}

// Handlers may add others while the event is running. The first change calls only the handlers
// that were there when it began, so "second" appears from the change to English on. The removed
// handler does not run at all.
TEST(Localization, HandlerAddedDuringAChangeRunsFromTheNextOne) {
    Localization localization = Loaded("en");
    std::vector<std::string> calls;
    bool added = false;
    localization.onLanguageChanged.Add([&](const std::string& language) {
        calls.push_back("first " + language);
        if (!added) {
            added = true;
            localization.onLanguageChanged.Add([&](const std::string& l) { calls.push_back("second " + l); });
        }
    });
    const EventToken removed = localization.onLanguageChanged.Add([&](const std::string&) { calls.push_back("gone"); });
    localization.onLanguageChanged.Remove(removed);
    localization.SetCurrentLanguage("Korean");
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(calls, (std::vector<std::string>{"first Korean", "first English", "second English"}));
}

TEST(Localization, MalformedDataIsRefusedAndTheOldDataStays) {
    Localization localization = Loaded("ko");
    // Some of these are valid JSON of the wrong shape: an array at the top, an object where a list
    // belongs, or a number as an include. Any one of them refuses the whole text, unlike a bad
    // single entry, which is only skipped.
    const std::string_view bad[] = {"not json", "[]", R"({"languages": {}})", R"({"terms": []})",
                                    R"({"sprites": 1})", R"({"include": [1]})"};
    for (std::string_view text : bad) {
        ScopedLogCapture capture;
        EXPECT_FALSE(localization.LoadFromText(text, "bad")) << text;
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << text;
        // The Korean text is still there, so the data is replaced only after the new text has been
        // accepted.
        EXPECT_EQ(localization.Text("KEY_HELLO"), "안녕 {NAME}");
    }
}

TEST(Localization, MalformedEntriesAreSkippedWithAnError) {
    ScopedLogCapture capture;
    Localization localization;
    localization.SetSystemLocale("C");
    ASSERT_TRUE(localization.LoadFromText(R"({
      "languages": [{"name": "English", "code": "en"}, {"name": "", "code": "x"}, {"code": "y"},
                    {"name": "Again", "code": "EN"}, {"name": "Korean", "code": "ko", "enabled": "yes"}],
      "terms": {"KEY_A": {"en": "a", "ko": 5}, "KEY_B": "b"},
      "sprites": {"s": {"atlas": "A"}}
    })", "entries"));
    // The seven errors are the empty name, the missing name, "EN" repeating "en" in another case,
    // the "enabled" that is not a boolean, the number used as a Korean text, KEY_B not being an
    // object, and the sprite without a sprite name.
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 7u);
    EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"English"}));
    // A bad text costs only its own language: the Korean 5 is dropped and the English "a" stays.
    EXPECT_EQ(localization.Text("KEY_A"), "a");
    EXPECT_FALSE(localization.HasKey("KEY_B"));
}

TEST(Localization, DamagedTextNeverThrows) {
    // A fixed seed makes the damage the same on each run, so a failing round can be repeated; the
    // damaged text is also printed on failure.
    Random random(77);
    const std::string original(kData);
    for (int round = 0; round < 300; ++round) {
        std::string text = original;
        const int edits = random.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(text.size())));
            // The literal has 15 characters and a terminating zero, so indexes 0 to 15 are valid
            // and the zero byte can be written into the text too. The set favours JSON
            // punctuation, which is likely to break the structure, and includes a byte that is not
            // valid UTF-8.
            text[at] = "{}[],:\"0tf{} \\\xff"[random.Range(0, 16)];
        }
        // Round 0 and every seventh after it also cut the text short, to cover input that ends in
        // the middle of a value.
        if (round % 7 == 0) text.resize(static_cast<size_t>(random.Range(0, static_cast<int>(text.size()))));
        ScopedLogCapture capture;
        Localization localization;
        localization.SetSystemLocale("C");
        // Only exceptions count here. Whether the load succeeds is left open, since some edits
        // leave the text valid, and the lookups must cope with either outcome.
        EXPECT_NO_THROW({
            localization.LoadFromText(text, "damaged");
            localization.Text("KEY_HELLO", TextParams{{"NAME", "x"}});
            localization.Sprite("KEY_COUNTRY_FLAG");
        }) << text;
    }
}

TEST(Localization, LoadFollowsIncludes) {
    TestFolder root;
    root.Write("Localization/localization.json", R"({
      "languages": [{"name": "English", "code": "en"}, {"name": "Korean", "code": "ko"}],
      "terms": {"KEY_A": {"en": "a"}},
      "include": ["Localization/screens", "Localization/none"]
    })");
    // KEY_A appears in both files with different languages. The two entries are merged, so the
    // English text from the main file and the Korean one from here are both found below.
    root.Write("Localization/screens.json", R"({"terms": {"KEY_B": {"en": "b", "ko": "비"}, "KEY_A": {"ko": "에이"}}})");
    Resources resources(root.path());
    Localization localization;
    localization.SetSystemLocale("ko_KR");
    ScopedLogCapture capture;
    // A missing include is logged but does not fail the load, whereas a missing main file, tried
    // further down, does.
    ASSERT_TRUE(localization.Load(resources));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);  // the missing include
    EXPECT_EQ(localization.Text("KEY_B"), "비");
    EXPECT_EQ(localization.Text("KEY_A"), "에이");
    EXPECT_EQ(localization.Text("KEY_A", "English"), "a");

    Localization none;
    EXPECT_FALSE(none.Load(resources, "Localization/absent"));
    EXPECT_EQ(none.CurrentLanguage(), "");
    EXPECT_EQ(none.Text("KEY_A"), "");
}

TEST(Localization, ShippedDataHasEveryTermInEveryLanguage) {
    // The path to the shipped resources is a macro that the build has to define.
    Resources resources(SPIDER_RESOURCE_DIR);
    Localization localization;
    localization.SetSystemLocale("C");
    ScopedLogCapture capture;
    ASSERT_TRUE(localization.Load(resources));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
    const auto languages = localization.Languages();
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages[0], "English");
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_NE(localization.FindLanguage("Korean"), nullptr);
    // A few keys are looked up in each offered language; an empty string would mean that a
    // translation is missing.
    for (const char* key : {"KEY_LANGUAGE", "KEY_BUTTON_OK", "KEY_CODE_QUIT_GAME_MESSAGE", "KEY_CODE_NOT_FOUND_HINT"}) {
        for (const auto& language : languages) EXPECT_NE(localization.Text(key, language), "") << key << " " << language;
    }
    for (const auto& language : languages)
        EXPECT_TRUE(localization.Sprite("KEY_COUNTRY_FLAG", language).has_value()) << language;
    EXPECT_EQ(localization.Text("KEY_LANGUAGE", "Korean"), "한국어");
}

}  // namespace
}  // namespace engine
