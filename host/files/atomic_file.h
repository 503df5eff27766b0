// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace host {

// Replaces the contents of the file at path. They go to a new file in the same directory, which
// takes the old file's permissions, is flushed to disk and then renamed over the old one: a crash
// or a full disk leaves either the old or the new file, never a mix. A symbolic link is followed
// and stays a link; a missing file is created (the umask applies). False, with the file left as it
// was and no temporary file behind, when the path names something other than a regular file, the
// file is not writable, the directory takes no new file, or writing, flushing or renaming fails;
// error (when given) then says why.
bool ReplaceFileContents(const std::string& path, std::string_view contents, std::string* error);

}  // namespace host
