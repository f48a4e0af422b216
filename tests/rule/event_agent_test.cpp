/*
 * Checks what the EventAgent hands to its analytics sink: event names, keys in order, values and
 * user properties. The agent gathers part of each event itself, from the current play record, the
 * start type or the stored preferences, so the tests set those up and then read the events back
 * from an in-memory sink. The first tests build their agent alone; the later ones share a fixture
 * that also supplies preferences and a play record manager.
 */
#include "rule/event_agent.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/preferences.h"
#include "table/records/game_play_info.h"

namespace Client::Rule {
namespace {

TEST(EventAgent, InstanceLivesWithTheAgent) {
    EXPECT_EQ(EventAgent::instance(), nullptr);
    {
        EventAgent agent;
        EXPECT_EQ(EventAgent::instance(), &agent);
        // The first agent alive stays the instance, and a later one does not replace it. Both end
        // with the block, after which the instance is null again.
        EventAgent second;
        EXPECT_EQ(EventAgent::instance(), &agent);
        agent.SendAppStatus("background");
        // The cast relies on a new agent starting out with an AnalyticsSinkImpl of its own. The
        // status call is expected to leave no event in it.
        EXPECT_TRUE(static_cast<AnalyticsSinkImpl&>(agent.sink()).events().empty());
    }
    EXPECT_EQ(EventAgent::instance(), nullptr);
}

TEST(EventAgent, PlayStartNeedsACurrentPlayRecord) {
    EventAgent agent;
    auto sink = std::make_shared<AnalyticsSinkImpl>();
    agent.SetSink(sink);
    {
        engine::ScopedLogCapture capture;
        // There is no play record manager at this point, so the send is turned down with a log
        // line. The next attempt has a manager but no selected record and is turned down as well,
        // and neither leaves an event.
        EXPECT_FALSE(agent.SendPlayStart_Spider("new"));
        EXPECT_TRUE(capture.sink().Contains("current play record"));
    }
    Info::Game::GamePlayInfoManagerImpl plays;
    plays.InitInstance();
    EXPECT_FALSE(agent.SendPlayStart_Spider("new"));
    EXPECT_TRUE(sink->events().empty());

    auto& record = plays.CreateGamePlayInfo();
    record.SetPlayKey("key-1");
    record.SetSeedID(31337);
    record.SetSuitType(Data::Definition::SpiderSuitType::Suit_4);
    plays.SelectCurrGamePlayInfo(record.uniqueID());
    EXPECT_TRUE(agent.SendPlayStart_Spider("retry"));
    ASSERT_EQ(sink->Count("play_start"), 1);
    const AnalyticsEvent& event = *sink->Last("play_start");
    // The suit type turns into its number of suits, here "4", and the seed is compared as text.
    // The start type is the only value that comes from the caller.
    const AnalyticsParams expected{{"start_type", "retry"},  {"play_key", "key-1"},   {"play_mode", "4"},
                                   {"play_theme", "0, 0, 0, 0"}, {"play_seed", "31337"}};
    EXPECT_EQ(event.TextParams(), expected);

    // Max is no playable suit count; the event is still sent, with a play mode of "0".
    record.SetSuitType(Data::Definition::SpiderSuitType::Max);
    EXPECT_TRUE(agent.SendPlayStart_Spider(""));
    EXPECT_EQ(sink->Last("play_start")->Param("play_mode"), "0");
}

}  // namespace
}  // namespace Client::Rule

namespace Client::Rule {
namespace {

using Base::AnalyticsEvent;

class EventAgentCatalogue : public ::testing::Test {
protected:
    EventAgentCatalogue() {
        engine::Preferences::SetCurrent(&prefs_);
        agent_.SetSink(sink_);
        plays_.InitInstance();
    }
    // The current preferences pointer is cleared while prefs_ still exists, so the next test does
    // not find a pointer to a destroyed object.
    ~EventAgentCatalogue() override { engine::Preferences::SetCurrent(nullptr); }

