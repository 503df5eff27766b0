// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Calls of operator new in this test program so far, for tests of code that must not allocate.
std::size_t AllocationCount();
