// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_restart.h"

#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// Compares the reported path of the running program with TEST_EXECUTABLE_PATH, then starts a
// second copy and polls for the file it writes, because the copy is a separate process whose
// result has to be read from outside.
TEST(ExecutableRestart, RunningExecutableIsThisTestProgram)
{
    EXPECT_EQ(RunningExecutablePath().toStdString(), std::string(TEST_EXECUTABLE_PATH));
}

// The started copy sees TALUMA_RESTART_PROBE (the environment is inherited) and only records
// the number of arguments it was given.
TEST(ExecutableRestart, StartsTheRunningExecutableAgainWithoutArguments)
{
    ScopedRuntimeDirectory scratch;
    const std::string marker = scratch.Path() + "/restarted";
    setenv("TALUMA_RESTART_PROBE", marker.c_str(), 1);
    const bool started = StartRunningExecutableAgain();
    // Cleared before the assertion, which leaves the test on failure and would keep the variable
    // set for later tests.
    unsetenv("TALUMA_RESTART_PROBE");
    ASSERT_TRUE(started);

    std::string content;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A missing file reads as empty, so the loop goes on until the copy has renamed its finished
    // file into place.
    while (content.empty() && std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(marker);
        std::stringstream text;
        text << file.rdbuf();
        content = text.str();
        if (content.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(content, "arguments=0");
}
