/*
 * Plays the device end of a serial line over a pseudo-terminal. The constructor fixes a link name
 * and Return opens the terminal pair behind it; a test then takes a frame with NextHostFrame,
 * turns it into a reply with Answer and passes that to Send. Answer itself does no input or
 * output. Failures are reported to GoogleTest, not thrown.
 */
#include "gimbal_peer.h"

#include "frame_crc16.h"
#include "virtual_ports.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kDeadlineMs = 10000;

int NextLinkNumber()
{
    static std::atomic<int> counter {0};
    return ++counter;
}

}  // namespace

GimbalPeer::GimbalPeer()
{
    std::string error;
    if (!EnsureVirtualPortDirectory(&error)) {
        ADD_FAILURE() << error;
        // The link path stays empty here, which tells the destructor that there is no link to
        // remove.
        return;
    }
    // Unique across test processes: QSerialPort's lock file is named after the link.
    m_linkPath = QString::fromStdString(VirtualPortDirectory() + "/ferrow-test-" + std::to_string(getpid()) + "-"
                                        + std::to_string(NextLinkNumber()));
    Return();
}

void GimbalPeer::Return()
{
    Hangup();
    if (m_slave >= 0)
        close(m_slave);
    m_slave = -1;
    // Part of a frame left from the old line must not be joined to bytes from the new one.
    m_received.clear();
    termios raw {};
    // Raw mode keeps the terminal from echoing or translating bytes, which binary frames would not
    // survive.
    cfmakeraw(&raw);
    char slaveName[128] = {};
    if (openpty(&m_master, &m_slave, slaveName, &raw, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << std::strerror(errno);
        return;
    }
    // The read loop in NextHostFrame relies on this: with nothing to read it must return, not
    // block.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    const std::string link = m_linkPath.toStdString();
    // symlink fails if the name exists, so the link to the previous terminal goes first.
    unlink(link.c_str());
    if (symlink(slaveName, link.c_str()) != 0)
        ADD_FAILURE() << "symlink failed: " << std::strerror(errno);
}

GimbalPeer::~GimbalPeer()
{
    if (!m_linkPath.isEmpty())
        unlink(m_linkPath.toStdString().c_str());
    Hangup();
    if (m_slave >= 0)
        close(m_slave);
}

WireFrame GimbalPeer::NextHostFrame()
{
    WireFrame frame {};
    const bool arrived = WaitUntil([this] {
        std::uint8_t buffer[256];
        for (;;) {
            const ssize_t count = read(m_master, buffer, sizeof buffer);
            if (count <= 0)
                break;
            m_received.insert(m_received.end(), buffer, buffer + count);
        }
        return m_received.size() >= std::tuple_size_v<WireFrame>;
    });
    if (!arrived) {
        ADD_FAILURE() << "no host frame within the deadline";
        return frame;
    }
    // Surplus bytes stay for the next call: of 60 received, 47 are taken and 13 kept. The start
    // bytes are checked but not searched for.
    std::copy(m_received.begin(), m_received.begin() + frame.size(), frame.begin());
    m_received.erase(m_received.begin(), m_received.begin() + frame.size());
    EXPECT_EQ(frame[0], 0xAB);
    EXPECT_EQ(frame[1], 0xCD);
    return frame;
}

void GimbalPeer::Send(const std::vector<std::uint8_t>& bytes)
{
    ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // Nobody reads our slave descriptor, and the tool reads only while events are processed:
    // first the bytes reach the terminal's input queue, then the tool's read empties it.
    pollfd ready {m_slave, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, kDeadlineMs), 1) << "sent bytes never reached the terminal";
    const bool consumed = WaitUntil([this] {
        int pending = 0;
        return ioctl(m_slave, FIONREAD, &pending) == 0 && pending == 0;
    });
    EXPECT_TRUE(consumed) << "the tool did not read what was sent";
}

WireFrame GimbalPeer::Answer(const WireFrame& host)
{
    WireFrame answer {};
    answer[0] = 0xBE;
    answer[1] = 0xA0;
    answer[4] = saveStatus;
    // Angles go low byte first, so a yaw of 0x1234 puts 0x34 at 28 and 0x12 at 29. The checksum
    // below goes high byte first.
    answer[28] = static_cast<std::uint8_t>(yaw & 0xFF);
    answer[29] = static_cast<std::uint8_t>(yaw >> 8);
    answer[30] = static_cast<std::uint8_t>(roll & 0xFF);
    answer[31] = static_cast<std::uint8_t>(roll >> 8);
    answer[32] = static_cast<std::uint8_t>(pitch & 0xFF);
    answer[33] = static_cast<std::uint8_t>(pitch >> 8);
    const std::uint8_t command = host[36];
    answer[36] = command;
    std::uint8_t* data = answer.data() + 37;
    const std::uint8_t* hostData = host.data() + 37;
    switch (command) {
    case 0x99:
        std::copy(storedMap.begin(), storedMap.begin() + 8, data);
        break;
    case 0xA0:
        std::copy(storedMap.begin() + 8, storedMap.end(), data);
        break;
    case 0xC0:
    case 0xC1:
        for (int i = 0; i < 8; ++i)
            data[i] = static_cast<std::uint8_t>(liveValues[(command == 0xC1 ? 8 : 0) + i]);
        break;
    // Written halves wait in m_pendingMap, and storedMap changes only on 0x21, so a read before
    // that still returns the old map.
    case 0x19:
        std::copy(hostData, hostData + 8, m_pendingMap.begin());
        break;
    case 0x20:
        std::copy(hostData, hostData + 8, m_pendingMap.begin() + 8);
        break;
    case 0x21:
        storedMap = m_pendingMap;
        break;
    default:
        break;
    }
    // Computed last because it covers bytes 0 to 44, which must be final.
    const std::uint16_t crc = FrameCrc16(answer.data(), 45);
    answer[45] = static_cast<std::uint8_t>(crc >> 8);
    answer[46] = static_cast<std::uint8_t>(crc & 0xFF);
    return answer;
}

// The slave side stays open until Return or the destructor. Setting -1 makes a repeated call
// harmless.
void GimbalPeer::Hangup()
{
    if (m_master >= 0)
        close(m_master);
    m_master = -1;
}
