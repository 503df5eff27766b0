// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace gimbalctl {

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace gimbalctl
