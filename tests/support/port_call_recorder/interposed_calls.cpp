// SPDX-License-Identifier: GPL-3.0-or-later
// The functions through which a program reaches a serial device, put in front of the C library's
// by LD_PRELOAD. Each makes the real call and then, when the call concerns a watched device, logs
// it. The termios functions reach the kernel by themselves, not through ioctl, so they are
// interposed in their own right; the fortified variants of open are entered from programs built
// with _FORTIFY_SOURCE.
#include "call_log.h"
#include "call_names.h"
#include "next_function.h"
#include "watched_descriptors.h"
#include "watched_devices.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define INTERPOSED extern "C" __attribute__((visibility("default")))

namespace port_call_recorder {
namespace {

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using CheckedOpenFunction = int (*)(const char*, int);
using CheckedOpenAtFunction = int (*)(int, const char*, int);
using VariadicFunction = int (*)(int, unsigned long, ...);
using ControlFunction = int (*)(int, int, ...);
using DescriptorFunction = int (*)(int);
using TwoNumberFunction = int (*)(int, int);
using ThreeNumberFunction = int (*)(int, int, int);
using GetAttributesFunction = int (*)(int, termios*);
using SetAttributesFunction = int (*)(int, int, const termios*);

std::atomic<OpenFunction> next_open_, next_open64_;
std::atomic<OpenAtFunction> next_openat_, next_openat64_;
std::atomic<CheckedOpenFunction> next_open_2_, next_open64_2_;
std::atomic<CheckedOpenAtFunction> next_openat_2_, next_openat64_2_;
std::atomic<VariadicFunction> next_ioctl_;
std::atomic<ControlFunction> next_fcntl_, next_fcntl64_;
std::atomic<DescriptorFunction> next_close_, next_dup_, next_tcdrain_;
std::atomic<TwoNumberFunction> next_dup2_, next_flock_, next_tcflush_, next_tcsendbreak_;
std::atomic<ThreeNumberFunction> next_dup3_;
std::atomic<GetAttributesFunction> next_tcgetattr_;
std::atomic<SetAttributesFunction> next_tcsetattr_;

// Runs before main() and before the constructors of the program's own libraries; what comes
// earlier goes unrecorded.
__attribute__((constructor)) void SetUp()
{
    LoadWatchedDevices(std::getenv("PORT_CALL_WATCH"));
    LoadLogPath(std::getenv("PORT_CALL_LOG"));
    Recording::Start();
}

// Tracks the descriptor that an open gave and logs the open when it named a watched device.
// Opening with O_PATH only names the file, as stat() does, and is no touch of the device.
int Opened(int directory, const char* path, int flags, int result)
{
    const int error = errno;
    if (Recording recording; recording) {
        const int device = (flags & O_PATH) != 0 ? -1 : WatchedDevice(directory, path);
        if (result >= 0)
            TrackDescriptor(result, device);
        if (device >= 0) {
            char detail[32];
            std::snprintf(detail, sizeof detail, "flags=0x%x", static_cast<unsigned int>(flags));
            LogCall("open", device, detail, result, error);
        }
    }
    errno = error;
    return result;
}

// Logs a call made on a descriptor that led to a watched device; `describe` writes the detail.
template <typename Describe>
int Finished(const char* call, int device, int result, Describe describe)
{
    const int error = errno;
    if (device >= 0) {
        if (Recording recording; recording) {
            char detail[64] = "";
            describe(detail, sizeof detail);
            LogCall(call, device, detail, result, error);
        }
    }
    errno = error;
    return result;
}

constexpr auto kNoDetail = [](char*, std::size_t) {};

// The mode argument, which open takes only along with O_CREAT or O_TMPFILE.
int OpenMode(int flags, va_list arguments)
{
    return __OPEN_NEEDS_MODE(flags) ? va_arg(arguments, int) : 0;
}

}  // namespace
}  // namespace port_call_recorder

using namespace port_call_recorder;

INTERPOSED int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = OpenMode(flags, arguments);
    va_end(arguments);
    return Opened(AT_FDCWD, path, flags, Next(next_open_, "open")(path, flags, mode));
}

INTERPOSED int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = OpenMode(flags, arguments);
    va_end(arguments);
    return Opened(AT_FDCWD, path, flags, Next(next_open64_, "open64")(path, flags, mode));
}

INTERPOSED int openat(int directory, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = OpenMode(flags, arguments);
    va_end(arguments);
    return Opened(directory, path, flags, Next(next_openat_, "openat")(directory, path, flags, mode));
}

INTERPOSED int openat64(int directory, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int mode = OpenMode(flags, arguments);
    va_end(arguments);
    return Opened(directory, path, flags, Next(next_openat64_, "openat64")(directory, path, flags, mode));
}

INTERPOSED int __open_2(const char* path, int flags)
{
    return Opened(AT_FDCWD, path, flags, Next(next_open_2_, "__open_2")(path, flags));
}

INTERPOSED int __open64_2(const char* path, int flags)
{
    return Opened(AT_FDCWD, path, flags, Next(next_open64_2_, "__open64_2")(path, flags));
}

INTERPOSED int __openat_2(int directory, const char* path, int flags)
{
    return Opened(directory, path, flags, Next(next_openat_2_, "__openat_2")(directory, path, flags));
}

INTERPOSED int __openat64_2(int directory, const char* path, int flags)
{
    return Opened(directory, path, flags, Next(next_openat64_2_, "__openat64_2")(directory, path, flags));
}

