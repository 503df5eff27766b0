// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_change_watch.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Watches one directory through a non-blocking inotify descriptor and tells on request whether
// entries were created, deleted or moved. TakeChanges empties the queue, so each change is
// reported once. When watching cannot start or breaks off, the descriptor becomes -1 and later
// calls all answer true.
constexpr std::uint32_t kEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

DirectoryChangeWatch::DirectoryChangeWatch(const std::string& directory)
{
    descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
        return;
    if (inotify_add_watch(descriptor_, directory.c_str(), kEntryEvents | IN_ONLYDIR) < 0)
        StopWatching();
}

DirectoryChangeWatch::~DirectoryChangeWatch()
{
    StopWatching();
}

bool DirectoryChangeWatch::TakeChanges()
{
    if (descriptor_ < 0)
        return true;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // The queue is empty, which is the normal way out; the answer is false when the very first
        // read ends here.
        if (got < 0 && errno == EAGAIN)
            return changed;
        if (got <= 0) {
            StopWatching();
            return true;
        }
        changed = true;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            // The directory itself went away or the queue overflowed: nothing reliable follows.
            if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW)) != 0) {
                StopWatching();
                return true;
            }
            // Records vary in length, as event.len counts the name after the header: a 16 byte
            // header with a 16 byte name moves the offset by 32.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
}

void DirectoryChangeWatch::StopWatching()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
}
