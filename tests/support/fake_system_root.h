// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pseudo_terminal.h"
#include "temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

// A system's records of its serial ports, laid out as the kernel shows them, for the port table
// to read in place of this machine's (GIMBAL_TEST_SYSTEM_ROOT, for this process and the
// programs it starts, while the object lives):
//   ttyS0    the kernel's console (its console attribute reads Y), a working UART
//   ttyS1    a built-in UART with no chip behind it (type 0)
//   ttyAMA0  the console of a Raspberry Pi, named only in /proc/consoles
// Each device node is a link to a pseudo-terminal, so that a test sees whether it was opened.
class FakeSystemRoot {
public:
    FakeSystemRoot()
    {
        Port("ttyS0", "4", true);
        Port("ttyS1", "0", false);
        Port("ttyAMA0", "", false);
        std::filesystem::create_directories(folder_.File("proc"));
        std::ofstream(folder_.File("proc/consoles")) << "ttyAMA0              -W- (EC p a)  204:64\n";
        setenv("GIMBAL_TEST_SYSTEM_ROOT", folder_.Path().c_str(), 1);
    }
    ~FakeSystemRoot() { unsetenv("GIMBAL_TEST_SYSTEM_ROOT"); }
    FakeSystemRoot(const FakeSystemRoot&) = delete;
    FakeSystemRoot& operator=(const FakeSystemRoot&) = delete;

    const std::string& Path() const { return folder_.Path(); }
    // The device path the port table gives the port.
    std::string Device(const std::string& name) const { return folder_.File("dev/" + name); }
    // The pseudo-terminal behind it.
    PseudoTerminal& Line(const std::string& name) { return *lines_.at(name); }

private:
    void Port(const std::string& name, const std::string& type, bool console)
    {
        const std::string tty = folder_.File("sys/class/tty/" + name);
        std::filesystem::create_directories(tty + "/device");
        if (!type.empty())
            std::ofstream(tty + "/type") << type << "\n";
        std::ofstream(tty + "/console") << (console ? "Y" : "N") << "\n";
        std::filesystem::create_directories(folder_.File("dev"));
        auto line = std::make_unique<PseudoTerminal>();
        const int linked = symlink(line->slaveName().c_str(), Device(name).c_str());
        static_cast<void>(linked);
        lines_[name] = std::move(line);
    }

    TemporaryFolder folder_{"system-root"};
    std::map<std::string, std::unique_ptr<PseudoTerminal>> lines_;
};
