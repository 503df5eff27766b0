// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_editing_rules.h"

#include "parameter_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gimbal {

namespace {

// Filters parameters by typed words and moves a value's text up or down by steps or pages.
// SteppedValueText and PagedValueText turn their count into a signed amount, and Shifted parses
// the text, adds the amount, clamps the sum to the parameter's range and formats it again.
bool ContainsIgnoringCase(std::string_view text, std::string_view word)
{
    // The cast is needed because tolower is undefined for negative values other than EOF, which
    // the bytes of UTF-8 text beyond ASCII are where char is signed.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(),
                                   [&](char a, char b) { return lower(a) == lower(b); });
    return found != text.end();
}

std::string Shifted(const ParameterInfo& parameter, std::string_view text, double by)
{
    // Clamping comes after the addition: in a range of 0 to 100, "98" moved by 10 gives 100.
    const double value = ClampToRange(ParseNumber(text) + by, parameter.min, parameter.max).value;
    return FormatParameter(parameter, value);
}

}  // namespace

// Each word must occur in at least one of the texts, but not all in the same one: "roll kp"
// matches the pair "Roll Parameter" and "KP". A blank filter has no words and matches everything.
bool MatchesFilter(std::string_view filter, std::initializer_list<std::string_view> texts)
{
    std::size_t start = 0;
    while (start < filter.size()) {
        if (filter[start] == ' ' || filter[start] == '\t') {
            ++start;
            continue;
        }
        std::size_t end = filter.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = filter.size();
        const std::string_view word = filter.substr(start, end - start);
        if (std::none_of(texts.begin(), texts.end(),
                         [word](std::string_view text) { return ContainsIgnoringCase(text, word); }))
            return false;
        start = end;
    }
    return true;
}

double ValueStep(const ParameterInfo& parameter)
{
    return DisplayDecimals(parameter.kind) == 1 ? 0.1 : 1.0;
}

double PageStep(const ParameterInfo& parameter)
{
    const double step = ValueStep(parameter);
    // A tenth of the range, rounded to whole steps: 0 to 255 in steps of 1 gives 26. For 0 to 3
    // the rounding gives 0, and max raises it to one step so that paging still moves the value.
    return std::max(step, std::round((parameter.max - parameter.min) / 10.0 / step) * step);
}

std::string SteppedValueText(const ParameterInfo& parameter, std::string_view text, int steps)
{
    return Shifted(parameter, text, steps * ValueStep(parameter));
}

std::string PagedValueText(const ParameterInfo& parameter, std::string_view text, int pages)
{
    return Shifted(parameter, text, pages * PageStep(parameter));
}

std::string RangeText(const ParameterInfo& parameter)
{
    return FormatParameter(parameter, parameter.min) + " – " + FormatParameter(parameter, parameter.max);
}

}  // namespace gimbal
