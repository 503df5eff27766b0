// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Qt's own texts (message-box buttons, file dialogs, context menus) in the program's language:
// Qt's translations for the locale, as the system installs them (Debian: qttranslations5-l10n),
// replace those installed before. An English locale installs none, so Qt's English stays.
// Returns false when the locale wants a translation that is not installed; Qt then stays English.
// On the application's thread, with a QCoreApplication.
bool UseQtTranslations(const QString& locale_name);

// The locale names the two languages of our programs use.
inline const QString kChineseLocale = QStringLiteral("zh_CN");
inline const QString kEnglishLocale = QStringLiteral("en_US");
