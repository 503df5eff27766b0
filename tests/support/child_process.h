// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a program under test is started besides its arguments. It inherits this process's
// environment (so it meets the same virtual-port directory) with `environment` on top.
struct ChildSetup {
    std::vector<std::pair<std::string, std::string>> environment;  // name, value
    std::string working_directory;                                 // empty: this process's
    std::optional<uid_t> user;                                     // run as this user and group (the tests run as root)
};

// One run of a program under test, its standard output and error collected on pipes (standard
// input is empty). Nothing waits past a deadline: a program still running then is killed and the
// test fails, naming it. Killed on destruction if still running. Waiting processes Qt events, so
// a program may talk to the test's own window meanwhile.
class ChildProcess {
public:
    // Beyond the longest time-out that a program under test is given of its own (60 s).
    static constexpr std::chrono::seconds kDeadline{90};

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False, with the reason reported, when the program could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments, const ChildSetup& setup = {});

    // From a successful start until its exit status was collected.
    bool Running() const { return pid_ > 0; }
    // Its process id while Running.
    pid_t Pid() const { return pid_; }
    // Whether it has ended, without waiting; its status is then collected.
    bool Ended();

    // The first line of standard output without the newline; empty when none came before the
    // deadline.
    std::string FirstLine(std::chrono::milliseconds deadline = kDeadline);

    // Exit status after the program ended by itself or after `signal`, 128 + the signal's number
    // when a signal ended it; -1, the program killed and a failure reported, when it did not end
    // before the deadline.
    int WaitForExit(int signal = 0, std::chrono::milliseconds deadline = kDeadline);

    // What it wrote to standard output (less what FirstLine took) and to standard error; for
    // after it ended.
    std::string Output();
    std::string ErrorOutput();

private:
    void Collect();
    void CloseStreams();

    std::string program_;
    pid_t pid_ = -1;
    int status_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    std::string out_;
    std::string err_;
};

// A whole run: exit status (as WaitForExit gives it), standard output and standard error.
struct ChildOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const ChildSetup& setup = {}, std::chrono::milliseconds deadline = ChildProcess::kDeadline);
