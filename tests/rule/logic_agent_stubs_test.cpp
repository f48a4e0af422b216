/*
 * Checks the LogicAgent requests that have a fixed answer. Each queues its callback, the next
 * MoveFrame calls them in the order of the requests, and a further MoveFrame calls none again.
 * Only the avatar update answers true, and the banner stays hidden with its key at 0.
 */
#include <gtest/gtest.h>

#include "logic/engine_context.h"
#include "rule/logic_agent.h"

namespace Client::Rule {
namespace {

TEST(LogicAgentStubs, AnswerOnceOnTheNextFrameAndOnlyWithACallback) {
    PJ::EngineContext engine;
    LogicAgent agent(engine.Logic());
    std::vector<std::string> answers;
    auto note = [&](const char* name) { return [&answers, name](bool v) { answers.push_back(std::string(name) + (v ? "=1" : "=0")); }; };
    agent.ShowRewardAd(0, "", "", note("reward"));
    agent.ShowBannerAd(true, LogicAgent::AdvViewType::Deal, "", note("banner"));
    agent.UpdateAvatarInfo(note("avatar"));
    agent.UpdateUserInfo(note("user"));
    agent.UpdateRanking(0, 10, note("ranking"));
    agent.DonwloadRankingFromServer(0, note("download"));
    agent.UpdateStatisticsInfo(0);  // no callback: nothing to answer
    int user_info = 0;
    agent.DownloadUserInfo([&](int v) { user_info = v; });
    EXPECT_TRUE(answers.empty());
    // Six bool callbacks and the int one from DownloadUserInfo; the statistics update passed none
    // and queues nothing.
    EXPECT_EQ(agent.pendingStubAnswerCount(), 7u);
    agent.MoveFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{"reward=0", "banner=0", "avatar=1", "user=0", "ranking=0", "download=0"}));
    EXPECT_EQ(user_info, -2);
    agent.MoveFrame();
    EXPECT_EQ(answers.size(), 6u);
    EXPECT_FALSE(agent.isVisibleBanner());
    EXPECT_EQ(agent.lastBannerAdsKey(), 0);
    EXPECT_EQ(agent.lastRewardAdsKey(), 0);
}

}  // namespace
}  // namespace Client::Rule
