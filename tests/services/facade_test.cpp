/*
 * Exercises the calls a game makes on HelperManager, and in two places on KV_AppHelper and
 * KV_Policy, against a test fixture. The usual path is to seed the prefs, start the helper, make
 * the call, then read back the prefs or the events caught by the fixture's sink. Seeding comes
 * before StartHelper because a stored user id is what turns a first run into a later one. Tests
 * that open links swap a recording opener into a global slot and take it out again before it goes
 * out of scope.
 */
#include <gtest/gtest.h>

#include "engine/url_opener.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Client::Base::AnalyticsEvent;

// The rows amount to this: a finished init answers true by itself, even with both keys at 0;
// before that, a first run answers false whatever the keys say, and a later run needs both keys at
// 1.
TEST(Facade, IsPolicyAgreeTruthTable) {
    struct Row {
        bool init_done, nru;
        int gos, send;
        bool expect;
    };
    const Row rows[] = {
        {false, true, 1, 1, false}, {false, false, 1, 1, true},  {false, false, 1, 0, false},
        {false, false, 0, 1, false}, {false, false, 0, 0, false}, {true, true, 0, 0, true},
    };
    for (const Row& row : rows) {
        ServicesFixture f;
        // `nru` stands for a first run here: with it set no user id is stored, as in row one,
        // where 1 and 1 still give false.
        if (!row.nru) f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored");
        f.prefs().SetInt("GOSPOLICY", row.gos);
        f.prefs().SetInt("SEND_AGREE", row.send);
        f.StartHelper();
        if (row.init_done) HelperManager::Instance().InitDone();
        EXPECT_EQ(HelperManager::Instance().IsPolicyAgree(), row.expect)
            << row.init_done << row.nru << row.gos << row.send;
    }
}

TEST(Facade, PolicyAgreeSetsBothKeys) {
    ServicesFixture f;
    f.StartHelper();
    EXPECT_FALSE(HelperManager::Instance().HasConsent());
    HelperManager::Instance().PolicyAgree();
    EXPECT_EQ(f.prefs().GetInt("SEND_AGREE"), 1);
    EXPECT_EQ(f.prefs().GetInt("GOSPOLICY"), 1);
    EXPECT_TRUE(HelperManager::Instance().HasConsent());
}

// A retention event goes out just on its exact day and only while its own key is unset. Day 8 with
// all keys clear sends nothing, so a missed af_d7 is not made up later.
TEST(Facade, InitDoneSendsAtMostOneRetentionEventOnce) {
    struct Row {
        int day;
        bool flag_set;
        const char* expect;  // "" for none
    };
    const Row rows[] = {{0, false, ""},     {1, false, "af_d1"}, {1, true, ""}, {3, false, "af_d3"},
                        {3, true, ""},      {7, false, "af_d7"}, {8, false, ""}};
    for (const Row& row : rows) {
        ServicesFixture f;
        f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored");
        // The fixture's clock stands at 2023-11-14, so the install date is counted back from the
        // 14th: row day 7 gives "2023-11-07", with the zero added below 10, and day 0 gives
        // "2023-11-14".
        const int day = 14 - row.day;
        f.prefs().SetString("INSTALL_DATE", "2023-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                                                "T00:00:00");
        for (const char* key : {"af_d1", "af_d3", "af_d7"}) f.prefs().SetInt(key, row.flag_set ? 1 : 0);
        KV_AppHelper& helper = f.StartHelper();
        // Checked first, because a wrong day count would make the retention results below
        // meaningless.
        ASSERT_EQ(helper.dayFromInstall(), row.day);
        HelperManager::Instance().InitDone();
        // The second call must add nothing: both the retention event and loading_complete are
        // still expected once.
        HelperManager::Instance().InitDone();
        int retention = 0;
        for (const char* key : {"af_d1", "af_d3", "af_d7"}) {
            const int n = f.sink().Count(AnalyticsEvent::Kind::AttributionEvent, key);
            // Summing over all three keys catches a second event under another key as well as a
            // repeat of the right one.
            retention += n;
            if (n) {
                EXPECT_EQ(std::string(key), row.expect);
            }
        }
        EXPECT_EQ(retention, std::string(row.expect).empty() ? 0 : 1) << row.day;
        EXPECT_EQ(f.sink().Count("loading_complete"), 1);
    }
}

TEST(Facade, LoadGameDataCompleteOnFirstAndLaterRuns) {
    for (bool first : {true, false}) {
        ServicesFixture f;
        if (!first) f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored");
        f.StartHelper();
        HelperManager::Instance().LoadGameDataComplete();
        EXPECT_EQ(f.sink().Count("load_gamedata"), 1);
        EXPECT_EQ(f.sink().Last("account_check")->Param("user_type"), first ? "new" : "existing");
        // The registration date is set as a user property on the first run and left unset on a
        // later one.
        EXPECT_EQ(f.sink().UserProperty("reg_date").has_value(), first);
        // 2023-11-14T22:13:20Z minus 8 hours.
        EXPECT_EQ(f.sink().UserProperty("last_login_date").value_or(""), "2023-11-14 14:13:20");
    }
}

TEST(Facade, EventsCarryTheCommonParametersFirstWithTheirTypes) {
    ServicesFixture f;
    f.StartHelper();
    // The array alternates names and values. The space in "my key" comes out as an underscore in
    // the event.
    HelperManager::Instance().LogEvent("x", {std::string("my key"), int64_t{7}});
    const AnalyticsEvent* e = f.sink().Last("x");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Keys(), (std::vector<std::string>{"user_id", "reg_date", "date_flag", "day_since_install", "my_key"}));
    // The day count has to stay an integer and not become text, so the stored type is checked as
    // well as the value.
    EXPECT_TRUE(std::holds_alternative<int64_t>(*e->Value("day_since_install")));
    EXPECT_TRUE(std::holds_alternative<std::string>(*e->Value("reg_date")));
    EXPECT_EQ(e->Param("date_flag"), "Offline");
    EXPECT_EQ(std::get<int64_t>(*e->Value("my_key")), 7);
    // Odd arrays: the facade builds the common parameters only; the helper builds nothing.
    HelperManager::Instance().LogEvent("odd", {std::string("k")});
    EXPECT_EQ(f.sink().Last("odd")->params.size(), 4u);
    KV_AppHelper::instance()->LogEvent("odd2", std::vector<Client::Base::EvValue>{std::string("k")});
    EXPECT_EQ(f.sink().Count("odd2"), 0);
}

