// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signal_event.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_ownHandlerRuns = 0;

void OwnHandler(int)
{
    g_ownHandlerRuns = g_ownHandlerRuns + 1;
}

void Dispose(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void (*Disposition(int signal))(int)
{
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// How many signals the event has counted since it was last read; 0 when none.
std::uint64_t TakeCount(int event)
{
    std::uint64_t count = 0;
    return read(event, &count, sizeof count) == sizeof count ? count : 0;
}

// The process as a shell with nohup would start it: SIGHUP ignored, SIGTERM with a handler of
// its own (standing for whatever was there), SIGINT by default. Put back afterwards.
class TerminationSignalEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dispose(SIGHUP, SIG_IGN);
        Dispose(SIGTERM, OwnHandler);
        Dispose(SIGINT, SIG_DFL);
        g_ownHandlerRuns = 0;
        event_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        ASSERT_GE(event_, 0);
    }
    void TearDown() override
    {
        host::RestoreTerminationSignals(event_);
        close(event_);
        for (const int signal : host::kTerminationSignals)
            Dispose(signal, SIG_DFL);
    }
    int event_ = -1;
};

TEST_F(TerminationSignalEventTest, IgnoredSignalsStayIgnoredAndTheOthersCountUntilRestored)
{
    host::CatchTerminationSignals(event_, host::AfterFirstSignal::KeepCatching);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    raise(SIGHUP);
    EXPECT_EQ(TakeCount(event_), 0u);
    raise(SIGTERM);
    raise(SIGINT);
    raise(SIGTERM);
    EXPECT_EQ(TakeCount(event_), 3u);
    EXPECT_EQ(g_ownHandlerRuns, 0);

    host::RestoreTerminationSignals(event_);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    EXPECT_EQ(Disposition(SIGTERM), OwnHandler);
    EXPECT_EQ(Disposition(SIGINT), SIG_DFL);
}

// The first signal gives that signal back what it had; the second then acts as before.
TEST_F(TerminationSignalEventTest, RestoreFoundGivesTheSignalBackAfterItsFirstArrival)
{
    host::CatchTerminationSignals(event_, host::AfterFirstSignal::RestoreFound);
    raise(SIGTERM);
    EXPECT_EQ(TakeCount(event_), 1u);
    EXPECT_EQ(Disposition(SIGTERM), OwnHandler);
    EXPECT_NE(Disposition(SIGINT), SIG_DFL);
    raise(SIGTERM);
    EXPECT_EQ(g_ownHandlerRuns, 1);
    EXPECT_EQ(TakeCount(event_), 0u);
}

// A second catcher takes over the signals but what was found the first time is what comes back,
// and only the current catcher may give it back.
TEST_F(TerminationSignalEventTest, ASecondCatcherKeepsWhatWasFirstFound)
{
    const int second = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(second, 0);
    host::CatchTerminationSignals(event_, host::AfterFirstSignal::KeepCatching);
    host::CatchTerminationSignals(second, host::AfterFirstSignal::KeepCatching);
    raise(SIGINT);
    EXPECT_EQ(TakeCount(event_), 0u);
    EXPECT_EQ(TakeCount(second), 1u);
    host::RestoreTerminationSignals(event_);
    EXPECT_NE(Disposition(SIGTERM), OwnHandler);
    host::RestoreTerminationSignals(second);
    EXPECT_EQ(Disposition(SIGTERM), OwnHandler);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    close(second);
}

}  // namespace
