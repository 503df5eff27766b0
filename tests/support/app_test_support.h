// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoped_runtime_directory.h"
#include "wait_until.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh private directory for one test: working directory, settings file and, as
// XDG_RUNTIME_DIR, the lock, the raise socket and the virtual serial ports. Everything goes back
// as it was afterwards.
class ScopedTestDirectory {
public:
    ScopedTestDirectory() : old_working_directory_(std::filesystem::current_path())
    {
        std::filesystem::current_path(runtime_.Path());
    }
    ~ScopedTestDirectory() { std::filesystem::current_path(old_working_directory_); }
    ScopedTestDirectory(const ScopedTestDirectory&) = delete;
    ScopedTestDirectory& operator=(const ScopedTestDirectory&) = delete;

    const std::string& Path() const { return runtime_.Path(); }
    std::string SettingsPath() const { return runtime_.Path() + "/Setting.ini"; }

private:
    ScopedRuntimeDirectory runtime_;
    std::filesystem::path old_working_directory_;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}
