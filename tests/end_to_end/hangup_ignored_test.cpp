// SPDX-License-Identifier: GPL-3.0-or-later
// The three programs started as nohup starts them, with SIGHUP ignored: a hang-up leaves each
// running, and SIGTERM still ends it as the user would.

#include "child_process.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The signal mask a line of /proc/PID/status shows ("SigIgn:\t0000000000000001").
std::uint64_t StatusMask(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    }
    return 0;
}

bool HasSignal(std::uint64_t mask, int signal)
{
    return (mask >> (signal - 1) & 1) != 0;
}

// SIGHUP ignored in this process while the program starts, so that it inherits it, as from nohup.
class IgnoredHangupAtStart {
public:
    IgnoredHangupAtStart()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGHUP, &ignore, &old_);
    }
    ~IgnoredHangupAtStart() { sigaction(SIGHUP, &old_, nullptr); }
    IgnoredHangupAtStart(const IgnoredHangupAtStart&) = delete;
    IgnoredHangupAtStart& operator=(const IgnoredHangupAtStart&) = delete;

private:
    struct sigaction old_ {};
};

struct ProgramCase {
    const char* name;
    std::string path;
    std::vector<std::string> arguments;
    int status_after_term;  // a window closes as by its close button; gimbalctl says it was interrupted
};

TEST(HangupIgnoredTest, AHangupLeavesEachProgramRunningAndTerminationStillEndsIt)
{
    const ScopedRuntimeDirectory runtime;
    ASSERT_TRUE(runtime.IsValid());
    const PseudoTerminal line;
    const ProgramCase programs[] = {
        {"Taluma", TALUMA_PROGRAM_PATH, {}, 0},
        {"Ferrow", FERROW_PROGRAM_PATH, {}, 0},
        {"gimbalctl", GIMBALCTL_EXECUTABLE, {"monitor", "--port", line.slaveName(), "--timeout", "60"}, 130},
    };
    for (const ProgramCase& program : programs) {
        SCOPED_TRACE(program.name);
        ChildSetup setup;
        setup.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
        setup.working_directory = runtime.Path();
        ChildProcess child;
        {
            const IgnoredHangupAtStart nohup;
            ASSERT_TRUE(child.Start(program.path, program.arguments, setup));
        }
        // Up once it catches SIGTERM, which it does from before its window or port is there.
        ASSERT_TRUE(WaitUntil([&] { return HasSignal(StatusMask(child.Pid(), "SigCgt"), SIGTERM); }));
        EXPECT_TRUE(HasSignal(StatusMask(child.Pid(), "SigIgn"), SIGHUP));
        EXPECT_FALSE(HasSignal(StatusMask(child.Pid(), "SigCgt"), SIGHUP));
        kill(child.Pid(), SIGHUP);
        EXPECT_FALSE(child.Ended());
        EXPECT_EQ(child.WaitForExit(SIGTERM), program.status_after_term) << child.ErrorOutput();
    }
}

}  // namespace
