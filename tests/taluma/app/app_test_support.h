/*
 * Gives a test a throwaway directory for its lifetime and reads or writes whole files in binary,
 * so that CRLF line ends survive. The constructor remembers the working directory and
 * XDG_RUNTIME_DIR before replacing them. Both belong to the whole process, so instances that
 * overlap must be destroyed in reverse order of construction.
 */
#pragma once

#include "wait_until.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh private directory for one test: working directory, settings file and, as
// XDG_RUNTIME_DIR, the lock, the raise socket and the virtual serial ports. Everything goes back
// as it was afterwards.
class ScopedTestDirectory {
public:
    ScopedTestDirectory()
    {
        // mkdtemp writes the final name over the six X, so this must be a writable array.
        char pattern[] = "/tmp/taluma-app-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
        old_working_directory_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            // Tells a variable that was unset from one set to an empty value.
            had_runtime_ = true;
            old_runtime_ = old;
        }
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~ScopedTestDirectory()
    {
        std::filesystem::current_path(old_working_directory_);
        if (had_runtime_)
            setenv("XDG_RUNTIME_DIR", old_runtime_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // With an error_code, a removal that fails does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedTestDirectory(const ScopedTestDirectory&) = delete;
    ScopedTestDirectory& operator=(const ScopedTestDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string SettingsPath() const { return path_ + "/Setting.ini"; }

private:
    std::string path_;
    std::filesystem::path old_working_directory_;
    std::string old_runtime_;
    bool had_runtime_ = false;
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
