// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_menu.h"

LanguageMenuTexts LanguageMenu(Language language)
{
    if (language == Language::Chinese)
        return {"语言", "英语"};
    return {"Language", "Chinese"};
}
