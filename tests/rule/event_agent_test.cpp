#include "rule/event_agent.h"

#include <gtest/gtest.h>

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
    }
    EXPECT_EQ(EventAgent::instance(), nullptr);
}

}  // namespace
}  // namespace Client::Rule
