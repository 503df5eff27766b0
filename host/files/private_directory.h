// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace host {

// Directories in shared places (/tmp) that only this user may fill: whatever is found in one
// was put there by this user. Links are not followed: a link in place of the directory fails.

// True when path is a directory (not a link to one) owned by this user and writable by nobody
// else. False, with the reason in *error when error is given, otherwise.
bool IsPrivateDirectory(const std::string& path, std::string* error);

// Creates path (mode 0700) when missing, then checks it as IsPrivateDirectory does.
bool EnsurePrivateDirectory(const std::string& path, std::string* error);

}  // namespace host
