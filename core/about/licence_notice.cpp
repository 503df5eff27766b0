// SPDX-License-Identifier: GPL-3.0-or-later
#include "licence_notice.h"

namespace about {

// Builds the version and licence statements by appending the caller's program name, the
// GIMBAL_PROJECT_VERSION macro and the header's shared constants to a fresh string.
std::string_view ProjectVersion()
{
    return GIMBAL_PROJECT_VERSION;
}

std::string VersionNotice(std::string_view program)
{
    std::string text;
    text.append(program).append(" ").append(ProjectVersion()).append("\n");
    text.append(kCopyrightNotice).append("\n");
    text.append("License ").append(kLicenceIdentifier).append(" <https://gnu.org/licenses/gpl.html>\n");
    text.append("This is free software: you are free to change and redistribute it.\n");
    text.append(kNoWarrantyNotice).append("\n");
    return text;
}

std::string HelpLicenceLine(std::string_view program)
{
    std::string line;
    // The quote opened here is closed by the next append, so for gimbalctl the line ends in
    // 'gimbalctl --version' says more.
    line.append("License ").append(kLicenceIdentifier).append(": free software with NO WARRANTY; '");
    line.append(program).append(" --version' says more.\n");
    return line;
}

}  // namespace about
