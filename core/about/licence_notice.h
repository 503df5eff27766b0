// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace about {

// Version and licence as every program of the project states them: the command-line tools in
// --version and at the end of --help, Taluma in its About box.

inline constexpr std::string_view kLicenceIdentifier = "GPL-3.0-or-later";
inline constexpr std::string_view kCopyrightNotice = "Copyright (C) 2026 Gimbal tools team";
inline constexpr std::string_view kNoWarrantyNotice = "There is NO WARRANTY, to the extent permitted by law.";

// The project's version as CMake declares it ("1.0.0").
std::string_view ProjectVersion();

// The whole --version text in the GNU form that help2man reads: "PROGRAM VERSION", then the
// copyright, licence and warranty lines.
std::string VersionNotice(std::string_view program);

// The last line of --help: the licence, and where more is said.
std::string HelpLicenceLine(std::string_view program);

}  // namespace about
