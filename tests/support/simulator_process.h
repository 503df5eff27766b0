// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "child_process.h"

#include <string>
#include <vector>

// The gimbal-sim executable under test: from GIMBAL_BIN_DIR, the folder of the programs under
// test, when set; otherwise the one the tests were built with.
std::string SimulatorPath();

// One run of the gimbal-sim executable in the environment of this process (so it puts its link
// into the same virtual-port directory the code under test looks at). FirstLine is where it
// announces its link.
class SimulatorProcess : public ChildProcess {
public:
    bool Start(const std::vector<std::string>& arguments) { return ChildProcess::Start(SimulatorPath(), arguments); }
};
