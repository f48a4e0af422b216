// The platform services through the real title and game page: the analytics records of a first run
// and the interstitial of a later deal, on a fixed clock.
#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/time_util.h"
#include "records/adv_control_info_manager.h"

namespace app::testing {
namespace {

using Client::UI::PopupUIType;
using PJ::Helper::AdsSdkStandIn;

constexpr int64_t kStartMs = 1'714'554'000'000;  // 2024-05-01 09:00:00 UTC

std::tm UtcTm(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm out{};
    gmtime_r(&seconds, &out);
    return out;
}

struct Record {
    uint64_t frame = 0;
    std::string kind;
    std::string name;  // the event's name, the property's key; empty for a user id
    nlohmann::json line;
};

class ServicesFlow : public GameFlow, public ::testing::WithParamInterface<engine::PlatformKind> {
protected:
    ServicesFlow() { TimeUtil::SetSource(clock_); }

    ProgramOptions KindOptions() const {
        ProgramOptions options = Options();
        options.platform = GetParam();
        return options;
    }
    ~ServicesFlow() override {
        Stop();
        TimeUtil::SetSource(nullptr);
    }

    void AdvanceClock(int seconds) {
        now_ms_ += static_cast<int64_t>(seconds) * 1000;
        clock_->Set(now_ms_, UtcTm(now_ms_));
    }

    std::vector<Record> Records() const {
        std::vector<Record> out;
        std::ifstream in(dir_ / "analytics.jsonl");
        for (std::string text; std::getline(in, text);) {
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) {
                ADD_FAILURE() << "not a JSON line: " << text;
                continue;
            }
            Record r;
            r.frame = json.value("frame", uint64_t{0});
            r.kind = json.value("kind", "");
            r.name = json.contains("name") ? json.value("name", "") : json.value("key", "");
            r.line = json;
            out.push_back(std::move(r));
        }
        return out;
    }
    static std::string Dump(const std::vector<Record>& records) {
        std::string out;
        for (const Record& r : records) out += r.line.dump() + "\n";
        return out;
    }

    static int StockCount() {
        const auto* groups = Client::Object::SlotGroupManager::instance();
        const auto* deck = groups->GetSlotGroupBySlotGroupType(Client::Object::SlotGroupType::Deck);
        int count = 0;
        for (int i = 0; i < deck->GetCountOfSlot(); ++i) count += deck->GetSlotByIndex(i)->GetCountOfCard();
        return count;
    }

    int64_t now_ms_ = kStartMs;
    std::shared_ptr<FixedTimeSource> clock_ = std::make_shared<FixedTimeSource>(kStartMs, UtcTm(kStartMs));
};

// A first run: the helper's start-up records wait in memory while the terms are shown, and nothing
// is written; the agreement writes them in the order they were made, then the later ones follow.
TEST_P(ServicesFlow, BufferedAnalyticsEventsAreWrittenInOrderAfterConsent) {
    Boot(KindOptions());
    ASSERT_TRUE(StepUntilLine("Title terms shown", 200));
    Step(20);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "analytics.jsonl"));
    EXPECT_TRUE(LinesStartingWith("analytics ").empty()) << "a record was handed over before consent";

    rule()->SelectGameSeed(1);
    AgreeTerms();
    const uint64_t agreed = First("Title terms agreed");
    ASSERT_TRUE(StepUntilLine("Play enter Play", 20));
    Step(5);

    const std::vector<Record> records = Records();
    // What the helper and the title made before the agreement, in their order, then the agreement's
    // own event: the first record the player consented to.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"event", "init_appHelper_complete"}, {"event", "sign_up"},
        {"user_id", ""},                      {"user_property", "LANG"},
        {"af_event", "af_first_open"},        {"event", "load_gamedata"},
        {"event", "account_check"},           {"user_property", "reg_date"},
        {"user_property", "last_login_date"}, {"event", "terms_check"},
        {"event", "terms_accept"},
    };
    // Android also starts the attribution SDK at the end of the helper's start-up.
    if (GetParam() == engine::PlatformKind::Android) expected.insert(expected.begin() + 5, {"attribution_start", "start"});
    ASSERT_GT(records.size(), expected.size()) << Dump(records);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].kind, expected[i].first) << i << "\n" << Dump(records);
        EXPECT_EQ(records[i].name, expected[i].second) << i << "\n" << Dump(records);
        if (i + 1 < expected.size()) {
            EXPECT_LT(records[i].frame, agreed) << i;
        }
    }
    EXPECT_EQ(records[expected.size() - 1].frame, agreed);
    const char* method = GetParam() == engine::PlatformKind::Android ? "Google" : "Apple";
    EXPECT_EQ(records[1].line["params"].back(), (nlohmann::json::array({"method", method})));
    // Frames never go back.
    for (size_t i = 1; i < records.size(); ++i) EXPECT_LE(records[i - 1].frame, records[i].frame) << Dump(records);
    // Every record was handed over (traced) only from the agreement on.
    uint64_t first_written = 0;
    size_t written = 0;
    for (const Line& l : lines_) {
        if (l.text.rfind("analytics ", 0) != 0) continue;
        if (written++ == 0) first_written = l.frame;
    }
    EXPECT_EQ(first_written, agreed);
    EXPECT_EQ(written, records.size());

    // A second run remembers the consent: its records are written as they are made.
    const size_t first_run = records.size();
    Boot(KindOptions());
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 200));
    const std::vector<Record> again = Records();
    ASSERT_GT(again.size(), first_run);
    EXPECT_EQ(again[first_run].name, "init_appHelper_complete") << Dump(again);
    const auto traced = std::find_if(lines_.begin(), lines_.end(),
                                     [](const Line& l) { return l.text.rfind("analytics event init_appHelper_complete", 0) == 0; });
    ASSERT_NE(traced, lines_.end());
    EXPECT_EQ(traced->frame, again[first_run].frame) << "written as it was made";
}

