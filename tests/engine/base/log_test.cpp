/*
 * Checks through a capturing sink that log lines arrive with their braces untouched and that
 * `Once` writes one line per key.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSinkSeesLinesAtOrAboveTheLevel) {
    ScopedLogCapture capture;
    Log::Debug("t", "debug line");
    Log::Error("t", "Parse {0} {1}");
    ASSERT_EQ(capture.sink().lines().size(), 2u);
    EXPECT_TRUE(capture.sink().Contains("Parse {0} {1}"));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

TEST(Log, OnceWritesAKeyOnlyOnce) {
    ScopedLogCapture capture;
    // Forgets keys used earlier in the process, which would otherwise suppress lines expected
    // here.
    Log::ResetOnce();
    for (int i = 0; i < 3; ++i) Log::Once("k", LogLevel::Warn, "t", "per-frame");
    Log::Once("other", LogLevel::Warn, "t", "per-frame");
    EXPECT_EQ(capture.sink().lines().size(), 2u);
}

}  // namespace
}  // namespace engine
