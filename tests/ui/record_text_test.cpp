/*
 * Checks the texts used for records: grouped counts, times, capped move counts and percentages,
 * each compared with the exact string expected.
 */
#include "ui/record_text.h"

#include <gtest/gtest.h>

namespace Client::UI {
namespace {

using Info::TimeSpan;

TEST(RecordTextTest, CountsTimesMovesAndRates) {
    struct Case {
        std::string got, want;
    };
    // Times drop fractions, so 59.9 seconds reads 00:59, and negative times read as zero. Hours
    // appear from 3600 seconds on, and 25 hours is capped with a plus sign. Rates are fractions of
    // one: 0.00005 is 0.005 percent, which rounds up to 0.01%.
    const Case cases[] = {
        {RecordText::Count(0), "0"},
        {RecordText::Count(999), "999"},
        {RecordText::Count(12345), "12,345"},
        {RecordText::Count(-1200), "-1,200"},
        {RecordText::Time(TimeSpan{}), "00:00"},
        {RecordText::Time(TimeSpan::FromSeconds(59.9)), "00:59"},
        {RecordText::Time(TimeSpan::FromSeconds(59 * 60 + 59)), "59:59"},
        {RecordText::Time(TimeSpan::FromSeconds(3600)), "01:00:00"},
        {RecordText::Time(TimeSpan::FromSeconds(3600 + 2 * 60 + 3)), "01:02:03"},
        {RecordText::Time(TimeSpan::FromSeconds(25 * 3600)), "23:59:59+"},
        {RecordText::Time(TimeSpan::FromSeconds(-5)), "00:00"},
        {RecordText::Moves(0), "0"},
        {RecordText::Moves(999), "999"},
        {RecordText::Moves(1000), "999+"},
        {RecordText::Moves(1250), "999+"},
        {RecordText::Rate(1.0 / 3.0), "33.33%"},
        {RecordText::Rate(2.0 / 3.0), "66.67%"},
        {RecordText::Rate(1.0 / 8.0), "12.50%"},
        {RecordText::Rate(0.0), "0.00%"},
        {RecordText::Rate(0.00005), "0.01%"},  // half away from zero
        {RecordText::Rate(1.0), "100.00%"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace Client::UI
