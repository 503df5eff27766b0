// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_directory.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

// Checks that a directory is in this user's hands alone, creating it first where asked; a
// directory just made passes through the same check as one found there.
bool IsPrivateDirectory(const std::string& path, std::string* error)
{
    struct stat info {};
    // stat would describe the target of a link; lstat describes the link itself, which then fails
    // the directory test.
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
    if (info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (error)
            *error = path + " must belong to this user and be writable by nobody else";
        return false;
    }
    return true;
}

bool EnsurePrivateDirectory(const std::string& path, std::string* error)
{
    // EEXIST says only that the name is taken, perhaps by a file or another user's directory, so
    // the check below decides.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return false;
    }
    return IsPrivateDirectory(path, error);
}

}  // namespace host
