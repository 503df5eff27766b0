// The gimbal-sim executable on a real pseudo-terminal, the way the two programs meet it.

#include "frame_crc16.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(10);

// GIMBAL_BIN_DIR names the folder of the programs under test; without it, the executable this
// test was built with.
std::string SimulatorPath()
{
    const char* directory = std::getenv("GIMBAL_BIN_DIR");
    if (directory != nullptr && directory[0] != '\0')
        return std::string(directory) + "/gimbal-sim";
    return GIMBAL_SIM_EXECUTABLE;
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

// One run of the executable with its own virtual-port directory, output collected on pipes.
class SimulatorProcess
{
public:
    explicit SimulatorProcess(std::vector<std::string> arguments)
    {
        char pattern[] = "/tmp/gimbal-sim-runtime-XXXXXX";
        runtime_ = mkdtemp(pattern);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);

        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + runtime_};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string(*variable).rfind("XDG_RUNTIME_DIR=", 0) != 0)
                environment.emplace_back(*variable);
        }
        const std::string program = SimulatorPath();
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        stdout_ = out[0];
        stderr_ = err[0];
    }

    ~SimulatorProcess()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(stdout_);
        close(stderr_);
        std::filesystem::remove_all(runtime_);
    }

    bool Started() const { return pid_ > 0; }
    const std::string& RuntimeDirectory() const { return runtime_; }

    // The first line of standard output, without its newline; empty when none came in time.
    std::string FirstLine()
    {
        const auto deadline = Clock::now() + kDeadline;
        std::string line;
        while (line.find('\n') == std::string::npos && RemainingMs(deadline) > 0) {
            pollfd fd{stdout_, POLLIN, 0};
            if (poll(&fd, 1, RemainingMs(deadline)) <= 0)
                break;
            char chunk[256];
            const ssize_t count = read(stdout_, chunk, sizeof chunk);
            if (count <= 0)
                break;
            line.append(chunk, static_cast<std::size_t>(count));
        }
        const auto newline = line.find('\n');
        return newline == std::string::npos ? std::string() : line.substr(0, newline);
    }

    // Exit status after the process ended by itself or after `signal`; -1 if it did not end in time.
    int WaitForExit(int signal = 0)
    {
        if (signal != 0)
            kill(pid_, signal);
        const auto deadline = Clock::now() + kDeadline;
        for (;;) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (RemainingMs(deadline) == 0)
                return -1;
            poll(nullptr, 0, 10);
        }
    }

    std::string ErrorOutput()
    {
        std::string text;
        char chunk[1024];
        ssize_t count;
        while ((count = read(stderr_, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(count));
        return text;
    }

private:
    std::string runtime_;
    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    bool exited_ = false;
};

int OpenRaw(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
    return fd;
}

// Writes the frames and collects `count` answer bytes, or what came before the deadline.
Bytes Talk(int fd, const Bytes& frames, std::size_t count)
{
    EXPECT_EQ(write(fd, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    const auto deadline = Clock::now() + kDeadline;
    Bytes received;
    while (received.size() < count && RemainingMs(deadline) > 0) {
        pollfd poll_fd{fd, POLLIN, 0};
        if (poll(&poll_fd, 1, RemainingMs(deadline)) <= 0)
            break;
        std::uint8_t chunk[512];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0)
            received.insert(received.end(), chunk, chunk + got);
    }
    return received;
}

void ExpectValidAnswers(const Bytes& answers)
{
    ASSERT_EQ(answers.size(), 80u + 47u);
    EXPECT_EQ(answers[0], 0x2B);
    EXPECT_EQ(answers[1], 0xE6);
    EXPECT_EQ(FrameCrc16(answers.data(), 80), 0);
    EXPECT_EQ(answers[2], 2) << "stop acknowledged";
    EXPECT_EQ(answers[5], 12) << "firmware 1.2";
    EXPECT_EQ(answers[24], 17) << "mode echoed";
    EXPECT_EQ(answers[80], 0xBE);
    EXPECT_EQ(answers[81], 0xA0);
    EXPECT_EQ(FrameCrc16(answers.data() + 80, 47), 0);
    EXPECT_EQ(answers[80 + 36], 0x99) << "command echoed";
}

TEST(GimbalSimProcess, ServesBothProgramsOnItsLinkAndRemovesItOnSigterm)
{
    SimulatorProcess simulator({"--name", "e2e-gimbal"});
    ASSERT_TRUE(simulator.Started()) << SimulatorPath();
    const std::string link = simulator.FirstLine();
    EXPECT_EQ(link, simulator.RuntimeDirectory() + "/gimbal-ports/e2e-gimbal");
    struct stat target{};
    ASSERT_EQ(stat(link.c_str(), &target), 0) << link;
    EXPECT_TRUE(S_ISCHR(target.st_mode));

    Bytes frames = LinkHostFrame(2, 17);
    const Bytes sbus = SbusHostFrame(0x99);
    frames.insert(frames.end(), sbus.begin(), sbus.end());
    // A client that closes and opens the port again must be answered again.
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        const int fd = OpenRaw(link);
        ASSERT_GE(fd, 0) << link;
        ExpectValidAnswers(Talk(fd, frames, 80 + 47));
        close(fd);
        // Give the simulator time to notice that nobody has the port open, so the next session
        // starts from that state (the outcome must be the same either way).
        poll(nullptr, 0, 100);
    }

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
    struct stat gone{};
    EXPECT_NE(lstat(link.c_str(), &gone), 0) << "link left behind";
}

TEST(GimbalSimProcess, ServesASerialDeviceGivenByPath)
{
    // A pseudo-terminal stands in for the USB adapter: the simulator takes its slave as the
    // device, the test plays the host on the master.
    int host = -1, device = -1;
    ASSERT_EQ(openpty(&host, &device, nullptr, nullptr, nullptr), 0);
    const std::string device_path = ttyname(device);
    close(device);
    termios settings{};
    tcgetattr(host, &settings);
    cfmakeraw(&settings);
    tcsetattr(host, TCSANOW, &settings);

    SimulatorProcess simulator({"--device", device_path});
    ASSERT_TRUE(simulator.Started());
    EXPECT_EQ(simulator.FirstLine(), device_path);
    Bytes frames = LinkHostFrame(2, 17);
    const Bytes sbus = SbusHostFrame(0x99);
    frames.insert(frames.end(), sbus.begin(), sbus.end());
    ExpectValidAnswers(Talk(host, frames, 80 + 47));

    EXPECT_EQ(simulator.WaitForExit(SIGTERM), 0);
    close(host);
}

TEST(GimbalSimProcess, RefusesWrongOptionsWithStatus2)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--drop", "2"}, std::vector<std::string>{"--latency", "5000"},
          std::vector<std::string>{"--unknown"}}) {
        SCOPED_TRACE(arguments.front());
        SimulatorProcess simulator(arguments);
        ASSERT_TRUE(simulator.Started());
        EXPECT_EQ(simulator.WaitForExit(), 2);
        const std::string complaint = simulator.ErrorOutput();
        EXPECT_NE(complaint.find(arguments.front()), std::string::npos) << complaint;
        EXPECT_TRUE(simulator.FirstLine().empty()) << "no port announced";
    }
}

}  // namespace
