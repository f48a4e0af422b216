/*
 * Checks how the game options become JSON text and back, and when a changed option raises its
 * event. The fixture makes a two-language localization current, initialises one manager, and the
 * tests reach the option objects through the static instance() of each type or through the manager
 * by option type. A manager is filled once, by LoadFromJsonText or, after that has refused an
 * empty text, by DefaultSetting, and SaveToJsonText gives an empty text until then. The instances
 * are shared between managers, so a test that initialises another one has to publish its own
 * again.
 */
#include "core/info/game_option_info_manager.h"

#include <gtest/gtest.h>

#include "core/info/option_infos.h"
#include "engine/base/log.h"
#include "engine/localization.h"

namespace Client::Info {
namespace {

using Data::Definition::SpiderSuitType;

// Compared as a whole string, so key order and spacing count as much as the values. The language
// matches the one the fixture makes current.
constexpr const char* kFirstRun =
    R"({"Base":{"bgm":true,"fx":true,"vibration":true,"notification":true,"left_hand":false},)"
    R"("Localization":{"language":"English"},"Spider":{"spider_suit_type":"Suit_1"},"FreeCell":{"auto_movable":true},)"
    R"("Klondike":{"scoring_type":"Normal","three_draw_mode":false,"auto_hint":false}})";

class GameOptionInfoManagerTest : public ::testing::Test {
protected:
    // The localization is filled and made current before Init(), so a lookup of the current
    // language from the manager finds it.
    GameOptionInfoManagerTest() {
        language_.LoadFromText(R"({"languages":[{"name":"English","code":"en"},{"name":"Korean","code":"ko"}]})",
                               "test");
        language_.SetCurrentLanguage("English");
        engine::Localization::SetCurrent(&language_);
        manager_.Init();
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // language_ still exists.
    ~GameOptionInfoManagerTest() override { engine::Localization::SetCurrent(nullptr); }

    BaseGameOptionInfo& base() { return *GameOptionInfo<BaseGameOptionInfo>::instance(); }

    engine::Localization language_;
    GameOptionInfoManager manager_;
};

TEST_F(GameOptionInfoManagerTest, FirstRunTextAndNoEventsFromDefaults) {
    int raised = 0;
    // Added before the load and the defaults, so an event raised by either would be counted.
    base().onChangeNotification().Add([&](bool) { ++raised; });
    // The refused empty text leaves the manager unfilled: the save gives an empty text and
    // DefaultSetting() can still take effect.
    EXPECT_FALSE(manager_.LoadFromJsonText(""));
    EXPECT_EQ(manager_.SaveToJsonText(), "");
    manager_.DefaultSetting();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(manager_.SaveToJsonText(), kFirstRun);
}

TEST_F(GameOptionInfoManagerTest, RoundTripIsByteIdentical) {
    // Every value except "fx" differs from kFirstRun, so a default slipping in place of a loaded
    // value breaks the comparison.
    const std::string text =
        R"({"Base":{"bgm":false,"fx":true,"vibration":false,"notification":false,"left_hand":true},)"
        R"("Localization":{"language":"Korean"},"Spider":{"spider_suit_type":"Suit_4"},"FreeCell":{"auto_movable":false},)"
        R"("Klondike":{"scoring_type":"VegasAcc","three_draw_mode":true,"auto_hint":true}})";
    ASSERT_TRUE(manager_.LoadFromJsonText(text));
    EXPECT_EQ(manager_.SaveToJsonText(), text);
}

TEST_F(GameOptionInfoManagerTest, SettersRaiseOnlyOnChange) {
    manager_.DefaultSetting();
    std::vector<bool> bgm;
    base().onChangeBgm().Add([&](bool v) { bgm.push_back(v); });
    // bgm is already true by default, so this call is silent; true to false raises once and the
    // repeated false is silent, which leaves the list {false}.
    base().SetBgm(true);
    base().SetBgm(false);
    base().SetBgm(false);
    EXPECT_EQ(bgm, std::vector<bool>{false});

    auto& language = *GameOptionInfo<LocalizationGameOptionInfo>::instance();
    std::vector<std::string> languages;
    language.onChangeLanguage().Add([&](const std::string& v) { languages.push_back(v); });
    language.SetLanguage("English");
    // "French" is not in the fixture's language list, yet it is stored and announced: the setter
    // compares with the old value, not with the list.
    language.SetLanguage("French");
    EXPECT_EQ(languages, std::vector<std::string>{"French"});

    auto& spider = *GameOptionInfo<SpiderOptionInfo>::instance();
    int suits = 0;
    spider.onChangeSuitType().Add([&](SpiderSuitType) { ++suits; });
    spider.SetSpirderSuitType(SpiderSuitType::Suit_2);
    spider.SetSpirderSuitType(SpiderSuitType::Suit_2);
    EXPECT_EQ(suits, 1);

    auto& klondike = *GameOptionInfo<KlondikeOptionInfo>::instance();
    int klondike_events = 0;
    klondike.onChangeAutomovable().Add([&](bool) { ++klondike_events; });
    klondike.SetScoringType(ScoringType::Vegas);
    // Neither this change nor the scoring type may reach the handler above, which listens to a
    // different option.
    klondike.SetThreeDrawMode(true);
    EXPECT_EQ(klondike.scoringType(), ScoringType::Vegas);
    EXPECT_EQ(klondike_events, 0);
}

TEST_F(GameOptionInfoManagerTest, MissingKeysKeepMadeValuesMissingRecordsTakeDefaults) {
    // Three cases in one text: a record lacking some keys, an empty record, and records that are
    // absent altogether, such as FreeCell.
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Base":{"bgm":false},"Localization":{}})"));
    EXPECT_FALSE(base().isBgm());
    // Made value, not the default: a stored Base without "notification" keeps notifications off.
    EXPECT_FALSE(base().isNotification());
    EXPECT_EQ(GameOptionInfo<LocalizationGameOptionInfo>::instance()->language(), "");
    EXPECT_TRUE(GameOptionInfo<FreeCellOptionInfo>::instance()->isAutoMovable());
}

// A stored text and the two option values expected after loading it.
struct BadValueCase {
    const char* text;
    SpiderSuitType suit;
    bool bgm;
};

TEST_F(GameOptionInfoManagerTest, BadValuesKeepTheMadeValue) {
    // A suit has to be the text of a known name, so "7" and the number 2 are both passed over. The
    // fourth row shows that a good value in one record is kept when another record holds a bad
    // one.
    const BadValueCase cases[] = {
        {R"({"Spider":{"spider_suit_type":"7"}})", SpiderSuitType::Suit_1, true},
        {R"({"Spider":{"spider_suit_type":"Unknown"}})", SpiderSuitType::Suit_1, true},
        {R"({"Spider":{"spider_suit_type":2}})", SpiderSuitType::Suit_1, true},
        {R"({"Spider":{"spider_suit_type":"Suit_2"},"Base":{"bgm":"yes"}})", SpiderSuitType::Suit_2, true},
        {R"({"Base":{"bgm":0}})", SpiderSuitType::Suit_1, true},
    };
    for (const auto& c : cases) {
        // A manager accepts one load only, so each row needs its own.
        GameOptionInfoManager fresh_manager;
        fresh_manager.Init();
        engine::ScopedLogCapture capture;
        ASSERT_TRUE(fresh_manager.LoadFromJsonText(c.text)) << c.text;
        EXPECT_EQ(fresh_manager.GetGameInfoByGameOptionType<SpiderOptionInfo>(GameOptionType::Spider)->spiderSuitType(),
                  c.suit)
            << c.text;
        EXPECT_EQ(fresh_manager.GetGameInfoByGameOptionType<BaseGameOptionInfo>(GameOptionType::Base)->isBgm(), c.bgm)
            << c.text;
        EXPECT_GE(capture.sink().lines().size(), 1u) << c.text;
    }
    // The test's own manager is published again for the other cases.
    manager_.Init();
}

TEST_F(GameOptionInfoManagerTest, SecondLoadIsRefusedAndDefaultSettingDoesNothingOnceLoaded) {
    ASSERT_TRUE(manager_.LoadFromJsonText(R"({"Base":{"bgm":false}})"));
    EXPECT_FALSE(manager_.LoadFromJsonText(R"({"Base":{"bgm":true}})"));
    // Would turn bgm back to true if it still acted on a loaded manager.
    manager_.DefaultSetting();
    EXPECT_FALSE(base().isBgm());
    EXPECT_FALSE(manager_.LoadFromJsonText("not json"));
    EXPECT_FALSE(manager_.LoadFromJsonText("[]"));
}

}  // namespace
}  // namespace Client::Info
