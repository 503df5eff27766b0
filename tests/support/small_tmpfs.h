// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporary_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// A file system of its own, a tmpfs of a few pages, on a fresh folder: a disk that fills up for
// real (ENOSPC), unlike a file-size limit. Mounting needs the right to mount; where it is missing
// Mounted() is false and Failure() says why, and the test skips. Unmounted when the object goes.
class SmallTmpfs {
public:
    explicit SmallTmpfs(std::size_t kilobytes = 64) : folder_("gimbal-tmpfs")
    {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (folder_.Path().empty())
            failure_ = "no folder under /tmp";
        else if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            failure_ = std::string("mount tmpfs: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Failure() const { return failure_; }
    std::string File(const std::string& name) const { return folder_.File(name); }

    // Takes all the room that is left but about keep bytes (whole pages), with a file of its own;
    // false when it could not.
    bool Fill(std::size_t keep = 0)
    {
        const int fd = open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> page(4096, 'x');
        while (write(fd, page.data(), page.size()) > 0) {}
        const bool full = errno == ENOSPC;
        const off_t size = lseek(fd, 0, SEEK_END);
        const off_t left = size > static_cast<off_t>(keep) ? size - static_cast<off_t>(keep) : 0;
        const bool kept = keep == 0 || ftruncate(fd, left) == 0;
        close(fd);
        return full && kept;
    }

private:
    TemporaryFolder folder_;
    bool mounted_ = false;
    std::string failure_;
};
