// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulated_gimbal.h"

#include "virtual_ports.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace firmware;
using namespace host;
using namespace sim;

namespace {

constexpr int kDeadlineMs = 10000;

int NextLinkNumber()
{
    static std::atomic<int> counter {0};
    return ++counter;
}

}  // namespace

SimulatedGimbal::SimulatedGimbal(const SimulatorConfig& config, const FlashImage& stored)
    : m_simulator(config, stored, m_flash)
{
    std::string error;
    if (!EnsureVirtualPortDirectory(&error)) {
        ADD_FAILURE() << error;
        return;
    }
    // Unique across test processes: a serial port's lock file is named after the link.
    m_linkPath = VirtualPortDirectory() + "/gimbal-test-" + std::to_string(getpid()) + "-"
        + std::to_string(NextLinkNumber());
    Return();
}

SimulatedGimbal::~SimulatedGimbal()
{
    if (!m_linkPath.empty())
        unlink(m_linkPath.c_str());
    Hangup();
    if (m_slave >= 0)
        close(m_slave);
}

void SimulatedGimbal::Return()
{
    Hangup();
    if (m_slave >= 0)
        close(m_slave);
    m_slave = -1;
    m_received.clear();
    termios raw {};
    cfmakeraw(&raw);
    char slaveName[128] = {};
    if (openpty(&m_master, &m_slave, slaveName, &raw, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << std::strerror(errno);
        return;
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    unlink(m_linkPath.c_str());
    if (symlink(slaveName, m_linkPath.c_str()) != 0)
        ADD_FAILURE() << "symlink failed: " << std::strerror(errno);
}

void SimulatedGimbal::Hangup()
{
    if (m_master >= 0)
        close(m_master);
    m_master = -1;
}

std::vector<std::uint8_t> SimulatedGimbal::NextHostBytes(std::size_t count)
{
    const bool arrived = WaitUntil([this, count] {
        std::uint8_t buffer[256];
        for (;;) {
            const ssize_t read_count = read(m_master, buffer, sizeof buffer);
            if (read_count <= 0)
                break;
            m_received.insert(m_received.end(), buffer, buffer + read_count);
        }
        return m_received.size() >= count;
    });
    if (!arrived) {
        ADD_FAILURE() << "the program wrote no " << count << " bytes within the deadline";
        return {};
    }
    std::vector<std::uint8_t> bytes(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(count));
    m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(count));
    return bytes;
}

std::vector<std::uint8_t> SimulatedGimbal::AnswerHostBytes(std::size_t count)
{
    const std::vector<std::uint8_t> host = NextHostBytes(count);
    m_simulator.Receive(host, m_now);
    m_lastAnswer.clear();
    m_simulator.TakeDue(m_now, m_lastAnswer);
    if (m_lastAnswer.empty())
        return host;
    EXPECT_EQ(write(m_master, m_lastAnswer.data(), m_lastAnswer.size()), static_cast<ssize_t>(m_lastAnswer.size()));
    // Nobody reads our slave descriptor, and the program reads only while events are processed:
    // first the bytes reach the terminal's input queue, then the program's read empties it.
    pollfd ready {m_slave, POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, kDeadlineMs), 1) << "the answer never reached the terminal";
    const bool consumed = WaitUntil([this] {
        int pending = 0;
        return ioctl(m_slave, FIONREAD, &pending) == 0 && pending == 0;
    });
    EXPECT_TRUE(consumed) << "the program did not read the answer";
    return host;
}
