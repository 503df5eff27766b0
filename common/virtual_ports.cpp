/*
 * Locates, creates and lists the per-user directory of virtual serial ports. Creating and listing
 * both work out the path anew and put the directory through the same ownership and permission
 * check before using it.
 */
#include "virtual_ports.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat does not follow links, so a symbolic link in the directory's place is refused as not a
// directory.
bool IsSafeDirectory(const std::string& path, std::string* error)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (error)
            *error = path + " is not a directory";
        return false;
    }
    // Mode 0755 passes, 0775 does not.
    if (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (error)
            *error = path + " must belong to this user and be writable by nobody else";
        return false;
    }
    return true;
}

}  // namespace

std::string VirtualPortDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty variable counts as unset; user 1000 then gets /tmp/gimbal-ports-1000.
    if (runtime != nullptr && runtime[0] != '\0')
        return std::string(runtime) + "/gimbal-ports";
    return "/tmp/gimbal-ports-" + std::to_string(geteuid());
}

std::vector<std::string> ListVirtualPorts()
{
    std::vector<std::string> ports;
    const std::string directory = VirtualPortDirectory();
    if (!IsSafeDirectory(directory, nullptr))
        return ports;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr)
        return ports;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = directory + "/" + entry->d_name;
        struct stat target {};
        // stat follows links, so a link to a terminal device is listed and a dangling one is left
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
    const std::string directory = VirtualPortDirectory();
    // An existing directory is accepted here but still has to pass the check below.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = directory + ": " + std::strerror(errno);
        return false;
    }
    return IsSafeDirectory(directory, error);
}
