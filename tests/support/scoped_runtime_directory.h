// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Points XDG_RUNTIME_DIR at a fresh private directory for the lifetime of the object, so lock
// files, sockets and virtual ports of a test never meet the user's own.
class ScopedRuntimeDirectory {
public:
    ScopedRuntimeDirectory()
    {
        char pattern[] = "/tmp/gimbal-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            hadOld_ = true;
            old_ = old;
        }
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~ScopedRuntimeDirectory()
    {
        if (hadOld_)
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedRuntimeDirectory(const ScopedRuntimeDirectory&) = delete;
    ScopedRuntimeDirectory& operator=(const ScopedRuntimeDirectory&) = delete;

    const std::string& Path() const { return path_; }
    bool IsValid() const { return !path_.empty(); }

private:
    std::string path_;
    std::string old_;
    bool hadOld_ = false;
};
