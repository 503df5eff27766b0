// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

bool LineFile::Open(const std::string& path)
{
    Close();
    failure_.clear();
    size_ = 0;
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0 || Fail("open");
}

bool LineFile::AppendLine(std::string_view line)
{
    if (fd_ < 0)
        return false;
    line_.assign(line);
    line_ += '\n';
    std::size_t done = 0;
    while (done < line_.size()) {
        const ssize_t written = write(fd_, line_.data() + done, line_.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // write returns 0 only for an empty request; the loop never makes one.
            const int reason = written < 0 ? errno : EIO;
            // The part that went in would leave half a line: it is cut off again.
            if (done > 0 && ftruncate(fd_, static_cast<off_t>(size_)) != 0)
                return Fail("ftruncate");
            errno = reason;
            return Fail("write");
        }
        done += static_cast<std::size_t>(written);
    }
    size_ += line_.size();
    return true;
}

bool LineFile::Fail(const char* call)
{
    failure_ = std::string(call) + ": " + std::strerror(errno);
    Close();
    return false;
}

void LineFile::Close()
{
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
}

}  // namespace host
