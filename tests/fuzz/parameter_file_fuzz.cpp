// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a parameter file from any text: every key's value text, then the value the window
// takes from it.

#include "fuzz_check.h"
#include "parameter_file.h"
#include "parameter_text.h"
#include "profile_text.h"

#include <cmath>
#include <string_view>

using namespace gimbal;

// Any byte string is a valid input, so a violated FuzzRequire or a crash inside the called
// functions is the only way a run can fail.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto texts = ParameterFileTexts(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        FuzzRequire(texts[row].size() <= kProfileValueMaxLength, "a value text is never longer than a read gives");
        if (!IsReal(parameter.kind)) {
            // Integer kinds have no property checked here; the call only makes the parser read the
            // text, and its result is dropped.
            ParseInteger(texts[row]);
            continue;
        }
        const double read = ParseNumber(texts[row]);
        FuzzRequire(std::isfinite(read), "any text reads as a finite number");
        // The finite check has to come first: a NaN compares false with both limits, so ordinary
        // limiting could let it through.
        const double value = ClampToRange(read, parameter.min, parameter.max).value;
        FuzzRequire(value >= parameter.min && value <= parameter.max, "a limited value lies in its range");
        // Texts are compared rather than doubles, so FormatParameter may round value as long as a
        // second pass through text changes nothing more.
        const std::string shown = FormatParameter(parameter, value);
        FuzzRequire(FormatParameter(parameter, ParseNumber(shown)) == shown,
                    "a value's text form reads back as the same text form");
    }
    return 0;
}
