// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The gimbal-sim executable under test: from GIMBAL_BIN_DIR, the folder of the programs under
// test, when set; otherwise the one the tests were built with.
std::string SimulatorPath();

// One run of the gimbal-sim executable in the environment of this process (so it puts its link
// into the same virtual-port directory the code under test looks at), its output collected on
// pipes. Killed on destruction if still running.
class SimulatorProcess {
public:
    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts the simulator with the arguments; false when it could not be started.
    bool Start(const std::vector<std::string>& arguments);

    // From a successful start until its exit status was collected.
    bool Running() const { return pid_ > 0; }

    // The first line of standard output, where the simulator announces its link, without the
    // newline; empty when none came before a generous deadline.
    std::string FirstLine();

    // Exit status after the process ended by itself or after `signal`; -1 when it did not end
    // before a generous deadline.
    int WaitForExit(int signal = 0);

    // What the process wrote to standard error; for after it ended.
    std::string ErrorOutput();
    // What the process wrote to standard output and FirstLine has not taken; for after it ended.
    std::string Output();

private:
    void Release();

    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
};
