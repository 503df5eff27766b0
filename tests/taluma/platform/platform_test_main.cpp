#include <QApplication>
#include <gtest/gtest.h>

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
    // Test discovery runs the program outside the test environment; widgets stay off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
