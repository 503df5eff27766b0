// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// text with its "%s" places filled by values in order, as the texts of the table that name
// something known only at run time (a group, a program, a file) are written. A place without a
// value stays empty; the values are taken as they are, so a "%s" inside one is not filled again.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace texts
