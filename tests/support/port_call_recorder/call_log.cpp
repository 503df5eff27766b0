// SPDX-License-Identifier: GPL-3.0-or-later
#include "call_log.h"

#include "watched_devices.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace port_call_recorder {
namespace {

char log_path_[PATH_MAX];
std::atomic<bool> started_{false};
// Initial-exec: reaching a dynamic thread-local could itself allocate.
thread_local bool recording_ __attribute__((tls_model("initial-exec"))) = false;

}  // namespace

void LoadLogPath(const char* path)
{
    if (path != nullptr && std::strlen(path) < sizeof log_path_)
        std::strcpy(log_path_, path);
}

Recording::Recording() : active_(started_.load(std::memory_order_acquire) && !recording_)
{
    if (active_)
        recording_ = true;
}

Recording::~Recording()
{
    if (active_)
        recording_ = false;
}

void Recording::Start()
{
    started_.store(true, std::memory_order_release);
}

void LogCall(const char* call, int device, const char* detail, long result, int error)
{
    if (log_path_[0] == '\0')
        return;
    char failure[32] = "";
    if (result < 0) {
        const char* name = strerrorname_np(error);
        if (name != nullptr)
            std::snprintf(failure, sizeof failure, " %s", name);
        else
            std::snprintf(failure, sizeof failure, " errno=%d", error);
    }
    // Room for the longest device path with the longest detail and result.
    char line[PATH_MAX + 256];
    const int length = std::snprintf(line, sizeof line, "%s %s%s%s -> %ld%s\n", call, DeviceName(device),
                                     detail[0] != '\0' ? " " : "", detail, result, failure);
    if (length < 0 || length >= static_cast<int>(sizeof line))
        return;
    // Straight to the kernel: the log's own descriptor is no business of the interposed calls.
    const int log =
        static_cast<int>(syscall(SYS_openat, AT_FDCWD, log_path_, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (log < 0)
        return;
    const ssize_t written = write(log, line, static_cast<std::size_t>(length));
    static_cast<void>(written);
    syscall(SYS_close, log);
}

}  // namespace port_call_recorder
