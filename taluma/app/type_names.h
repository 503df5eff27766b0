// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names of a "GIMBALTYPE" or "CAMERATYPE" settings value: the pieces between ';'
// separators, in order. Runs of separators, and separators at either end, give no empty names.
std::vector<std::string> SplitTypeNames(std::string_view text);
