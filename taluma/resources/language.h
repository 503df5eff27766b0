// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two languages of every text, layout and menu of the configuration program. The language is
// fixed at start-up and stays the same for the whole run.
enum class Language {
    English, // language identifier 1033, en-US
    Chinese, // language identifier 2052, zh-CN
};

// Windows-style language identifier of the language: 1033 or 2052.
constexpr int LanguageIdentifier(Language language)
{
    return language == Language::Chinese ? 2052 : 1033;
}
