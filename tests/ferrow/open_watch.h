// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

// Notices every open of one file, a device node too, from the moment the watch is made: for
// checking that a program looked at a port without opening it. The system reports an open as it
// happens, so asking needs no waiting.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor_ < 0 || inotify_add_watch(descriptor_, path.c_str(), IN_OPEN) < 0)
            ADD_FAILURE() << "watching " << path << " for opens: " << std::strerror(errno);
    }
    ~OpenWatch()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Whether the file has been opened since the watch was made or last asked.
    bool Opened()
    {
        char events[4096];
        return descriptor_ >= 0 && read(descriptor_, events, sizeof events) > 0;
    }

private:
    int descriptor_;
};
