// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace sim {

// The simulator's end of the serial line: the master of a pseudo-terminal whose slave is
// published as a link in the virtual-port directory, or a real serial device. Non-blocking.
class SerialEndpoint {
public:
    // A new pseudo-terminal in raw mode, its slave linked as <virtual-port directory>/<name>.
    // An existing link of that name is replaced; anything else of that name is left alone and
    // the call fails.
    static std::optional<SerialEndpoint> OpenPseudoTerminal(const std::string& name, std::string* error);

    // A serial device at 115200 baud, 8 data bits, no parity, 1 stop bit, raw, no flow control,
    // opened exclusively.
    static std::optional<SerialEndpoint> OpenDevice(const std::string& path, std::string* error);

    SerialEndpoint(SerialEndpoint&& other) noexcept;
    SerialEndpoint& operator=(SerialEndpoint&& other) noexcept;
    SerialEndpoint(const SerialEndpoint&) = delete;
    SerialEndpoint& operator=(const SerialEndpoint&) = delete;
    // Closes the line and removes the link if it still leads to this pseudo-terminal.
    ~SerialEndpoint();

    int Descriptor() const { return fd_; }
    // The path a client opens: the link, or the device.
    const std::string& ClientPath() const { return client_path_; }
    bool IsPseudoTerminal() const { return !slave_path_.empty(); }

private:
    SerialEndpoint(int fd, std::string client_path, std::string slave_path);
    void Release();

    int fd_ = -1;
    std::string client_path_;
    std::string slave_path_;  // empty for a device
};

}  // namespace sim
