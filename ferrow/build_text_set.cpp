// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_set.h"

using namespace sbus;

// The one place where the two builds differ: FERROW_CHINESE_TEXTS is set by the build of the
// Chinese executable.
const TextSet& BuildTextSet()
{
#if FERROW_CHINESE_TEXTS
    return ChineseTextSet();
#else
    return EnglishTextSet();
#endif
}
