// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include "wait_until.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program under test as a child process and gathers what it prints. Start forks and
// executes it with one pipe for each output stream and a third that carries a start-up failure
// back. Collect then moves whatever the output pipes hold into out_ and err_ without blocking.
// WaitForExit keeps asking Ended, which collects each time, so a talkative child does not stall on
// a full pipe. A pid_ above zero marks a child whose exit status is still to be fetched.
extern char** environ;

namespace {

// This process's environment with the setup's entries put in place of or beside its own.
std::vector<std::string> ChildEnvironment(const ChildSetup& setup)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // Comparing with the "=" included keeps a setup entry for HOME from dropping an inherited
        // HOMEDIR=/x.
        for (const auto& [name, value] : setup.environment)
            replaced = replaced || text.starts_with(name + "=");
        if (!replaced)
            entries.push_back(text);
    }
    for (const auto& [name, value] : setup.environment)
        entries.push_back(name + "=" + value);
    return entries;
}

// The result points into the strings' own buffers, so `words` must outlive it unchanged. execve
// finds the end of the list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec, where only async-signal-safe calls may run: tells the
// parent through `report` which step failed and why, then ends.
[[noreturn]] void FailInChild(int report, int step)
{
    // errno is copied before write can change it.
    const int failure[2] = {step, errno};
    const ssize_t ignored = write(report, failure, sizeof failure);
    static_cast<void>(ignored);
    // Unlike exit, _exit leaves alone the stdio buffers copied from the parent, whose pending text
    // would otherwise be printed twice.
    _exit(127);
}

