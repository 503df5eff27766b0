// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_application.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// When started as the restart probe, the copy only records how many arguments it got.
static int RunRestartProbe(const char* markerPath, int argc)
{
    const std::string partial = std::string(markerPath) + ".partial";
    std::FILE* marker = std::fopen(partial.c_str(), "w");
    if (marker == nullptr)
        return 1;
    std::fprintf(marker, "arguments=%d", argc - 1);
    std::fclose(marker);
    return std::rename(partial.c_str(), markerPath) == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (const char* marker = std::getenv("TALUMA_RESTART_PROBE"))
        return RunRestartProbe(marker, argc);
    return RunTestsInApplication(argc, argv);
}