TEST(Facade, GroupIdIsTheCharacterSumModuloTen) {
    ServicesFixture f;
    // 'z' is 122: ten of them and "ZZZZ" (90 each) sum to 1,580 → 0; add "6" (54) → 1,634 → 4.
    f.prefs().SetString(KV_AppHelper::kUserIdKey, "zzzzzzzzzzZZZZ6");
    f.StartHelper();
    EXPECT_EQ(HelperManager::Instance().GroupID(), 4);
}

TEST(Facade, EscapeUrlAndTheSupportMail) {
    // The plus sign and the space get different escapes, %2B and %20, and a character outside
    // ASCII is escaped byte by byte from its UTF-8 form, giving three escapes here.
    EXPECT_EQ(HelperManager::EscapeURL("a+b c\xE2\x80\xBB"), "a%2Bb%20c%E2%80%BB");
    ServicesFixture f;
    f.StartHelper();
    engine::RecordingUrlOpener opener;
    engine::UrlOpener::SetCurrent(&opener);
    HelperManager::Instance().Send_MailCS("Fernwick", "", "1.2.3");
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
    // global pointing at a dead local.
    engine::UrlOpener::SetCurrent(nullptr);
    ASSERT_EQ(opener.opened().size(), 1u);
    const std::string& url = opener.opened()[0];
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    EXPECT_EQ(url.rfind("mailto:?subject=%5BFernwick%5D%20&body=%E2%80%BB%20If%20you", 0), 0u) << url;
    EXPECT_NE(url.find("-vn%3A%201.2.3%0A-UserID%3A%20%0A-KV_GID%3A%200123abcd"), std::string::npos) << url;
}

TEST(UrlOpener, OnlyAllowedSchemesAreOpened) {
    engine::RecordingUrlOpener opener;
    for (const char* bad : {"javascript:x", "file:///etc/passwd", "intent://x", "", "noscheme", "http://a\nb"}) {
        EXPECT_FALSE(opener.Open(bad)) << bad;
    }
    for (const char* good : {"http://a", "HTTPS://b", "mailto:x@y", "market://details?id=z"}) {
        EXPECT_TRUE(opener.Open(good)) << good;
    }
    EXPECT_EQ(opener.opened().size(), 4u);
    EXPECT_EQ(opener.refusedCount(), 6);
}

}  // namespace
}  // namespace PJ::Helper::Test

#include "services/kv_policy.h"

namespace PJ::Helper::Test {
namespace {

TEST(Policy, BothTogglesSetOnlyTheFirstKeyAndTheButtonsOpenTheDocuments) {
    KV_AppHelper_Setting settings = ServicesFixture::DefaultSettings();
    settings.policy_url_1 = "https://docs.example/1";
    settings.policy_url_2 = "https://docs.example/2";
    ServicesFixture f(engine::PlatformKind::Other, settings);
    // With a user id stored this is a later run, so the final IsPolicyAgree is false because of
    // the missing second key and not because of a first run.
    f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored");
    f.StartHelper();
    engine::RecordingUrlOpener opener;
    engine::UrlOpener::SetCurrent(&opener);
    KV_Policy* policy = f.harness().world().CreateObject("Policy")->AddComponent<KV_Policy>();
    policy->ClickedAgreeBtns(1);
    // Button 1 opens the first document and button 5 the second, which the order of the recorded
    // addresses confirms.
    policy->ClickedAgreeBtns(5);
    policy->TG_agree1 = policy->TG_agree2 = true;
    // The toggles are plain fields, so setting them does nothing until this call reads them,
    // writes GOSPOLICY and locks them.
    policy->ChangeAgreeToggles();
    policy->ClickedAgreeBtns(1);  // both on: nothing
    engine::UrlOpener::SetCurrent(nullptr);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://docs.example/1", "https://docs.example/2"}));
    EXPECT_EQ(f.prefs().GetInt("GOSPOLICY"), 1);
    EXPECT_FALSE(policy->togglesInteractable());
    EXPECT_FALSE(HelperManager::Instance().IsPolicyAgree());  // SEND_AGREE is still 0
}

}  // namespace
}  // namespace PJ::Helper::Test