// The first deal asks for no ad. After a win, the next deal's pre-deal interstitial goes through the
// logic agent, the facade, the app helper and the ad stand-in, which answers frames later; its shown
// ad stamps the pacing records, so a stock deal within the 300 s of the Deal rule asks for none, and
// one after it waits for its ad before the cards move.
TEST_P(ServicesFlow, ASecondDealsInterstitialRunsTheWholeRoadAndThePacingRulesDecide) {
    ProgramOptions options = KindOptions();
    options.dev.allow_force_result = true;
    Boot(options);
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    AdsSdkStandIn* ads = AdsStandIn();
    ASSERT_NE(ads, nullptr);
    AdsSdkStandIn::Script script;
    script.interstitial_frames = 6;
    ads->SetScript(script);

    // A stock deal in the very first deal: a first play, no ad.
    const int stock = StockCount();
    Tap(AimAt(*StockPile()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StockCount(), stock - 10);
    EXPECT_EQ(ads->CallCount("ShowInterstitial"), 0);

    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 2000));
    EXPECT_EQ(ads->CallCount("ShowInterstitial"), 0);
    TapPopupNode(PopupUIType::Result, "Confirm");
    ASSERT_TRUE(StepUntilLine("Ready interstitial answered", 60));
    const uint64_t asked = First("Ready interstitial asked");
    const uint64_t answered = First("Ready interstitial answered");
    ASSERT_EQ(ads->CallCount("ShowInterstitial"), 1);
    const uint64_t show_frame = [&] {
        for (const auto& call : ads->calls())
            if (call.name == "ShowInterstitial") return call.frame;
        return uint64_t{0};
    }();
    EXPECT_EQ(show_frame, asked) << "the SDK is asked in the frame the deal asks";
    EXPECT_GE(answered, asked + 6) << "answered on a later frame, after the ad's close";
    EXPECT_LE(answered, asked + 9);
    // The close loaded the next ad in the same frame.
    EXPECT_EQ(ads->CallCount("LoadInterstitial"), 2);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 20));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountEvents("ads_end"), 1);
    const auto* pacing = Client::Info::User::AdvControlInfoManagerImpl::instance();
    ASSERT_NE(pacing, nullptr);
    using Client::Info::User::AdvViewType;
    EXPECT_EQ(pacing->GetAdvControlByAdvViewType(AdvViewType::Deal)->lastViewTime(), Client::Info::DateTime::Now());

    // Within the Deal rule's 300 s: the cards are dealt at once, no ad.
    AdvanceClock(300);
    const int second_stock = StockCount();
    Tap(AimAt(*StockPile()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StockCount(), second_stock - 10);
    EXPECT_EQ(ads->CallCount("ShowInterstitial"), 1);

    // After it: the deal waits for the ad, which answers frames later; then the cards move.
    AdvanceClock(1);
    Tap(AimAt(*StockPile()));
    const uint64_t tapped = frame();
    ASSERT_EQ(ads->CallCount("ShowInterstitial"), 2);
    Step(3);
    EXPECT_EQ(StockCount(), second_stock - 10) << "dealt before the ad answered";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StockCount(), second_stock - 20);
    EXPECT_GE(frame(), tapped + 6);
    EXPECT_EQ(CountEvents("ads_end"), 2);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ServicesFlow,
                         ::testing::Values(engine::PlatformKind::Android, engine::PlatformKind::IOS,
                                           engine::PlatformKind::Other),
                         [](const auto& info) { return std::string(engine::PlatformKindName(info.param)); });

}  // namespace
}  // namespace app::testing
