#include "rule/event_agent.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "table/records/game_play_info.h"

namespace Client::Rule {
namespace {

TEST(EventAgent, InstanceLivesWithTheAgent) {
    EXPECT_EQ(EventAgent::instance(), nullptr);
    {
        EventAgent agent;
        EXPECT_EQ(EventAgent::instance(), &agent);
        EventAgent second;
        EXPECT_EQ(EventAgent::instance(), &agent);
        agent.SendAppStatus("background");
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
    const AnalyticsParams expected{{"start_type", "retry"},  {"play_key", "key-1"},   {"play_mode", "4"},
                                   {"play_theme", "0, 0, 0, 0"}, {"play_seed", "31337"}};
    EXPECT_EQ(event.TextParams(), expected);

    record.SetSuitType(Data::Definition::SpiderSuitType::Max);
    EXPECT_TRUE(agent.SendPlayStart_Spider(""));
    EXPECT_EQ(sink->Last("play_start")->Param("play_mode"), "0");
}

}  // namespace
}  // namespace Client::Rule
