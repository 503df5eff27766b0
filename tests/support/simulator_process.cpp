// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator_process.h"

#include <cstdlib>

std::string SimulatorPath()
{
    const char* directory = std::getenv("GIMBAL_BIN_DIR");
    // An empty variable counts as unset; "/opt/bin" gives "/opt/bin/gimbal-sim", with no check
    // that the file exists.
    if (directory != nullptr && directory[0] != '\0')
        return std::string(directory) + "/gimbal-sim";
    return GIMBAL_SIM_EXECUTABLE;
}
