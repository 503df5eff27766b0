// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ports.h"

#include "private_directory.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

// Finds virtual serial ports as links in a directory of the user's own. Its path is worked out
// from the environment on each call, so listing and creating agree as long as XDG_RUNTIME_DIR
// stays the same. Nothing is read from it unless IsPrivateDirectory accepts it.
std::string VirtualPortDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] != '\0')
        return std::string(runtime) + "/gimbal-ports";
    return "/tmp/gimbal-ports-" + std::to_string(geteuid());
}

std::vector<std::string> ListVirtualPorts()
{
    std::vector<std::string> ports;
    const std::string directory = VirtualPortDirectory();
    if (!IsPrivateDirectory(directory, nullptr))
        return ports;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr)
        return ports;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = directory + "/" + entry->d_name;
        struct stat target {};
        // stat follows the link, so one whose pseudo-terminal has closed fails here and is left
        // out.
        if (stat(path.c_str(), &target) == 0 && S_ISCHR(target.st_mode))
            ports.push_back(path);
    }
    closedir(listing);
    std::sort(ports.begin(), ports.end());
    return ports;
}

bool EnsureVirtualPortDirectory(std::string* error)
{
    return EnsurePrivateDirectory(VirtualPortDirectory(), error);
}

}  // namespace host
