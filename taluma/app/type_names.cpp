// SPDX-License-Identifier: GPL-3.0-or-later
#include "type_names.h"

#include <algorithm>

std::vector<std::string> SplitTypeNames(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further ';' the end is the text's size. "A;;B" gives 0-1, an empty 2-2 that is
        // skipped, and 3-4.
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}
