// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a parameter file from any text: every key's state and value text, then the value the
// window takes from it.

#include "fuzz_check.h"
#include "parameter_file.h"
#include "parameter_text.h"
#include "profile_text.h"

#include <cmath>
#include <string_view>

using namespace gimbal;

// Reads the fuzzer's bytes as one parameter file and walks the parameter table, taking each row's
// key from the same index in the reading. The state of a key is checked against its accepted
// range; real parameters then go on through limiting, formatting and parsing. A property that does
// not hold is reported through FuzzRequire.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ParameterFileReading reading = ReadParameterFile(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t known = 0;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        const ParameterFileKey& key = reading.keys[row];
        // Unreadable and out-of-range keys count as known too; only Missing does not.
        known += key.state == ParameterFileKeyState::Missing ? 0 : 1;
        FuzzRequire(key.text.size() <= kProfileValueMaxLength, "a value text is never longer than a read gives");
        const ParameterValueRange range = AcceptedRange(row);
        FuzzRequire((key.state == ParameterFileKeyState::OutOfRange) ==
                        (key.state != ParameterFileKeyState::Unreadable &&
                         key.state != ParameterFileKeyState::Missing &&
                         (key.value < range.min || key.value > range.max)),
                    "a readable key is out of range exactly when its value lies outside the range");
        if (!IsReal(parameter.kind))
            continue;
        const double read = key.value;
        // A NaN would pass the range check above, since it compares false with both bounds. This
        // holds for missing and unreadable keys as well.
        FuzzRequire(std::isfinite(read), "any text reads as a finite number");
        const double value = ClampToRange(read, parameter.min, parameter.max).value;
        FuzzRequire(value >= parameter.min && value <= parameter.max, "a limited value lies in its range");
        const std::string shown = FormatParameter(parameter, value);
        // Texts are compared, not numbers, so formatting may round once but must then be stable.
        FuzzRequire(FormatParameter(parameter, ParseNumber(shown)) == shown,
                    "a value's text form reads back as the same text form");
    }
    FuzzRequire(known == reading.known_keys, "the known keys are the keys not missing");
    return 0;
}
