#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// One run of the gimbal-sim executable in the environment of this process (so it puts its link
// into the same virtual-port directory the programs under test look at). Killed on destruction
// if still running.
class SimulatorProcess {
public:
    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts the simulator with the arguments and returns the link path it announces on its
    // first line; empty when it did not start or announced nothing before a generous deadline.
    std::string Start(const std::vector<std::string>& arguments);

    // SIGTERM, then the exit status; -1 when it did not end before a generous deadline.
    int Stop();

    bool Running() const { return pid_ > 0; }

private:
    void Release();

    pid_t pid_ = -1;
    int stdout_ = -1;
};
