// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_file.h"

#include "profile_text.h"

#include "atomic_file.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace gimbal;

namespace host {

namespace {

// Reads and writes values in sectioned text files, leaving the text rules to the profile_text
// functions and the replacement on disk to ReplaceFileContents. Each call loads the file afresh,
// so changes made by other programs are seen at the next read. A write checks its entries, edits
// the whole text in memory and replaces the file once.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    struct stat status {};
    // Tested before opening, as opening a named pipe would block until something writes to it.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    // An empty file sets the fail bit of `content`, which is not tested, so the result is an empty
    // text and not nothing.
    content << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return content.str();
}

}  // namespace

std::string ReadProfileValue(const std::string& section, const std::string& key, const std::string& default_value,
                             const std::string& path)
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
    return WriteProfileValues(section, {{key, value}}, path);
}

std::optional<std::string> ReadProfileText(const std::string& path)
{
    return ReadWholeFile(path);
}

bool WriteProfileValues(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries,
                        const std::string& path)
{
    // Every entry is checked before the file is touched, so one bad entry means that none is
    // stored.
    for (const auto& [key, value] : entries) {
        if (!IsStorableProfileEntry(section, key, value))
            return false;
    }

    // Stays empty only for a missing file. Any other failure to read has to stop the write, since
    // going on with an empty text would replace the existing file with the new entries alone.
    std::string text;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return false;
        const auto old = ReadWholeFile(path);
        if (!old)
            return false;
        text = *old;
    } else if (errno != ENOENT) {
        return false;
    }
    return ReplaceFileContents(path, WithProfileValues(text, section, entries), nullptr);
}

}  // namespace host
