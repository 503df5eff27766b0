// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The executable's file name without its directory and without its last dot and what follows
// it ("/opt/gimbal/VuzaduVizaRI.bin" gives "VuzaduVizaRI"). Linux executables usually carry no
// extension at all: a name without a dot is kept whole, so that the window title and the name
// a second copy looks for stay "VuzaduVizaRI".
std::string ExecutableBaseName(std::string_view executable_path);