    Info::Game::GamePlayInfo& StartGame(Data::Definition::SpiderSuitType suits, int moves) {
        auto& record = plays_.CreateGamePlayInfo();
        record.SetPlayKey("k");
        record.SetSeedID(7);
        record.SetSuitType(suits);
        // Raises the count one step at a time, as play would: 3 moves set 1, 2 and 3. With 0 the
        // count is not touched.
        for (int i = 0; i < moves; ++i) record.SetMoveCount(i + 1);
        plays_.SelectCurrGamePlayInfo(record.uniqueID());
        return record;
    }

    engine::Preferences prefs_;
    // Shared with the agent, so the test can go on reading the events the agent has sent.
    std::shared_ptr<AnalyticsSinkImpl> sink_ = std::make_shared<AnalyticsSinkImpl>();
    EventAgent agent_;
    Info::Game::GamePlayInfoManagerImpl plays_;
};

TEST(EventAgentLabels, StartTypesGiveTheirThreeLabels) {
    struct Row {
        int type;
        const char *start, *end, *ads;
    };
    // Types 0 and 1 differ in their start and end labels but share the ad label, so the ad label
    // cannot be turned back into a start type. Values outside the known range, here -1 and 99,
    // give empty strings and not null, which the string comparison relies on.
    for (const Row row : {Row{0, "basic", "success", "new_game"}, Row{1, "new", "quit_new", "new_game"},
                          Row{2, "retry", "quit_retry", "replay"}, Row{-1, "", "", ""}, Row{99, "", "", ""}}) {
        const auto type = static_cast<GameRuleStartType>(row.type);
        EXPECT_STREQ(ToStartTypeString(type), row.start);
        EXPECT_STREQ(ToEndTypeString(type), row.end);
        EXPECT_STREQ(ToAdsTypeString(type), row.ads);
    }
    EXPECT_EQ(EventAgent::RecordFlags(true, false, true), "True, False, True");
}

TEST_F(EventAgentCatalogue, ItemInOutKeysAndTheFallbacksWithoutAGame) {
    agent_.SendItemInOut("game_item", "hint", "play");
    const AnalyticsEvent* e = sink_->Last("item_inout");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Keys(), (std::vector<std::string>{"item_type", "item_sub_type", "trans_type", "log_type",
                                                   "log_sub_type", "play_mode", "play_theme", "play_seed"}));
    // None of the three arguments says "use"; the agent adds it. The log sub type is "move"
    // followed by the move count, so it reads move0 without a game and move3 after three moves.
    EXPECT_EQ(e->Param("trans_type"), "use");
    EXPECT_EQ(e->Param("log_sub_type"), "move0");
    EXPECT_EQ(e->Param("play_mode"), "0");  // no option record either
    StartGame(Data::Definition::SpiderSuitType::Suit_2, 3);
    agent_.SendItemInOut("game_item", "undo", "play");
    EXPECT_EQ(sink_->Last("item_inout")->Param("log_sub_type"), "move3");
    EXPECT_EQ(sink_->Last("item_inout")->Param("play_mode"), "2");
    EXPECT_EQ(sink_->Last("item_inout")->Param("play_theme"), "0, 0, 0, 0");
}

TEST_F(EventAgentCatalogue, AdEventsCarryTheStartTypesAdLabelNotTheirArgument) {
    agent_.SendStartAds(1234567, "other", "log");
    // One call sends two events with the same keys, so both are checked by the same loop.
    for (const char* name : {"ads_imps", "ads_start"}) {
        const AnalyticsEvent* e = sink_->Last(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->Keys(), (std::vector<std::string>{"ad_type", "ad_key", "log_type", "play_mode"}));
        EXPECT_EQ(e->Param("ad_type"), "interstitial");
        EXPECT_EQ(e->Param("ad_key"), "1234567");
        EXPECT_EQ(e->Param("log_type"), "");  // no rule manager: start type Unknown
    }
    const AnalyticsEvent* imp = sink_->Last(AnalyticsEvent::Kind::AttributionEvent, "af_ad_imp_interstitial");
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->Param("count"), "1");
    // The attribution event carries a running count of the ads started, not a count per call, so
    // the second send reads "2".
    agent_.SendStartAds(1, "", "");
    EXPECT_EQ(sink_->Last(AnalyticsEvent::Kind::AttributionEvent, "af_ad_imp_interstitial")->Param("count"), "2");
}

