// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// Initialisation files on disk: "Setting.ini" and the parameter files. The matching and editing
// rules are those of profile_text.h.

// The value of key in section of the file at path, cut to kProfileValueMaxLength; default_value
// (cut the same way) when the file cannot be read or the section or key is missing.
std::string ReadProfileValue(const std::string& section, const std::string& key, const std::string& default_value,
                             const std::string& path);

// Stores key=value in section of the file at path, creating the file, section or key as needed.
// The new content goes to a temporary file beside the old one, which takes the old file's
// permissions, is flushed to disk and then renamed over it: a crash or a full disk leaves either
// the old or the new file, never a mix. A symbolic link is followed and stays a link.
// False, with the file left as it was, when the file exists but cannot be read or is not
// writable, when the directory takes no new file, when writing fails, or when a name or the value
// holds a line end (it could not be read back as one value).
bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path);

// The whole text of the file at path; nothing when it cannot be read (missing, not permitted,
// not a regular file). For callers that read many keys of one file and must tell a file that
// lacks them from one that cannot be read.
std::optional<std::string> ReadProfileText(const std::string& path);

// Stores every key=value of entries in section, in their order, as WriteProfileValue would one
// after the other, but in one replacement of the file: either all of them land or the file is
// left as it was. False under the same conditions as WriteProfileValue.
bool WriteProfileValues(const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries,
                        const std::string& path);

}  // namespace host
