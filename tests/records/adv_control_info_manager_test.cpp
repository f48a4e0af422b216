/*
 * Checks when ads may be shown, using a clock and a probability draw that the tests control. A
 * rule passes once its interval since the last view is over and the draw falls below its
 * probability; recording a view restarts the wait. Rules come from the defaults, from remote
 * configuration or from saved JSON, and the later tests check how each source replaces the list,
 * drops bad entries and is written back.
 */
#include "records/adv_control_info_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "tests/records/records_fixture.h"

namespace Client::Info::User {
namespace {

using Testing::LocalAt;

// A fake clock at a local time and a scripted draw that counts its calls.
class AdPacingTest : public ::testing::Test {
protected:
    // The clock is installed before Init so that the manager never sees real time. The draw reads
    // draw_ on each call, so a test can change the outcome between two queries.
    AdPacingTest() {
        clock_ = std::make_shared<FixedTimeSource>(0, LocalAt(2024, 5, 1, 9, 0, 0));
        TimeUtil::SetSource(clock_);
        pacing_.Init();
        pacing_.SetDraw([this] {
            ++draws_;
            return draw_;
        });
    }
    // The time source is shared by the process; without this reset later tests would keep running
    // on this fixture's clock.
    ~AdPacingTest() override { TimeUtil::SetSource(nullptr); }

    // Seconds after 09:00:00.
    void At(int seconds) {
        // Splits the offset into hour, minute and second: 3599 gives 09:59:59 and 301 gives
        // 09:05:01.
        clock_->Set(0, LocalAt(2024, 5, 1, 9 + seconds / 3600, (seconds / 60) % 60, seconds % 60));
    }
    // The ASSERT leaves only this helper, so the calling test carries on after a rejected
    // configuration.
    void Remote(const char* text) {
        const auto json = nlohmann::json::parse(text);
        ASSERT_TRUE(pacing_.CreateAdvControlInfoFromRemoteConfigData(&json));
    }
    std::string Saved() const { return pacing_.SaveToJsonData().dump(); }