// Appends what the descriptor holds now; closes it at its end.
void ReadInto(int& descriptor, std::string& text)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count > 0) {
            text.append(chunk, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // End of file is tested first because read leaves errno stale then. EAGAIN only means
        // empty for now, so the descriptor stays open; -1 marks a finished stream for the callers.
        if (count == 0 || errno != EAGAIN) {
            close(descriptor);
            descriptor = -1;
        }
        return;
    }
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    CloseStreams();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments, const ChildSetup& setup)
{
    // A child that has exited but was not yet collected counts as running too; overwriting pid_
    // would lose it.
    if (pid_ > 0) {
        ADD_FAILURE() << program_ << " is still running";
        return false;
    }
    CloseStreams();
    program_ = program;
    status_ = -1;
    out_.clear();
    err_.clear();

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Built before the fork, since allocating in the child could deadlock on a heap lock held by
    // another thread.
    std::vector<std::string> environment = ChildEnvironment(setup);
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(environment);

    int out[2], err[2], report[2];
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes for " << program << ": " << std::strerror(errno);
        return false;
    }
    // Lets the child notice, through getppid, that the test died before the death signal was
    // requested.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    const int fork_error = errno;
    if (pid == 0) {
        // The copies made by dup2 lack the close-on-exec flag, so they stay open in the program
        // while the original descriptors close.
        if (dup2(input, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 || dup2(err[1], STDERR_FILENO) < 0)
            FailInChild(report[1], 1);
        if (!setup.working_directory.empty() && chdir(setup.working_directory.c_str()) != 0)
            FailInChild(report[1], 2);
        // Groups go first, because after setuid the process may no longer change them. The death
        // signal is requested afterwards, as a change of user clears it.
        if (setup.user && (setgroups(0, nullptr) != 0 || setgid(*setup.user) != 0 || setuid(*setup.user) != 0))
            FailInChild(report[1], 3);
        // A test that aborts (a sanitizer's finding, a crash) runs no destructor: the child must
        // not outlive it, holding the test's pipes and the descriptors it inherited.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            FailInChild(report[1], 5);
        execve(argv[0], argv.data(), envp.data());
        FailInChild(report[1], 4);
    }
    // While the parent held a write end, the pipes would never report end of file and the read of
    // the report below would hang.
    for (const int descriptor : {input, out[1], err[1], report[1]})
        close(descriptor);
    stdout_ = out[0];
    stderr_ = err[0];
    if (pid < 0) {
        close(report[0]);
        ADD_FAILURE() << "fork for " << program << ": " << std::strerror(fork_error);
        CloseStreams();
        return false;
    }
    pid_ = pid;
    // ReadInto loops until read would block, so both descriptors must be non-blocking.
    fcntl(stdout_, F_SETFL, fcntl(stdout_, F_GETFL) | O_NONBLOCK);
    fcntl(stderr_, F_SETFL, fcntl(stderr_, F_GETFL) | O_NONBLOCK);
    // The report pipe closes at the exec; before it, only a failing child writes to it.
    int failure[2] = {0, 0};
    ssize_t got = 0;
    while ((got = read(report[0], failure, sizeof failure)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (got > 0) {
        // Indexed by the step number given to FailInChild: a program that does not exist yields
        // step 4, "executing it".
        static const char* const kSteps[] = {"",
                                             "redirecting its output",
                                             "changing to its directory",
                                             "switching its user",
                                             "executing it",
                                             "tying it to this process's life"};
        ADD_FAILURE() << program << " could not be started: " << kSteps[failure[0]]
                      << " failed: " << std::strerror(failure[1]);
        // Reaps the failed child, which resets pid_ so that Start can be used again.
        WaitForExit();
        return false;
    }
    return true;
}

bool ChildProcess::Ended()
{
    Collect();
    if (pid_ <= 0)
        return true;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {}
    if (done == 0)
        return false;
    pid_ = -1;
    // Exit code 3 stays 3, while an end by SIGTERM (15) becomes 128 + 15 = 143.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return true;
}

std::string ChildProcess::FirstLine(std::chrono::milliseconds deadline)
{
    WaitUntil(
        [this] {
            Collect();
            // A closed stream ends the wait early, since no newline can follow.
            return out_.find('\n') != std::string::npos || stdout_ < 0;
        },
        deadline);
    const std::size_t newline = out_.find('\n');
    if (newline == std::string::npos)
        return {};
    std::string line = out_.substr(0, newline);
    // Removing the line lets the next call return the following one; an unfinished line stays in
    // out_.
    out_.erase(0, newline + 1);
    return line;
}

int ChildProcess::WaitForExit(int signal, std::chrono::milliseconds deadline)
{
    // A collected child is not signalled, as its process id may already belong to another process.
    if (pid_ > 0 && signal != 0)
        kill(pid_, signal);
    if (!WaitUntil([this] { return Ended(); }, deadline)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        status_ = -1;
        ADD_FAILURE() << program_ << " did not end within " << deadline.count() << " ms and was killed";
    }
    return status_;
}

std::string ChildProcess::Output()
{
    Collect();
    return out_;
}

std::string ChildProcess::ErrorOutput()
{
    Collect();
    return err_;
}

// Once the program has ended its pipes soon reach their end; a descendant that kept them open
// gets a moment, not a wait of its own.
void ChildProcess::Collect()
{
    const bool ended = pid_ <= 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    do {
        if (stdout_ >= 0)
            ReadInto(stdout_, out_);
        if (stderr_ >= 0)
            ReadInto(stderr_, err_);
        if (!ended || (stdout_ < 0 && stderr_ < 0))
            return;
        // poll skips an entry whose descriptor is -1, so a stream that has already closed does no
        // harm.
        pollfd open[2] = {{stdout_, POLLIN, 0}, {stderr_, POLLIN, 0}};
        poll(open, 2, 10);
    } while (std::chrono::steady_clock::now() < until);
}

void ChildProcess::CloseStreams()
{
    for (int* descriptor : {&stdout_, &stderr_}) {
        if (*descriptor >= 0)
            close(*descriptor);
        *descriptor = -1;
    }
}

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments, const ChildSetup& setup,
                      std::chrono::milliseconds deadline)
{
    ChildProcess child;
    ChildOutcome outcome;
    if (!child.Start(program, arguments, setup))
        return outcome;
    // Waiting first means the two calls below see the output up to the program's end. If Start
    // fails, the outcome keeps status -1 and empty texts.
    outcome.status = child.WaitForExit(0, deadline);
    outcome.out = child.Output();
    outcome.err = child.ErrorOutput();
    return outcome;
}
