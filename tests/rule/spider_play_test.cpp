#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/rule/spider_table_harness.h"

namespace Client::Rule::Testing {
namespace {

class SpiderPlayTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture logs_;
    SpiderTableHarness t_;
};

TEST_F(SpiderPlayTest, ANewDealSettlesInWaitInputMatchingTheEngine) {
    t_.StartGame(12345, 1);
    ASSERT_TRUE(t_.settle(600));
    EXPECT_TRUE(t_.rule_->IsCurrentState(RuleStateType::WaitInput));
    t_.assert_consistent("deal");
    EXPECT_EQ(t_.record()->score(), 500);
    EXPECT_EQ(t_.record()->moveCount(), 0);
}

}  // namespace
}  // namespace Client::Rule::Testing
