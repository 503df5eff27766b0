// SPDX-License-Identifier: GPL-3.0-or-later
#include "flash_file.h"

#include "atomic_file.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace host;

namespace sim {

namespace {

// Keeps the flash image as a text file: CheckFlashLocation tries the place out, LoadFlashFile
// reads and parses the file, and FileFlashStore formats an image and replaces the file with it.
// Failures of system calls come back as text built from errno, so Reason has to run before another
// call can change errno.
std::string Reason(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

bool ReadAll(int fd, std::string& text)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        // A signal may interrupt the read before any data came; that is no failure, so it is tried
        // again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        text.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace

bool CheckFlashLocation(const std::string& path, std::string* error)
{
    const std::filesystem::path file(path);
    const std::string directory = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = "directory " + directory + " does not exist";
        return false;
    }
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *error = path + " is not a regular file";
        return false;
    }
    // The only sure test of "takes a new file" is making one.
    std::string probe = directory + "/.gimbal-sim-probe-XXXXXX";
    // mkstemp replaces the X characters in place, so probe then names the real file for unlink.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        *error = "cannot create files in " + directory + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

LoadedFlash LoadFlashFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file means factory settings; another failure, such as denied permission,
        // is reported instead of hiding the stored image.
        if (errno == ENOENT)
            return {FactoryFlashImage(), {}};
        return {std::nullopt, Reason(path)};
    }
    std::string text;
    const bool read_ok = ReadAll(fd, text);
    // Taken before close, which may overwrite errno.
    const std::string read_error = read_ok ? std::string() : Reason(path);
    close(fd);
    if (!read_ok)
        return {std::nullopt, read_error};
    std::string error;
    auto image = ParseFlashImage(text, &error);
    if (!image)
        return {std::nullopt, path + ": " + error};
    return {image, {}};
}

bool FileFlashStore::Save(const FlashImage& image)
{
    last_error_.clear();
    return ReplaceFileContents(path_, FormatFlashImage(image), &last_error_);
}

}  // namespace sim
