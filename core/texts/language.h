// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace texts {

// The two languages of every text, layout and menu of the configuration program. The language is
// fixed at start-up and stays the same for the whole run.
enum class Language {
    English,  // en-US
    Chinese,  // zh-CN
};

}  // namespace texts
