// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_backup.h"

#include "parameter_changes.h"
#include "parameter_file.h"
#include "profile_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {

std::string ParameterBackupDirectory()
{
    const char* data_home = std::getenv("XDG_DATA_HOME");
    std::string base;
    // An empty value counts as not set: its first character is the terminating null, not a slash.
    if (data_home != nullptr && data_home[0] == '/') {
        base = data_home;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return base + "/gimbal-tools/backups";
}

// tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024-05. The zero-padded
// fields make names sort by time. Version 12 prints as fw1.2, 105 as fw10.5.
std::string ParameterBackupFileName(const std::tm& local_time, std::uint8_t firmware_version)
{
    char name[96];
    std::snprintf(name, sizeof name, "parameters-%04d-%02d-%02d-%02d%02d%02d-fw%u.%u.qzpf", local_time.tm_year + 1900,
                  local_time.tm_mon + 1, local_time.tm_mday, local_time.tm_hour, local_time.tm_min, local_time.tm_sec,
                  firmware_version / 10u, firmware_version % 10u);
    return name;
}

std::optional<std::string> NewParameterBackupPath(std::uint8_t firmware_version, std::string* error)
{
    const std::filesystem::path directory = ParameterBackupDirectory();
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    // create_directories reports no error for a directory that is already there. The second check
    // sets failure anew, so the message below falls back to "not a directory" when the system gave
    // no reason.
    if (failure || !std::filesystem::is_directory(directory, failure)) {
        if (error != nullptr)
            *error = "cannot create " + directory.string() + ": " + (failure ? failure.message() : "not a directory");
        return std::nullopt;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local_time{};
    localtime_r(&now, &local_time);
    const std::filesystem::path name = ParameterBackupFileName(local_time, firmware_version);
    std::filesystem::path path = directory / name;
    // stem() drops only the last extension, so the dot in "fw1.2" survives: a second backup within
    // the same second ends in "-fw1.2-2.qzpf". Each try starts again from the plain name, so the
    // suffixes do not pile up.
    for (int copy = 2; std::filesystem::exists(path, failure); ++copy)
        path = directory / (name.stem().string() + "-" + std::to_string(copy) + name.extension().string());
    return path.string();
}

std::optional<std::string> SaveParameterBackup(const gimbal::ParameterSet& gimbal_parameters,
                                               std::uint8_t firmware_version, std::string* error)
{
    // On failure NewParameterBackupPath has already filled *error, so nothing is added here.
    const std::optional<std::string> path = NewParameterBackupPath(firmware_version, error);
    if (!path)
        return std::nullopt;
    if (!WriteProfileValues(std::string(gimbal::kParameterFileSection), gimbal::RecordFileEntries(gimbal_parameters),
                            *path)) {
        if (error != nullptr)
            *error = "cannot write the parameter backup " + *path;
        return std::nullopt;
    }
    return path;
}

}  // namespace host
