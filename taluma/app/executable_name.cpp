// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_name.h"

// Drops the directory before looking for a dot, so the dot in "/opt/app.d/tool" does not shorten
// the result, which is "tool".
std::string ExecutableBaseName(std::string_view executable_path)
{
    const std::size_t slash = executable_path.find_last_of('/');
    std::string_view file_name = slash == std::string_view::npos ? executable_path : executable_path.substr(slash + 1);
    const std::size_t dot = file_name.find_last_of('.');
    if (dot != std::string_view::npos)
        file_name = file_name.substr(0, dot);
    return std::string(file_name);
}
