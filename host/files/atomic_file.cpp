// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// Fills error with what went wrong with name; always false, for returning.
bool Fail(std::string* error, const std::string& name, const char* reason)
{
    if (error != nullptr)
        *error = name + ": " + reason;
    return false;
}

bool FailWithErrno(std::string* error, const std::string& name)
{
    // Reads errno, so it has to run before any clean-up call that could overwrite the cause.
    return Fail(error, name, std::strerror(errno));
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // In "/name" the slash is at 0, and cutting there would give an empty string instead of the
    // root.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file beside target, open for writing; the umask applies to mode as for any new file.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string* temporary_path)
{
    // The process id keeps names apart between processes, the counter between calls and threads of
    // this one: for /a/b.ini in process 42 the first try is "/a/.b.ini.42.0".
    static std::atomic<unsigned> counter{0};
    const std::string stem = DirectoryOf(target) + "/." + FileNameOf(target) + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary_path = stem + std::to_string(counter++);
        // O_EXCL refuses a name that exists, even as a link, so no other file is overwritten. Only
        // that refusal (EEXIST) is worth another number; a different failure would repeat.
        const int fd = open(temporary_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: when 4 of 10 are taken, the next round offers the
        // remaining 6 from offset 4.
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: the new contents are in place under the target's name by now.
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error)
{
    std::string target = path;
    // For a file that does not exist yet: a umask of 022 turns this into 0644, and keep_mode stays
    // false so that fchmod does not put the removed bits back.
    mode_t mode = 0666;
    bool keep_mode = false;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return Fail(error, path, "not a regular file");
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) == nullptr)
            return FailWithErrno(error, path);
        // Renaming over a link would replace the link itself. The resolved name also puts the
        // temporary file in the real file's directory, as rename works only within one file
        // system.
        target = resolved;
        // rename() needs only the directory's permission; a file its owner made read-only stays so.
        if (access(target.c_str(), W_OK) != 0)
            return FailWithErrno(error, target);
        mode = status.st_mode & 07777;
        keep_mode = true;
    } else if (errno != ENOENT) {
        return FailWithErrno(error, path);
    }

    std::string temporary;
    const int fd = CreateTemporaryBeside(target, mode, &temporary);
    if (fd < 0)
        return FailWithErrno(error, temporary);
    // fchmod restores bits that the umask took away at creation. The chain stops at the first
    // failure, so errno belongs to that step. The data is flushed before the rename, else a crash
    // could leave the target's name on incomplete contents.
    bool ok = (!keep_mode || fchmod(fd, mode) == 0) && WriteAll(fd, contents) && fsync(fd) == 0;
    if (!ok)
        FailWithErrno(error, temporary);
    // close can be the first to report a write error. After an earlier failure its result is
    // ignored, which keeps the first message.
    if (close(fd) != 0 && ok)
        ok = FailWithErrno(error, temporary);
    if (ok && rename(temporary.c_str(), target.c_str()) != 0)
        ok = FailWithErrno(error, target);
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(target));
    return true;
}

}  // namespace host
