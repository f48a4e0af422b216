// The analytics catalogue as one table: every event, attribution event and user property the
// services build, driven through its building operation and the facade and app helper to the sink,
// with its name, its keys in order and each value's type.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Client::Base::AnalyticsEvent;
using Client::Base::EvValue;
using Kind = AnalyticsEvent::Kind;

// 't' text, 'i' integer.
using Keys = std::vector<std::pair<std::string, char>>;

// One expected record. The build function triggers it, and kind and name together find it in the
// sink. The name also becomes the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
struct Row {
    const char* name;
    Kind kind;
    std::function<void(ServicesFixture&, KV_AppHelper&)> build;
    Keys keys;  // after the common parameters for analytics events
};

// Shortens the table rows, which mostly call the analytics facade directly.
AnalyticManager& A() { return AnalyticManager::Instance(); }

// Runs the whole start-up for the rows whose records come out of it. A failed assertion returns
// from this function alone; the test then goes on to look for the record.
void StartUp(ServicesFixture& f, KV_AppHelper& helper) { ASSERT_GT(f.RunStartUp(helper), 0); }

// "yyyy-MM-dd HH:mm:ss".
bool IsStamp(const std::string& text) {
    // Each d stands for one digit and other characters must match as they are. The check is on
    // form alone: "2026-03-04 00:00:00" passes, but so would a month of 99.
    const std::string form = "dddd-dd-dd dd:dd:dd";
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        // The cast matters because isdigit is undefined for a negative char other than EOF.
        if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != form[i]) return false;
    }
    return true;
}

// Anything that is neither text nor a 64-bit integer becomes 'f'. No row expects 'f', so a value
// that turns into a floating-point number fails its row.
char TypeOf(const EvValue& value) {
    if (std::holds_alternative<std::string>(value)) return 't';
    if (std::holds_alternative<int64_t>(value)) return 'i';
    return 'f';
}

// Shared by the three ads events. The key goes in as an integer but must come out as text, hence
// the 't'. It is defined above the table because the rows copy it when they are built.
const Keys kAdKeys = {{"ad_type", 't'}, {"ad_key", 't'}, {"log_type", 't'}, {"play_mode", 't'}};

// The table is built at the first call and the same vector is returned afterwards. One operation
// can build several records: LoadGameDataComplete stands behind load_gamedata, account_check,
// reg_date and last_login_date, which is why the test searches by kind and name instead of taking
// the newest record.
const std::vector<Row>& Catalogue() {
    static const std::vector<Row> rows = {
        // Analytics events.
        {"init_appHelper_complete", Kind::Event, StartUp, {}},
        {"sign_up", Kind::Event, StartUp, {{"method", 't'}}},
        {"click_local_push", Kind::Event, [](auto&, auto&) { A().ClickLocalPush(); }, {}},
        {"load_gamedata", Kind::Event, [](auto&, auto&) { HelperManager::Instance().LoadGameDataComplete(); }, {}},
        {"account_check", Kind::Event, [](auto&, auto&) { HelperManager::Instance().LoadGameDataComplete(); },
         {{"user_type", 't'}}},
        {"terms_check", Kind::Event, [](auto&, auto&) { A().TermsCheck(); }, {}},
        {"terms_accept", Kind::Event, [](auto&, auto&) { A().TermsAccept(); }, {}},
        {"loading_complete", Kind::Event, [](auto&, auto&) { HelperManager::Instance().InitDone(); }, {}},
        {"play_start", Kind::Event, [](auto&, auto&) { A().PlayStart("basic", "key-1", "4", "1, 2, 3, 4", "31337"); },
         {{"start_type", 't'}, {"play_key", 't'}, {"play_mode", 't'}, {"play_theme", 't'}, {"play_seed", 't'}}},
        {"play_end", Kind::Event,
         [](auto&, auto&) {
             // Thirteen arguments for the thirteen keys below. The mix is what the types check:
             // play_key is text between integers, and the record flags travel as one text.
             A().PlayEnd("success", 125, "key-1", 900, 120, 80, "True, False, True", 10, 5, "2, 1", "4", "1, 1, 1, 1",
                         "31337");
         },
         {{"end_type", 't'}, {"play_time", 'i'}, {"play_key", 't'}, {"result_score", 'i'}, {"result_time", 'i'},
          {"result_move", 'i'}, {"new_record_flag", 't'}, {"stat_plays", 'i'}, {"stat_wins", 'i'}, {"use_item", 't'},
          {"play_mode", 't'}, {"play_theme", 't'}, {"play_seed", 't'}}},
        {"item_inout", Kind::Event,
         [](auto&, auto&) { A().ItemInout("game_item", "hint", "use", "play", "move3", "1", "1, 1, 1, 1", "7"); },
         {{"item_type", 't'}, {"item_sub_type", 't'}, {"trans_type", 't'}, {"log_type", 't'}, {"log_sub_type", 't'},
          {"play_mode", 't'}, {"play_theme", 't'}, {"play_seed", 't'}}},
        {"ads_imps", Kind::Event, [](auto&, auto&) { A().AdsImps("interstitial", 1234567, "new_game", "1"); }, kAdKeys},
        {"ads_start", Kind::Event, [](auto&, auto&) { A().AdsStart("interstitial", 1234567, "new_game", "1"); }, kAdKeys},
        {"ads_end", Kind::Event, [](auto&, auto&) { A().AdsEnd("interstitial", 1234567, "replay", "2"); }, kAdKeys},
        {"other_games", Kind::Event, [](auto&, auto&) { A().OtherGame("1", "0", "Klondike", "market://details?id=k"); },
         {{"play_mode", 't'}, {"banner_position", 't'}, {"recommened_game", 't'}, {"landing_URL", 't'}}},
        {"menu_move", Kind::Event, [](auto&, auto&) { A().MenuMove("games_new"); }, {{"menu_status", 't'}}},
        {"mode_change", Kind::Event, [](auto&, auto&) { A().ModeChange("1", "4"); },
         {{"past_mode", 't'}, {"cur_mode", 't'}}},
        // Attribution events: text pairs, no common parameters.
        {"af_first_open", Kind::AttributionEvent, StartUp, {{"user_id", 't'}}},
        {"af_first_play_start", Kind::AttributionEvent, [](auto&, auto&) { A().AF_FirstPlayOpen(); }, {{"user_id", 't'}}},
        {"af_tutorial", Kind::AttributionEvent, [](auto&, auto&) { A().AF_Tutorial(); }, {{"user_id", 't'}}},
        {"af_d1", Kind::AttributionEvent, [](auto&, KV_AppHelper& h) { h.LogOnceAF("af_d1"); }, {{"user_id", 't'}}},
        {"af_d3", Kind::AttributionEvent, [](auto&, KV_AppHelper& h) { h.LogOnceAF("af_d3"); }, {{"user_id", 't'}}},
        {"af_d7", Kind::AttributionEvent, [](auto&, KV_AppHelper& h) { h.LogOnceAF("af_d7"); }, {{"user_id", 't'}}},
        {"af_ad_imp_interstitial", Kind::AttributionEvent, [](auto&, auto&) { A().AF_AD_Imp_Interstitial(); },
         {{"user_id", 't'}, {"count", 't'}}},
        {"af_ad_clicked", Kind::AttributionEvent, [](auto&, auto&) { HelperManager::Instance().Interstitial_Click(); },
         {{"user_id", 't'}, {"count", 't'}, {"ad_type", 't'}}},
        // User properties: one text value each.
        {"LANG", Kind::UserProperty, StartUp, {{"value", 't'}}},
        {"reg_date", Kind::UserProperty, [](auto&, auto&) { HelperManager::Instance().LoadGameDataComplete(); },
         {{"value", 't'}}},
        {"last_login_date", Kind::UserProperty,
         [](auto&, auto&) { HelperManager::Instance().LoadGameDataComplete(); }, {{"value", 't'}}},
    };
    return rows;
}

