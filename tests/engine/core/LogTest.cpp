/*
 * Checks that a log capture counts lines by text and level while it is alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesLinesByLevel) {
    engine::LogCapture capture;
    engine::Log::Info("[Velkit] hello");
    engine::Log::Error("broken thing");
    EXPECT_EQ(capture.Count("hello", engine::LogLevel::Info), 1);
    EXPECT_EQ(capture.Errors(), 1);
}
