/*
 * Checks how the play screen's move count, score and elapsed time become a text key with named
 * parameters. Moves and time stop at the largest value they can show and switch to a separate key
 * beyond it, while the score is grouped by thousands without a limit in the tested range.
 */
#include "ui/play_info_format.h"

#include <gtest/gtest.h>

namespace Client::UI {
namespace {

TEST(PlayInfoFormat, MovesScoreAndTime) {
    struct MoveRow {
        int moves;
        const char* term;
        const char* shown;
    };
    // 999 is the last exact count. From 1000 on the number stays at 999 and the changed key alone
    // tells that it was passed.
    for (const MoveRow& row : {MoveRow{0, "KEY_CODE_GAME_MOVE_COUNT", "0"}, MoveRow{999, "KEY_CODE_GAME_MOVE_COUNT", "999"},
                               MoveRow{1000, "KEY_CODE_GAME_MOVE_COUNT_OVER", "999"},
                               MoveRow{1234, "KEY_CODE_GAME_MOVE_COUNT_OVER", "999"}}) {
        const PlayInfoText text = PlayInfoFormat::Moves(row.moves);
        EXPECT_EQ(text.term, row.term) << row.moves;
        EXPECT_EQ(text.params.at("MOVE_COUNT"), row.shown) << row.moves;
    }
    EXPECT_EQ(PlayInfoFormat::Score(12345).at("SCORE"), "12,345");
    // The minus sign stays in front and does not count as a digit when grouping.
    EXPECT_EQ(PlayInfoFormat::Score(-1200).at("SCORE"), "-1,200");
    EXPECT_EQ(PlayInfoFormat::Score(1234567890).at("SCORE"), "1,234,567,890");

    struct TimeRow {
        double seconds;
        const char* term;
        const char* minutes;
        const char* secs;
    };
    // 59:59 is 3599 seconds and still exact. One second more keeps the same digits but takes the
    // over key. Minutes and seconds are padded to two digits.
    for (const TimeRow& row : {TimeRow{5, "KEY_CODE_PLAY_TIME", "00", "05"}, TimeRow{59 * 60 + 59, "KEY_CODE_PLAY_TIME", "59", "59"},
                               TimeRow{3600, "KEY_CODE_PLAY_TIME_OVER", "59", "59"},
                               TimeRow{3 * 3600 + 5, "KEY_CODE_PLAY_TIME_OVER", "59", "59"}}) {
        const PlayInfoText text = PlayInfoFormat::Time(Info::TimeSpan::FromSeconds(row.seconds));
        EXPECT_EQ(text.term, row.term) << row.seconds;
        EXPECT_EQ(text.params.at("MINUTES"), row.minutes) << row.seconds;
        EXPECT_EQ(text.params.at("SECONDS"), row.secs) << row.seconds;
    }
}

}  // namespace
}  // namespace Client::UI
