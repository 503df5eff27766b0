// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_lock_file.h"

#include <QString>

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// What any local user can put into the world-writable lock directory in place of a device's
// lock file, to jam the programs that read it.
enum class PlantedLockKind {
    Fifo,            // a reader waits for a writer that never comes
    LinkToDevZero,   // a reader never reaches the end
    SparseGigabyte,  // a reader fills its memory
    LivingProcess,   // names a living process of the user who planted it, which has the device open
};

inline constexpr std::array<PlantedLockKind, 4> kPlantedLockKinds{PlantedLockKind::Fifo, PlantedLockKind::LinkToDevZero,
                                                                  PlantedLockKind::SparseGigabyte,
                                                                  PlantedLockKind::LivingProcess};

inline const char* PlantedLockName(PlantedLockKind kind)
{
    switch (kind) {
    case PlantedLockKind::Fifo:
        return "a FIFO";
    case PlantedLockKind::LinkToDevZero:
        return "a link to /dev/zero";
    case PlantedLockKind::SparseGigabyte:
        return "a sparse 1 GB file";
    case PlantedLockKind::LivingProcess:
        return "a lock of a living process";
    }
    return "";
}

// Plants one in place of the lock file of `device`, and takes it away again with the process
// it names.
class PlantedLock {
public:
    PlantedLock(const std::string& device, PlantedLockKind kind)
        : path_(host::SerialLockFilePath(QString::fromStdString(device)).toStdString())
    {
        unlink(path_.c_str());
        switch (kind) {
        case PlantedLockKind::Fifo:
            planted_ = mkfifo(path_.c_str(), 0644) == 0;
            break;
        case PlantedLockKind::LinkToDevZero:
            planted_ = symlink("/dev/zero", path_.c_str()) == 0;
            break;
        case PlantedLockKind::SparseGigabyte:
            planted_ = Sparse();
            break;
        case PlantedLockKind::LivingProcess: {
            int ready[2];
            if (pipe(ready) != 0)
                break;
            process_ = fork();
            if (process_ == 0) {
                const char opened = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK) >= 0 ? 'y' : 'n';
                if (write(ready[1], &opened, 1) == 1)
                    pause();
                _exit(0);
            }
            char opened = 'n';
            const bool told = read(ready[0], &opened, 1) == 1;
            close(ready[0]);
            close(ready[1]);
            if (FILE* file = std::fopen(path_.c_str(), "w")) {
                planted_ = told && opened == 'y' && std::fprintf(file, "%10d\n", static_cast<int>(process_)) > 0;
                std::fclose(file);
            }
            break;
        }
        }
    }
    ~PlantedLock()
    {
        unlink(path_.c_str());
        if (process_ > 0) {
            kill(process_, SIGKILL);
            waitpid(process_, nullptr, 0);
        }
    }
    PlantedLock(const PlantedLock&) = delete;
    PlantedLock& operator=(const PlantedLock&) = delete;

    bool Planted() const { return planted_; }
    const std::string& Path() const { return path_; }
    pid_t Process() const { return process_; }

private:
    bool Sparse()
    {
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const bool done = file >= 0 && ftruncate(file, 1L << 30) == 0;
        if (file >= 0)
            close(file);
        return done;
    }

    std::string path_;
    pid_t process_ = -1;
    bool planted_ = false;
};
