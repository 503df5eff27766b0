// SPDX-License-Identifier: GPL-3.0-or-later
#include "thread_priority.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Well above ordinary work, below the kernel's interrupt threads (50).
constexpr int kRealTimePriority = 40;
constexpr int kHighProcessNiceness = -10;
constexpr int kLowestNiceness = -20;

bool TryRealTime()
{
    sched_param parameter{};
    parameter.sched_priority = kRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) == 0)
        return true;
    // Unprivileged users may still be granted real-time priorities up to RLIMIT_RTPRIO.
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == 0)
        return false;
    parameter.sched_priority =
        static_cast<int>(std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(kRealTimePriority)));
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) == 0;
}

// Lowers the nice value of one thread (on Linux each thread has its own) towards target, as
// far as permitted.
GrantedPriority LowerNiceness(id_t thread, int target)
{
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return GrantedPriority::Unchanged;
    for (int niceness = target; niceness < current; ++niceness) {
        if (setpriority(PRIO_PROCESS, thread, niceness) == 0)
            return GrantedPriority::RaisedNiceness;
    }
    return GrantedPriority::Unchanged;
}

id_t CurrentThreadId()
{
    return static_cast<id_t>(syscall(SYS_gettid));
}

}  // namespace

GrantedPriority RaiseCurrentThreadToTimeCritical()
{
    if (TryRealTime())
        return GrantedPriority::RealTime;
    return LowerNiceness(CurrentThreadId(), kLowestNiceness);
}

GrantedPriority RaiseProcessPriority()
{
    return LowerNiceness(CurrentThreadId(), kHighProcessNiceness);
}