// Each row becomes a test of its own, so a failure names its event and does not hide the others.
class CatalogueTest : public ::testing::TestWithParam<Row> {};

TEST_P(CatalogueTest, NameKeysInOrderAndValueTypes) {
    const Row& row = GetParam();
    // Built anew for each row, on Android for all of them; the sign_up method checked below is the
    // one for this platform.
    ServicesFixture f(engine::PlatformKind::Android);
    KV_AppHelper& helper = f.StartHelper();
    // Drops what StartHelper may have logged, so a record found below comes from the build step.
    f.sink().Clear();
    row.build(f, helper);
    // Searches by both kind and name, since reg_date is a user property here and also a parameter
    // of the analytics events.
    const AnalyticsEvent* e = f.sink().Last(row.kind, row.name);
    // Has to stop the test, because everything below reads through the pointer.
    ASSERT_NE(e, nullptr) << row.name << " was not built";
    Keys expected = row.keys;
    if (row.kind == Kind::Event) {
        // The common parameters come first, so play_start is expected with 4 + 5 = 9 parameters.
        // Attribution events and user properties are compared with their own keys alone.
        expected.insert(expected.begin(),
                        {{"user_id", 't'}, {"reg_date", 't'}, {"date_flag", 't'}, {"day_since_install", 'i'}});
    }
    // A fatal check: the loop indexes both lists up to the expected size and would read past the
    // end of a shorter one.
    ASSERT_EQ(e->params.size(), expected.size()) << row.name;
    // Comparing by position makes the order part of the catalogue; a moved key fails even if the
    // set of keys is the same.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(e->params[i].first, expected[i].first) << row.name << " key " << i;
        EXPECT_EQ(TypeOf(e->params[i].second), expected[i].second) << row.name << " " << expected[i].first;
    }
    // The value forms the catalogue fixes.
    if (row.kind == Kind::Event) {
        // Ties the event to the id the running helper holds, not to a fixed text.
        EXPECT_EQ(e->Param("user_id"), helper.ev_uuid());
        EXPECT_TRUE(IsStamp(e->Param("reg_date"))) << e->Param("reg_date");
        EXPECT_EQ(e->Param("date_flag"), "Offline");
    }
    // Applies to the ads rows, the ones that carry this key. The number 1234567 must arrive as
    // plain digits, without separators.
    if (e->Value("ad_key")) {
        EXPECT_EQ(e->Param("ad_key"), "1234567");
    }
    // Copied into a string so that the comparisons below compare text and not pointers.
    const std::string name = row.name;
    if (name == "sign_up") {
        EXPECT_EQ(e->Param("method"), "Google");
    }
    if (name == "af_ad_clicked") {
        EXPECT_EQ(e->Param("ad_type"), "interstital");
    }
    // These are the user properties, with the stamp under "value"; the reg_date checked further up
    // is a common parameter of events.
    if (name == "reg_date" || name == "last_login_date") {
        EXPECT_TRUE(IsStamp(e->Param("value"))) << e->Param("value");
    }
}

// The catalogue is the source of the tests, so a new row is run without further code.
INSTANTIATE_TEST_SUITE_P(Spec, CatalogueTest, ::testing::ValuesIn(Catalogue()), [](const auto& info) {
    return std::string(info.param.name);
});

}  // namespace
}  // namespace PJ::Helper::Test