    engine::ScopedLogCapture logs_;
    std::shared_ptr<FixedTimeSource> clock_;
    AdvControlInfoManagerImpl pacing_;
    int draw_ = 0;
    int draws_ = 0;
};

// The interval must be exceeded, not just reached. Counting the draws shows that a placement still
// waiting is turned down before any probability is drawn.
TEST_F(AdPacingTest, DealIntervalBoundaryDrawsOnlyOnceItPassed) {
    pacing_.DefaultSetting();
    EXPECT_EQ(AdvControlInfoManagerImpl::instance(), &pacing_);
    draw_ = 99;
    EXPECT_TRUE(pacing_.IsShowableAdvByAdviewType(AdvViewType::Deal));  // unset last view: passes at launch
    EXPECT_EQ(draws_, 1);

    // The clock still stands at 09:00:00, so the offsets below are the seconds since this view.
    // With the 300 second default, 300 still blocks and 301 passes.
    pacing_.RecordLastAdvViewTime({AdvViewType::Deal});
    draws_ = 0;
    for (auto [offset, shows, draws] : {std::tuple{299, false, 0}, {300, false, 0}, {301, true, 1}}) {
        At(offset);
        EXPECT_EQ(pacing_.IsShowableAdvByAdviewType(AdvViewType::Deal), shows) << offset;
        EXPECT_EQ(draws_, draws) << offset;
    }
    // A clock moved back holds the ad until it catches up.
    At(-1 + 3600);
    pacing_.RecordLastAdvViewTime({AdvViewType::Deal});
    At(10);
    EXPECT_FALSE(pacing_.IsShowableAdvByAdviewType(AdvViewType::Deal));
    // Max names no placement and has no rule, so the answer is false.
    EXPECT_FALSE(pacing_.IsShowableAdvByAdviewType(AdvViewType::Max));
}

// An ad shows when the draw is below the probability: with 30, a draw of 29 shows and 30 does not.
// Values outside 0 to 100 need no special case, as 250 lies above every draw up to 99 and -5 below
// them.
TEST_F(AdPacingTest, ProbabilityDecidesAgainstTheDraw) {
    struct Case {
        int prob;
        int draw;
        bool shows;
    };
    for (const Case& c : {Case{30, 0, true}, {30, 29, true}, {30, 30, false}, {30, 99, false}, {0, 0, false},
                          {100, 99, true}, {250, 99, true}, {-5, 0, false}}) {
        pacing_.DefaultSetting();
        // A null document is refused with false.
        ASSERT_TRUE(pacing_.LoadFromJsonData(nullptr) == false);
        // An interval of 0 and a placement not yet viewed leave the probability as the only thing
        // that decides.
        const auto json = nlohmann::json::parse(R"({"adv_control_list":[{"view_type":"Replay","interval_time":0,"view_prob":)" +
                                                std::to_string(c.prob) + "}]}");
        ASSERT_TRUE(pacing_.LoadFromJsonData(&json));
        draw_ = c.draw;
        EXPECT_EQ(pacing_.IsShowableAdvByAdviewType(AdvViewType::Replay), c.shows) << c.prob << " " << c.draw;
    }
}

// One call stamps the manager and each listed rule with the same time. Unknown has no rule and is
// passed over, and Replay, which was not listed, keeps its unset stamp.
TEST_F(AdPacingTest, RecordStampsEveryListedPlacementAndTheManagerWithOneInstant) {
    pacing_.DefaultSetting();
    At(42);
    pacing_.RecordLastAdvViewTime({AdvViewType::Deal, AdvViewType::NewGame, AdvViewType::Unknown});
    const DateTime at{2024, 5, 1, 9, 0, 42};
    EXPECT_EQ(pacing_.lastViewTime(), at);
    EXPECT_EQ(pacing_.GetAdvControlByAdvViewType(AdvViewType::Deal)->lastViewTime(), at);
    EXPECT_EQ(pacing_.GetAdvControlByAdvViewType(AdvViewType::NewGame)->lastViewTime(), at);
    EXPECT_EQ(pacing_.GetAdvControlByAdvViewType(AdvViewType::Replay)->lastViewTime(), DateTime::MinValue());

    // The common test measures from the manager-wide stamp; the banner test only asks for a probability.
    At(50);
    // Replay itself was never viewed and passes, but the common test sees only 8 seconds since the
    // stamp at 42. At 58 it is 16 seconds, more than Replay's 15.
    EXPECT_TRUE(pacing_.IsShowableAdvByAdviewType(AdvViewType::Replay));
    EXPECT_FALSE(pacing_.IsShowableCommonAdvByAdViewType(AdvViewType::Replay));
    At(58);
    EXPECT_TRUE(pacing_.IsShowableCommonAdvByAdViewType(AdvViewType::Replay));
    EXPECT_TRUE(pacing_.IsShowableBannerAdvByAdviewType(AdvViewType::MenuTire));
    EXPECT_FALSE(pacing_.IsShowableBannerAdvByAdviewType(AdvViewType::Max));
}

// A rule's index equals the numeric value of its placement. Setting the defaults twice must
// replace the list, not append to it. The saved text is compared exactly, so member order counts,
// and it holds no last view times.
TEST_F(AdPacingTest, DefaultsAreTheFourteenRulesInPlacementOrder) {
    pacing_.DefaultSetting();
    pacing_.DefaultSetting();  // twice still fourteen
    ASSERT_EQ(pacing_.GetCountOfAdvControlInfo(), 14);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(static_cast<int>(pacing_.GetAdvControlInfoByIndex(i)->advViewType()), i);
    EXPECT_EQ(pacing_.GetAdvControlInfoByIndex(14), nullptr);
    EXPECT_EQ(Saved(),
              R"({"showable":true,"adv_control_list":[{"view_type":"NewGame","interval_time":15,"view_prob":80},)"
              R"({"view_type":"Replay","interval_time":15,"view_prob":50},{"view_type":"SuitChange","interval_time":15,"view_prob":30},)"
              R"({"view_type":"Deal","interval_time":300,"view_prob":100},{"view_type":"DailyGame","interval_time":15,"view_prob":80},)"
              R"({"view_type":"WinningGame","interval_time":15,"view_prob":80},{"view_type":"LevelGame","interval_time":15,"view_prob":80},)"
              R"({"view_type":"DrawChange","interval_time":15,"view_prob":30},{"view_type":"ResultLevel","interval_time":0,"view_prob":100},)"
              R"({"view_type":"ResultWinning","interval_time":0,"view_prob":100},{"view_type":"ResultDaily","interval_time":0,"view_prob":100},)"
              R"({"view_type":"MenuOption","interval_time":0,"view_prob":100},{"view_type":"MenuGame","interval_time":0,"view_prob":100},)"
              R"({"view_type":"MenuTire","interval_time":0,"view_prob":100}]})");
}

// Three of the entries survive: the first Deal, "1" as Replay, and NewGame. Names are
// case-sensitive, a number instead of a string is no name, and a second entry for a placement is
// dropped with a log message.
TEST_F(AdPacingTest, RemoteListReplacesTheRulesAndDropsWhatNamesNoPlacement) {
    pacing_.DefaultSetting();
    pacing_.RecordLastAdvViewTime({AdvViewType::Deal});
    Remote(R"({"Showable":1,"List":[
        {"AdType":1,"AdViewType":"Deal","InterSecond":120,"InterProb":50},
        {"AdType":1,"InterSecond":5},
        {"AdViewType":"Unknown"}, {"AdViewType":""}, {"AdViewType":"99"}, {"AdViewType":"Max"}, {"AdViewType":"deal"},
        {"AdViewType":7},
        {"AdViewType":"Deal","InterSecond":1,"InterProb":1},
        {"AdViewType":"1","InterProb":"70","InterSecond":1e12},
        {"AdViewType":"NewGame","InterSecond":-30,"InterProb":101},
        "not an object", null]})");
    ASSERT_EQ(pacing_.GetCountOfAdvControlInfo(), 3);
    const auto* deal = pacing_.GetAdvControlByAdvViewType(AdvViewType::Deal);
    EXPECT_EQ(deal->intervalTime(), 120);
    EXPECT_EQ(deal->viewProb(), 50);
    // The Deal view recorded before the new list is forgotten, since the replacing rule starts
    // with no stamp.
    EXPECT_EQ(deal->lastViewTime(), DateTime::MinValue());
    const auto* replay = pacing_.GetAdvControlByAdvViewType(AdvViewType::Replay);  // "1", wrong kinds read absent
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->intervalTime(), 0);
    EXPECT_EQ(replay->viewProb(), 100);
    // The clock has not moved, yet the new rule may show at once, because it has no earlier view
    // and its probability of 101 exceeds the draw of 0.
    EXPECT_TRUE(pacing_.IsShowableAdvByAdviewType(AdvViewType::NewGame));  // negative interval, over 100 %
    EXPECT_TRUE(logs_.sink().Contains("named twice"));

    // With the switch off the list is not taken over at all, even though it names a valid
    // placement.
    Remote(R"({"Showable":0,"List":[{"AdViewType":"Deal"}]})");
    EXPECT_EQ(pacing_.GetCountOfAdvControlInfo(), 0);
    EXPECT_FALSE(pacing_.showable());
    EXPECT_FALSE(pacing_.IsShowableAdvByAdviewType(AdvViewType::Deal));
    // Without "Showable" the switch keeps its value; a missing "List" is an empty one.
    Remote(R"({"List":[{"AdViewType":"Deal"}]})");
    EXPECT_EQ(pacing_.GetCountOfAdvControlInfo(), 0);
    Remote(R"({"Showable":1})");
    EXPECT_TRUE(pacing_.showable());
    EXPECT_EQ(pacing_.GetCountOfAdvControlInfo(), 0);
    // Neither a null pointer nor a document that is not an object is accepted.
    EXPECT_FALSE(pacing_.CreateAdvControlInfoFromRemoteConfigData(nullptr));
    const auto not_object = nlohmann::json::array();
    EXPECT_FALSE(pacing_.CreateAdvControlInfoFromRemoteConfigData(&not_object));
}

