// SPDX-License-Identifier: GPL-3.0-or-later
#include "thread_priority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Checks that the priority a raise function reports agrees with what the system says about the
// same thread. ObserveOnNewThread runs the raise on a thread of its own and reads niceness before
// it, then policy and niceness after it; ExpectGrantMatchesSystem picks the expectations from the
// reported grant. The outcome therefore depends on the report being true, not on the test having
// the right to raise anything.
struct Observed {
    GrantedPriority granted;
    int policyAfter;
    int nicenessBefore;
    int nicenessAfter;
};

// Runs raise on a fresh thread (priorities are per thread on Linux) and observes the result
// through the system's own queries.
template <typename Raise>
Observed ObserveOnNewThread(Raise raise)
{
    Observed observed{};
    std::thread worker([&] {
        // On Linux getpriority accepts a kernel thread id here and answers for that one thread.
        const id_t self = static_cast<id_t>(syscall(SYS_gettid));
        observed.nicenessBefore = getpriority(PRIO_PROCESS, self);
        observed.granted = raise();
        sched_param parameter{};
        pthread_getschedparam(pthread_self(), &observed.policyAfter, &parameter);
        observed.nicenessAfter = getpriority(PRIO_PROCESS, self);
    });
    // The worker writes into observed by reference, so it must have ended before the result is
    // returned.
    worker.join();
    return observed;
}

void ExpectGrantMatchesSystem(const Observed& observed)
{
    switch (observed.granted) {
    case GrantedPriority::RealTime:
        EXPECT_EQ(observed.policyAfter, SCHED_FIFO);
        break;
    case GrantedPriority::RaisedNiceness:
        EXPECT_EQ(observed.policyAfter, SCHED_OTHER);
        // Lower niceness means higher priority: going from 0 to -5 passes.
        EXPECT_LT(observed.nicenessAfter, observed.nicenessBefore);
        break;
    case GrantedPriority::Unchanged:
        EXPECT_EQ(observed.policyAfter, SCHED_OTHER);
        EXPECT_EQ(observed.nicenessAfter, observed.nicenessBefore);
        break;
    }
}

}  // namespace

TEST(ThreadPriority, TimeCriticalReportsWhatTheSystemGranted)
{
    ExpectGrantMatchesSystem(ObserveOnNewThread(RaiseCurrentThreadToTimeCritical));
}

TEST(ThreadPriority, ProcessPriorityReportsWhatTheSystemGrantedAndNeverGoesRealTime)
{
    const Observed observed = ObserveOnNewThread(RaiseProcessPriority);
    EXPECT_NE(observed.granted, GrantedPriority::RealTime);
    ExpectGrantMatchesSystem(observed);
}
