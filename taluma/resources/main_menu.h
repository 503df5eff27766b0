// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

// The main window's menu: one pop-up holding the language command. The item names the language
// to switch to.

inline constexpr int kLanguageCommand = 32771;

struct LanguageMenuTexts {
    const char* popup;
    const char* item;
};

// "Language" / "Chinese" in English, "语言" / "英语" in Chinese (UTF-8).
LanguageMenuTexts LanguageMenu(Language language);
