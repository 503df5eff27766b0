// SPDX-License-Identifier: GPL-3.0-or-later
#include "filled_text.h"

namespace texts {

// Copies the text in one pass, putting the next value in place of each "%s" and dropping any
// values left over.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> values)
{
    constexpr std::string_view kPlace = "%s";
    std::string filled;
    auto value = values.begin();
    std::size_t start = 0;
    for (std::size_t place = text.find(kPlace); place != std::string_view::npos; place = text.find(kPlace, start)) {
        filled.append(text.substr(start, place - start));
        if (value != values.end())
            filled.append(*value++);
        start = place + kPlace.size();
    }
    // When the text ends in a place, start equals its size, which substr accepts, giving an empty
    // tail.
    filled.append(text.substr(start));
    return filled;
}

}  // namespace texts
