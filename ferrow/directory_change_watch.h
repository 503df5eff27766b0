// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Notices entries added to, removed from or renamed in one directory (not its subdirectories)
// through inotify. Asking costs one non-blocking read. Where the directory cannot be watched
// (missing, no inotify, the watch lost), every question is answered "changed", so a caller
// that rescans on a change stays correct, only slower.
//
// Owns its descriptor; used by one thread.
class DirectoryChangeWatch {
public:
    explicit DirectoryChangeWatch(const std::string& directory);
    ~DirectoryChangeWatch();
    DirectoryChangeWatch(const DirectoryChangeWatch&) = delete;
    DirectoryChangeWatch& operator=(const DirectoryChangeWatch&) = delete;

    // True when something changed since the last call (or since construction), or when the
    // directory is not being watched.
    bool TakeChanges();
    bool IsWatching() const { return descriptor_ >= 0; }

private:
    void StopWatching();

    int descriptor_ = -1;
};
