// SPDX-License-Identifier: GPL-3.0-or-later
#include "pseudo_terminal.h"

#include "virtual_ports.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// Gives a test the far end of a serial line: it opens a pseudo-terminal pair, and the program
// under test opens the slave by name or through a link while the test reads and writes the master.
// The master never blocks, so waiting is done by polling, and bytes read beyond a request are kept
// for the next read. Failures are reported as non-fatal test failures, after which the calling
// test runs on. A descriptor of -1 means closed or never opened.
PseudoTerminal::PseudoTerminal(Mode mode)
{
    termios raw{};
    cfmakeraw(&raw);
    char name[128] = {};
    if (openpty(&master_, &slave_, name, mode == Mode::Raw ? &raw : nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: " << std::strerror(errno);
        master_ = slave_ = -1;
        return;
    }
    slave_name_ = name;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    struct stat device {};
    if (fstat(slave_, &device) == 0)
        device_ = device.st_rdev;
}

PseudoTerminal::~PseudoTerminal()
{
    if (!link_.empty())
        unlink(link_.c_str());
    CloseMaster();
    CloseSlave();
}

std::string PseudoTerminal::LinkAsVirtualPort(const std::string& name)
{
    std::string error;
    if (!host::EnsureVirtualPortDirectory(&error)) {
        ADD_FAILURE() << error;
        return {};
    }
    const std::string link = host::VirtualPortDirectory() + "/" + name;
    // A link left under this name would make symlink fail with EEXIST. Usually there is none, so
    // the result is ignored.
    unlink(link.c_str());
    if (symlink(slave_name_.c_str(), link.c_str()) != 0) {
        ADD_FAILURE() << "symlink " << link << ": " << std::strerror(errno);
        return {};
    }
    link_ = link;
    return link;
}

void PseudoTerminal::CloseMaster()
{
    if (master_ >= 0)
        close(master_);
    // Resetting to -1 lets the destructor call this again without closing a number that may since
    // belong to another file.
    master_ = -1;
}

void PseudoTerminal::CloseSlave()
{
    if (slave_ >= 0)
        close(slave_);
    slave_ = -1;
}

// Compared by device number: once the master has gone, the slave's name no longer leads to it.
bool PseudoTerminal::HeldByProgram() const
{
    // Lists this process's own descriptors, so it finds a holder running inside the test process,
    // not one in a child.
    DIR* descriptors = opendir("/proc/self/fd");
    if (descriptors == nullptr) {
        ADD_FAILURE() << "/proc/self/fd: " << std::strerror(errno);
        return false;
    }
    bool held = false;
    while (const dirent* entry = readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        // "." and ".." must be skipped by name, since atoi turns them into 0, a real descriptor.
        // The test's own slave and the descriptor of this listing do not count as the program's.
        if (entry->d_name[0] == '.' || fd == slave_ || fd == dirfd(descriptors))
            continue;
        struct stat target {};
        if (fstat(fd, &target) == 0 && S_ISCHR(target.st_mode) && target.st_rdev == device_)
            held = true;
    }
    closedir(descriptors);
    return held;
}

std::vector<std::uint8_t> PseudoTerminal::ReadAvailable()
{
    std::vector<std::uint8_t> bytes;
    // Bytes left over from an earlier Read arrived first, so they go in front; the swap also
    // empties the store.
    bytes.swap(unread_);
    std::uint8_t chunk[4096];
    ssize_t count = 0;
    // Stops at the first read that gives nothing, be it an empty line (EAGAIN) or an error.
    while (master_ >= 0 && (count = read(master_, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    return bytes;
}

std::vector<std::uint8_t> PseudoTerminal::Read(std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    const bool arrived = WaitUntil([&] {
        const std::vector<std::uint8_t> more = ReadAvailable();
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes.size() >= count;
    });
    if (!arrived) {
        ADD_FAILURE() << "the program wrote " << bytes.size() << " of " << count << " bytes within the deadline";
        return bytes;
    }
    // If 4 bytes were asked for and 6 came, the last 2 are saved here, which must happen before
    // resize discards them.
    unread_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end());
    bytes.resize(count);
    return bytes;
}

void PseudoTerminal::Write(std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // A full line gives EAGAIN; the wait for room is at most 20 seconds each time, not for the
        // whole write.
        pollfd room{master_, POLLOUT, 0};
        if (put < 0 && errno == EAGAIN && poll(&room, 1, 20000) == 1)
            continue;
        ADD_FAILURE() << "writing to the line failed after " << done << " of " << bytes.size()
                      << " bytes: " << std::strerror(errno);
        return;
    }
}