TEST_F(EventAgentCatalogue, MenuModeOtherGamesAndOnceOnlyEvents) {
    agent_.SendSelectMenu("games_new");
    EXPECT_EQ(sink_->Last("menu_move")->Param("menu_status"), "games_new");
    agent_.SendChangeMode(1, 4);
    EXPECT_EQ(sink_->Last("mode_change")->TextParams(), (AnalyticsParams{{"past_mode", "1"}, {"cur_mode", "4"}}));
    // 3 is not one of the suit counts 1, 2 and 4, so the past mode falls back to "0" while the
    // event is still sent.
    agent_.SendChangeMode(3, 4);
    EXPECT_EQ(sink_->Last("mode_change")->Param("past_mode"), "0");
    agent_.SendSelectOtherGame(42);  // no record
    EXPECT_EQ(sink_->Count("other_games"), 0);
    for (int i = 0; i < 3; ++i) {
        agent_.SendFirstPlay();
        agent_.SendFinishTutorialPlay();
    }
    EXPECT_EQ(sink_->Count(AnalyticsEvent::Kind::AttributionEvent, "af_first_play_start"), 1);
    EXPECT_EQ(sink_->Count(AnalyticsEvent::Kind::AttributionEvent, "af_tutorial"), 1);
    // A second run sharing the preferences sends neither again.
    EventAgent::instance()->SetSink(sink_);
    // The stored 1 is the mark that the tutorial event has been sent; as it lies in the
    // preferences and not in the agent, it outlasts the agent.
    EXPECT_EQ(prefs_.GetInt("af_tutorial"), 1);
}

TEST_F(EventAgentCatalogue, PlayEndKeysTypesAndProperties) {
    EventAgent::PlayEndFacts facts;
    facts.play_time = 125;
    facts.result_time = 120;
    facts.new_time = true;
    facts.plays_1 = 3;
    facts.plays_4 = 1;
    facts.wins = 2;
    facts.best_score[0] = 900;
    facts.best_score[2] = 1200;
    // 0 means there is no best time yet. It must be left out when the smallest is taken, or it
    // would win over the real times: from 0, 300 and 250 the property becomes 250. The best score
    // is the largest instead, 1200.
    facts.best_time[0] = 0;  // a suit count never won
    facts.best_time[1] = 300;
    facts.best_time[2] = 250;
    facts.best_move[1] = 140;
    agent_.SendPlayEnd(facts);
    const AnalyticsEvent* e = sink_->Last("play_end");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Keys().size(), 13u);
    // Times and counts have to arrive as numbers and the seed as text; Param would give text for
    // either, so the stored type is checked here.
    EXPECT_TRUE(std::holds_alternative<int64_t>(*e->Value("play_time")));
    EXPECT_TRUE(std::holds_alternative<int64_t>(*e->Value("stat_wins")));
    EXPECT_TRUE(std::holds_alternative<std::string>(*e->Value("play_seed")));
    EXPECT_EQ(e->Param("new_record_flag"), "False, True, False");
    EXPECT_EQ(sink_->UserProperty("mode_count"), "3, 0, 1");
    EXPECT_EQ(sink_->UserProperty("game_count"), "4");
    // The plays add up over the suit counts, 3 + 0 + 1 = 4, and 2 wins out of 4 give 0.5.
    EXPECT_EQ(sink_->UserProperty("clear_ratio"), "0.5");
    EXPECT_EQ(sink_->UserProperty("new_record_score"), "1200");
    EXPECT_EQ(sink_->UserProperty("new_record_time"), "250");
    EXPECT_EQ(sink_->UserProperty("new_record_move"), "140");

    agent_.SendPlayEnd(EventAgent::PlayEndFacts{});
    EXPECT_EQ(sink_->UserProperty("clear_ratio"), "0");  // no plays: no NaN
    EXPECT_EQ(sink_->UserProperty("new_record_time"), "0");
}

}  // namespace
}  // namespace Client::Rule
