// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a recording from any bytes: what is kept is consistent with what is counted, time never
// goes back, and the stretch queries stay inside the lines.

#include "fuzz_check.h"
#include "telemetry_recording.h"

#include <cmath>
#include <string_view>
#include <vector>

using namespace gimbal;

// Parses the fuzzer's bytes as a recording, checks its counts, times and columns against each
// other, then asks for the stretch from the first to the last second. The queries at the end
// depend on the earlier checks, because they index the signals by kept line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TelemetryRecording recording =
        ReadTelemetryRecording(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t lines = recording.Lines();
    FuzzRequire(recording.bad_lines.size() <= TelemetryRecording::kBadLinesNamed &&
                    recording.bad_lines.size() <= recording.bad_line_count,
                "only the first bad lines are named, and each is counted");
    // Starting at 1 leaves nothing to compare for zero or one line; equal times are allowed.
    for (std::size_t line = 1; line < lines; ++line)
        FuzzRequire(recording.seconds[line] >= recording.seconds[line - 1], "the kept lines' time never goes back");
    for (std::size_t signal = 0; signal < recording.values.size(); ++signal)
        FuzzRequire(!recording.HasSignal(signal) || recording.values[signal].size() == lines,
                    "a signal has one value per kept line");
    // front() and back() below are undefined on an empty vector.
    if (lines == 0)
        return 0;

    const double first = recording.seconds.front();
    const double last = recording.seconds.back();
    // The upper bound is one past the last line: five lines give 0 and 5.
    FuzzRequire(recording.LowerLine(first) == 0 && recording.UpperLine(last) == lines,
                "the whole recording lies between its first and last second");
    std::vector<PlotSample> samples;
    for (std::size_t signal = 0; signal < recording.values.size(); ++signal) {
        if (!recording.HasSignal(signal))
            continue;
        recording.SamplesBetween(signal, first, last, samples);
        std::size_t values = 0;
        // NaN samples are not counted, so samples itself may be longer than the number of lines.
        for (const PlotSample& sample : samples)
            values += std::isnan(sample.value) ? 0 : 1;
        FuzzRequire(values <= lines, "a stretch holds no more values than lines");
    }
    return 0;
}
