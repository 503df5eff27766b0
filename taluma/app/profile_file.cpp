#include "profile_file.h"

#include "profile_text.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return content.str();
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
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
    static std::atomic<unsigned> counter{0};
    const std::string stem =
        DirectoryOf(target) + "/." + FileNameOf(target) + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary_path = stem + std::to_string(counter++);
        const int fd = open(temporary_path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// Writes bytes to a new file beside target and renames it over target.
bool ReplaceFile(const std::string& target, const std::string& bytes, mode_t mode, bool keep_mode)
{
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, mode, &temporary);
    if (fd < 0)
        return false;
    bool ok = (!keep_mode || fchmod(fd, mode) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(target));
    return true;
}

} // namespace

std::string ReadProfileValue(const std::string& section, const std::string& key,
                             const std::string& default_value, const std::string& path)
{
    const auto text = ReadWholeFile(path);
    if (!text)
        return CutProfileValue(default_value);
    const auto value = FindProfileValue(*text, section, key);
    return CutProfileValue(value ? *value : default_value);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path)
{
    if (!IsStorableProfileEntry(section, key, value))
        return false;

    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return false;
        return ReplaceFile(path, WithProfileValue("", section, key, value), 0666, false);
    }

    char resolved[PATH_MAX];
    if (!S_ISREG(status.st_mode) || realpath(path.c_str(), resolved) == nullptr)
        return false;
    const std::string target = resolved;
    if (access(target.c_str(), W_OK) != 0)
        return false;
    const auto text = ReadWholeFile(target);
    if (!text)
        return false;
    return ReplaceFile(target, WithProfileValue(*text, section, key, value), status.st_mode & 07777,
                       true);
}
