// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_endpoint.h"

#include "virtual_ports.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

using namespace host;

namespace sim {

namespace {

// Opens the simulator's side of the line, either as a new pseudo-terminal published through a link
// or as an existing device, and hands the descriptor to a SerialEndpoint that owns it. Each
// failing step writes its reason before any cleanup, since cleanup calls can overwrite errno.
// Ownership moves with the object, and Release gives up link and descriptor once.
std::string Reason(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool SetRaw115200(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CSTOPB | CRTSCTS);
    // With both values zero a read returns at once with whatever has arrived, even nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return cfsetispeed(&settings, B115200) == 0 && cfsetospeed(&settings, B115200) == 0 &&
           tcsetattr(fd, TCSANOW, &settings) == 0;
}

std::string ReadLink(const std::string& path)
{
    char target[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0)
        return {};
    return std::string(target, static_cast<std::size_t>(length));
}

// Puts a link to `target` at `link_path`, replacing an older link in one step.
bool PublishLink(const std::string& directory, const std::string& name, const std::string& target, std::string* error)
{
    const std::string link_path = directory + "/" + name;
    struct stat existing {};
    // lstat looks at the link itself; stat would follow it and take a link for the thing it leads
    // to.
    if (lstat(link_path.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        *error = link_path + " exists and is not a link; choose another --name";
        return false;
    }
    // Dot names are not offered as ports, so the half-made link never shows up in a list.
    const std::string temporary = directory + "/." + name + "." + std::to_string(getpid());
    // A leftover from an earlier process with the same id would make symlink fail.
    unlink(temporary.c_str());
    if (symlink(target.c_str(), temporary.c_str()) != 0) {
        *error = Reason(temporary);
        return false;
    }
    // rename swaps the new link in atomically, so a client never finds the name missing in
    // between.
    if (rename(temporary.c_str(), link_path.c_str()) != 0) {
        *error = Reason(link_path);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<SerialEndpoint> SerialEndpoint::OpenPseudoTerminal(const std::string& name, std::string* error)
{
    if (!EnsureVirtualPortDirectory(error))
        return std::nullopt;
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of programs it starts.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = Reason("posix_openpt");
        return std::nullopt;
    }
    char slave[PATH_MAX];
    // Raw mode is set through the master, before any client can open the slave: nothing is
    // echoed or translated even for a client that never sets the line up itself.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, slave, sizeof slave) != 0 || !SetRaw115200(fd)) {
        *error = Reason("pseudo-terminal");
        close(fd);
        return std::nullopt;
    }
    const std::string link_path = VirtualPortDirectory() + "/" + name;
    if (!PublishLink(VirtualPortDirectory(), name, slave, error)) {
        close(fd);
        return std::nullopt;
    }
    return SerialEndpoint(fd, link_path, slave);
}

std::optional<SerialEndpoint> SerialEndpoint::OpenDevice(const std::string& path, std::string* error)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = Reason(path);
        return std::nullopt;
    }
    // TIOCEXCL turns away later opens by ordinary users, and the flush drops bytes queued before
    // the simulator was ready.
    if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0 || !SetRaw115200(fd) || tcflush(fd, TCIOFLUSH) != 0) {
        *error = Reason(path);
        close(fd);
        return std::nullopt;
    }
    // The empty slave path marks a device, whose path Release must not unlink.
    return SerialEndpoint(fd, path, {});
}

SerialEndpoint::SerialEndpoint(int fd, std::string client_path, std::string slave_path)
    : fd_(fd)
    , client_path_(std::move(client_path))
    , slave_path_(std::move(slave_path))
{}

// The source is left with -1, so its destructor neither closes the descriptor nor removes the
// link.
SerialEndpoint::SerialEndpoint(SerialEndpoint&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , client_path_(std::move(other.client_path_))
    , slave_path_(std::move(other.slave_path_))
{}

SerialEndpoint& SerialEndpoint::operator=(SerialEndpoint&& other) noexcept
{
    if (this != &other) {
        // The line held so far must go first, or its descriptor and link would be left behind.
        Release();
        fd_ = std::exchange(other.fd_, -1);
        client_path_ = std::move(other.client_path_);
        slave_path_ = std::move(other.slave_path_);
    }
    return *this;
}

SerialEndpoint::~SerialEndpoint()
{
    Release();
}

// The link is compared and removed while the master is still open. Until then the system cannot
// give the slave's path to another pseudo-terminal, so a matching target means the link is this
// one's. An unreadable link yields an empty string, which never equals a pseudo-terminal's slave
// path.
void SerialEndpoint::Release()
{
    if (fd_ < 0)
        return;
    // Another simulator may have taken the name over since; its link stays.
    if (IsPseudoTerminal() && ReadLink(client_path_) == slave_path_)
        unlink(client_path_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace sim
