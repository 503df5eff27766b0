#include "flash_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, std::string& text)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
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

LoadedFlash LoadFlashFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {FactoryFlashImage(), {}};
        return {std::nullopt, Reason(path)};
    }
    std::string text;
    const bool read_ok = ReadAll(fd, text);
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
    const auto slash = path_.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    std::string temporary = directory + "." + base + ".XXXXXX";

    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        last_error_ = Reason(temporary);
        return false;
    }
    bool stored = WriteAll(fd, FormatFlashImage(image)) && fsync(fd) == 0;
    if (!stored)
        last_error_ = Reason(temporary);
    if (close(fd) != 0 && stored) {
        stored = false;
        last_error_ = Reason(temporary);
    }
    if (stored && rename(temporary.c_str(), path_.c_str()) != 0) {
        stored = false;
        last_error_ = Reason(path_);
    }
    if (!stored)
        unlink(temporary.c_str());
    return stored;
}
