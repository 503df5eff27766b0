/*
 * Reads and writes single values of a settings file, loading the whole file for each call and
 * keeping nothing between calls. A read falls back to the default when the file or the entry is
 * missing. A write edits the old text in memory and replaces the file's contents with the result.
 */
#include "profile_file.h"

#include "profile_text.h"

#include "atomic_file.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file sets a fail state on the output stream only, so it still counts as read and
    // gives "".
    if (file.bad())
        return std::nullopt;
    return content.str();
}

} // namespace

std::string ReadProfileValue(const std::string& section, const std::string& key,
                             const std::string& default_value, const std::string& path)
{
    const auto text = ReadWholeFile(path);
    if (!text)
        return CutProfileValue(default_value);
    // An entry that is present but empty wins over the default.
    const auto value = FindProfileValue(*text, section, key);
    return CutProfileValue(value ? *value : default_value);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path)
{
    if (!IsStorableProfileEntry(section, key, value))
        return false;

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
        // Only a file that does not exist may start from empty text; after another error, writing
        // could wipe settings that are there.
        return false;
    }
    return ReplaceFileContents(path, WithProfileValue(text, section, key, value), nullptr);
}