INTERPOSED int close(int descriptor)
{
    const int device = DeviceOf(descriptor);
    const int result = Next(next_close_, "close")(descriptor);
    // Even a failed close lets go of the number (EINTR) or never held it (EBADF).
    ForgetDescriptor(descriptor, device);
    return Finished("close", device, result, kNoDetail);
}

INTERPOSED int dup(int descriptor) noexcept
{
    const int copy = Next(next_dup_, "dup")(descriptor);
    if (copy >= 0)
        CopyDescriptor(descriptor, copy);
    return copy;
}

INTERPOSED int dup2(int descriptor, int copy) noexcept
{
    const int result = Next(next_dup2_, "dup2")(descriptor, copy);
    if (result >= 0 && copy != descriptor)
        CopyDescriptor(descriptor, copy);
    return result;
}

INTERPOSED int dup3(int descriptor, int copy, int flags) noexcept
{
    const int result = Next(next_dup3_, "dup3")(descriptor, copy, flags);
    if (result >= 0)
        CopyDescriptor(descriptor, copy);
    return result;
}

INTERPOSED int fcntl(int descriptor, int command, ...)
{
    // The one argument, taken as a pointer as the C library takes it.
    va_list arguments;
    va_start(arguments, command);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    const int result = Next(next_fcntl_, "fcntl")(descriptor, command, argument);
    if (result >= 0 && (command == F_DUPFD || command == F_DUPFD_CLOEXEC))
        CopyDescriptor(descriptor, result);
    return result;
}

INTERPOSED int fcntl64(int descriptor, int command, ...)
{
    // The one argument, taken as a pointer as the C library takes it.
    va_list arguments;
    va_start(arguments, command);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    const int result = Next(next_fcntl64_, "fcntl64")(descriptor, command, argument);
    if (result >= 0 && (command == F_DUPFD || command == F_DUPFD_CLOEXEC))
        CopyDescriptor(descriptor, result);
    return result;
}

INTERPOSED int ioctl(int descriptor, unsigned long request, ...) noexcept
{
    // The one argument, taken as a pointer as the C library takes it.
    va_list arguments;
    va_start(arguments, request);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    const int device = DeviceOf(descriptor);
    // With PORT_CALL_SERIAL_DRIVER set, a watched pseudo-terminal answers the serial settings as
    // a USB serial driver does (no low latency, a closing wait of 30 s), and TIOCSSERIAL is logged
    // with what it asked for.
    static const bool serial_driver = std::getenv("PORT_CALL_SERIAL_DRIVER") != nullptr;
    if (device >= 0 && serial_driver && request == TIOCGSERIAL) {
        *static_cast<serial_struct*>(argument) = serial_struct{};
        static_cast<serial_struct*>(argument)->closing_wait = 3000;
        return Finished("ioctl", device, 0, [](char* text, std::size_t size) { NameRequest(TIOCGSERIAL, text, size); });
    }
    if (device >= 0 && serial_driver && request == TIOCSSERIAL) {
        const serial_struct asked = *static_cast<const serial_struct*>(argument);
        return Finished("ioctl", device, 0, [asked](char* text, std::size_t size) {
            std::snprintf(text, size, "TIOCSSERIAL:%sclosing_wait=%s",
                          (asked.flags & ASYNC_LOW_LATENCY) != 0 ? "low_latency," : "",
                          asked.closing_wait == ASYNC_CLOSING_WAIT_NONE ? "none" : "kept");
        });
    }
    return Finished("ioctl", device, Next(next_ioctl_, "ioctl")(descriptor, request, argument),
                    [request](char* text, std::size_t size) { NameRequest(request, text, size); });
}

INTERPOSED int tcgetattr(int descriptor, termios* settings) noexcept
{
    const int device = DeviceOf(descriptor);
    return Finished("tcgetattr", device, Next(next_tcgetattr_, "tcgetattr")(descriptor, settings), kNoDetail);
}

INTERPOSED int tcsetattr(int descriptor, int action, const termios* settings) noexcept
{
    const int device = DeviceOf(descriptor);
    return Finished("tcsetattr", device, Next(next_tcsetattr_, "tcsetattr")(descriptor, action, settings),
                    [action](char* text, std::size_t size) { NameAction(action, text, size); });
}

INTERPOSED int tcflush(int descriptor, int queue) noexcept
{
    const int device = DeviceOf(descriptor);
    return Finished("tcflush", device, Next(next_tcflush_, "tcflush")(descriptor, queue),
                    [queue](char* text, std::size_t size) { NameQueue(queue, text, size); });
}

INTERPOSED int tcdrain(int descriptor)
{
    const int device = DeviceOf(descriptor);
    return Finished("tcdrain", device, Next(next_tcdrain_, "tcdrain")(descriptor), kNoDetail);
}

INTERPOSED int tcsendbreak(int descriptor, int duration) noexcept
{
    const int device = DeviceOf(descriptor);
    return Finished("tcsendbreak", device, Next(next_tcsendbreak_, "tcsendbreak")(descriptor, duration),
                    [duration](char* text, std::size_t size) { std::snprintf(text, size, "duration=%d", duration); });
}

INTERPOSED int flock(int descriptor, int operation) noexcept
{
    const int device = DeviceOf(descriptor);
    return Finished("flock", device, Next(next_flock_, "flock")(descriptor, operation),
                    [operation](char* text, std::size_t size) { NameLock(operation, text, size); });
}
