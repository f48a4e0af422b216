/*
 * Checks win-animation flights at two levels: the loaded animation rows turned into paths by
 * CardWinPath::Load, and raw JSON text given straight to CardWinPath::FromJsonText. The first test
 * needs the table fixture for its definition data. The second runs without it and reads the
 * captured log as well as the returned optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/card_animation_data_manager.h"
#include "engine/base/log.h"
#include "table/card_win_path.h"
#include "table_fixture.h"

namespace Client::Object {
namespace {

using Testing::TableTest;

// Every win animation's flight ends outside the view, portrait (7.2 × 12.8 units) and landscape.
TEST_F(TableTest, EveryWinAnimationHasAFlightThatLeavesTheView) {
    const auto* rows = Data::DefinitionData<Data::Definition::CardAnimationDataManager>::instance();
    ASSERT_NE(rows, nullptr);
    // Without this an empty table would skip the loop and pass with nothing checked.
    ASSERT_GT(rows->GetCountOfCardAnimationData(), 0);
    for (int i = 0; i < rows->GetCountOfCardAnimationData(); ++i) {
        const auto* row = rows->GetCardAnimationDataByIndex(i);
        SCOPED_TRACE(row->cardAnimationPath());
        const auto win = CardWinPath::Load(*row);
        ASSERT_TRUE(win.has_value());
        EXPECT_EQ(win->fade_start_time, row->fadeStartTime());
        EXPECT_EQ(win->fade_time, row->fadeTime());
        EXPECT_GT(win->path.duration, 0.f);
        const engine::Vector3 end = win->path.waypoints.back();
        const float card_half = 1.f;  // a card is about 1.3 × 1.8 units at most
        // The view is centred on the origin, so its edges lie at half its size, and one more unit
        // keeps the whole card outside. Clearing one axis is enough. Both orientations must hold:
        // an end at (5, 0) passes here since 5 > 4.6, but fails the landscape check, which needs
        // |x| > 7.4 or |y| > 4.6.
        EXPECT_TRUE(std::fabs(end.x) > 3.6f + card_half || std::fabs(end.y) > 6.4f + card_half);
        EXPECT_TRUE(std::fabs(end.x) > 6.4f + card_half || std::fabs(end.y) > 3.6f + card_half);
    }
}

TEST(CardWinPathTest, MalformedTemplatesGiveNoFlight) {
    // Must exist before the first parse, or the errors counted below would not be captured.
    engine::ScopedLogCapture log;
    const char* texts[] = {
        "",
        "[]",
        "{",
        R"({"path": {"waypoints": [[0, 1]]}})",
        R"({"start": [0], "path": {"waypoints": [[0, 1]]}})",
        R"({"start": [0, "a"], "path": {"waypoints": [[0, 1]]}})",
        R"({"start": [0, 0], "path": 5})",
        R"({"start": [0, 0], "path": {"waypoints": []}})",
        R"({"start": [0, 0], "path": {"waypoints": [[0, 1]], "type": "Spiral"}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CardWinPath::FromJsonText(text, "test").has_value());
    }
    // A lower bound, because one bad text may log more than one error.
    EXPECT_GE(log.sink().Count(engine::LogLevel::Error), std::size(texts));
    // The path's type and duration may be left out, and a two-number start gets z = 0. The start
    // is not added to the waypoints, so the count stays 1.
    const auto ok = CardWinPath::FromJsonText(R"({"start": [1, 2], "path": {"waypoints": [[0, 9, 0]]}})", "test");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->start, (engine::Vector3{1.f, 2.f, 0.f}));
    EXPECT_EQ(ok->path.waypoints.size(), 1u);
}

}  // namespace
}  // namespace Client::Object