// Saving, loading and saving again must give the same text. The Deal entry also shows the
// fallbacks for absent values: interval 0 and probability 100.
TEST_F(AdPacingTest, SavedRulesRoundTripAndAListlessMemberLoadsEmpty) {
    Remote(R"({"Showable":1,"List":[{"AdViewType":"MenuGame","InterSecond":9,"InterProb":33},{"AdViewType":"Deal"}]})");
    const std::string text = Saved();
    EXPECT_EQ(text, R"({"showable":true,"adv_control_list":[{"view_type":"MenuGame","interval_time":9,"view_prob":33},)"
                    R"({"view_type":"Deal","interval_time":0,"view_prob":100}]})");
    AdvControlInfoManagerImpl reloaded;
    const auto json = nlohmann::json::parse(text);
    ASSERT_TRUE(reloaded.LoadFromJsonData(&json));
    EXPECT_EQ(reloaded.SaveToJsonData().dump(), text);

    // A document without a list loads successfully with no rules, and the list member is then left
    // out of the save as well.
    AdvControlInfoManagerImpl listless;
    const auto only_switch = nlohmann::json::parse(R"({"showable":true})");
    ASSERT_TRUE(listless.LoadFromJsonData(&only_switch));
    EXPECT_EQ(listless.GetCountOfAdvControlInfo(), 0);
    EXPECT_EQ(listless.SaveToJsonData().dump(), R"({"showable":true})");

    // The switch stays on because "yes" is not a usable value. The first Deal wins with
    // probability 5; the second repeats it by name and "3" by number, so one rule remains.
    AdvControlInfoManagerImpl repeated;
    const auto twice = nlohmann::json::parse(
        R"({"showable":"yes","adv_control_list":[{"view_type":"Deal","view_prob":5},{"view_type":"Deal"},{"view_type":"3"}]})");
    ASSERT_TRUE(repeated.LoadFromJsonData(&twice));
    EXPECT_TRUE(repeated.showable());
    ASSERT_EQ(repeated.GetCountOfAdvControlInfo(), 1);
    EXPECT_EQ(repeated.GetAdvControlByAdvViewType(AdvViewType::Deal)->viewProb(), 5);
}

// Accepts exact names and plain decimals from 0 to 13. Signs, spaces, trailing text and
// hexadecimal are rejected, and so are Unknown and Max, although both are enumerators.
TEST(AdvViewTypeTest, NamesAndDecimalsWithinThePlacements) {
    EXPECT_EQ(ParseAdvViewType("Deal"), AdvViewType::Deal);
    EXPECT_EQ(ParseAdvViewType("0"), AdvViewType::NewGame);
    EXPECT_EQ(ParseAdvViewType("13"), AdvViewType::MenuTire);
    for (const char* bad : {"", "Unknown", "Max", "14", "-1", " 3", "3 ", "+3", "MenuTire2", "0x3"}) {
        EXPECT_EQ(ParseAdvViewType(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace Client::Info::User
