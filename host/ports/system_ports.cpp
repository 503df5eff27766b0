// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_ports.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Sorts a port into console, chipless UART or ordinary by reading small kernel text files below a
// given root. FirstWord and ListedAsConsole treat a file that cannot be read as no match, so a
// missing record ends in PortNote::None.
std::string FirstWord(const std::string& path)
{
    std::ifstream file(path);
    std::string word;
    file >> word;
    return word;
}

// /proc/consoles: one line per console, its name first ("ttyS0  -W- (EC p a)    4:64").
bool ListedAsConsole(const std::string& root, const std::string& name)
{
    std::ifstream consoles(root + "/proc/consoles");
    std::string line;
    while (std::getline(consoles, line)) {
        std::istringstream fields(line);
        std::string console;
        if (fields >> console && console == name)
            return true;
    }
    return false;
}

}  // namespace

std::string PortSystemRoot()
{
    const char* root = std::getenv("GIMBAL_TEST_SYSTEM_ROOT");
    // Unset, empty and relative values all mean the real system.
    return root != nullptr && root[0] == '/' ? std::string(root) : std::string("/");
}

PortNote LookUpPortNote(const std::string& root, const std::string& name)
{
    const std::string tty = root + "/sys/class/tty/" + name;
    // The console test comes first, so a port that is a console and also has type 0 is noted as
    // SystemConsole.
    if (FirstWord(tty + "/console") == "Y" || ListedAsConsole(root, name))
        return PortNote::SystemConsole;
    if (FirstWord(tty + "/type") == "0")
        return PortNote::NoDevice;
    return PortNote::None;
}

const char* PortNoteText(PortNote note)
{
    switch (note) {
    case PortNote::SystemConsole:
        return "system console";
    case PortNote::NoDevice:
        return "no device";
    case PortNote::None:
        break;
    }
    return "";
}

}  // namespace host
