/*
 * Checks that a log capture records the text of lines logged during its lifetime, whatever their
 * level or the thread that logs them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"

using engine::Log;
using engine::LogCapture;

TEST(LogCapture, CollectsTheTextOfEveryLevelVerbatim) {
    LogCapture capture;
    Log::Info("SAVE: {\"n\":\"level 1\"}");
    Log::Warn("Idle Warning!");
    Log::Error("LOAD: 100% failed");

    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"SAVE: {\"n\":\"level 1\"}",
                                                         "Idle Warning!", "LOAD: 100% failed"}));
    EXPECT_TRUE(capture.Contains("Idle"));
    EXPECT_FALSE(capture.Contains("ABORT:"));
}

TEST(LogCapture, SeesOnlyLinesLoggedWhileAlive) {
    Log::Info("before");
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("both");
        // Nested captures both receive the line, and the end of the inner one leaves the outer one
        // collecting.
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"both"});
    }
    Log::Info("outer only");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST(LogCapture, CollectsLinesFromOtherThreads) {
    LogCapture capture;
    std::thread worker([] { Log::Info("CONNECT: from a worker"); });
    // The join must come first, so that the worker's line is logged before the capture is read.
    worker.join();
    EXPECT_TRUE(capture.Contains("CONNECT: from a worker"));
}
