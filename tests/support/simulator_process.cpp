// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(20);

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

std::string SimulatorPath()
{
    const char* directory = std::getenv("GIMBAL_BIN_DIR");
    if (directory != nullptr && directory[0] != '\0')
        return std::string(directory) + "/gimbal-sim";
    return GIMBAL_SIM_EXECUTABLE;
}

SimulatorProcess::~SimulatorProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Release();
}

bool SimulatorProcess::Start(const std::vector<std::string>& arguments)
{
    if (pid_ > 0)
        return false;
    Release();
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> words{SimulatorPath()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, words.front().c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    stdout_ = out[0];
    stderr_ = err[0];
    return pid_ > 0;
}

std::string SimulatorProcess::FirstLine()
{
    const auto deadline = Clock::now() + kDeadline;
    std::string text;
    while (stdout_ >= 0 && text.find('\n') == std::string::npos && RemainingMs(deadline) > 0) {
        pollfd entry{stdout_, POLLIN, 0};
        if (poll(&entry, 1, RemainingMs(deadline)) <= 0)
            break;
        char chunk[256];
        const ssize_t count = read(stdout_, chunk, sizeof chunk);
        if (count <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(count));
    }
    const auto newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(0, newline);
}

int SimulatorProcess::WaitForExit(int signal)
{
    if (pid_ <= 0)
        return -1;
    if (signal != 0)
        kill(pid_, signal);
    const auto deadline = Clock::now() + kDeadline;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && RemainingMs(deadline) > 0)
        poll(nullptr, 0, 10);
    if (done != pid_)
        return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

// Everything left in the pipe, up to its end.
std::string ReadToEnd(int descriptor)
{
    std::string text;
    char chunk[1024];
    ssize_t count;
    while (descriptor >= 0 && (count = read(descriptor, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(count));
    return text;
}

}  // namespace

std::string SimulatorProcess::ErrorOutput()
{
    return ReadToEnd(stderr_);
}

std::string SimulatorProcess::Output()
{
    return ReadToEnd(stdout_);
}

void SimulatorProcess::Release()
{
    if (stdout_ >= 0)
        close(stdout_);
    if (stderr_ >= 0)
        close(stderr_);
    stdout_ = -1;
    stderr_ = -1;
}
