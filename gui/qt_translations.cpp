// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The one translator of ours, a child of the application; replaced on every call.
QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

bool UseQtTranslations(const QString& locale_name)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    if (Installed() != nullptr) {
        QCoreApplication::removeTranslator(Installed());
        delete Installed();
    }
    const QLocale locale(locale_name);
    if (locale.language() == QLocale::English)
        return true;
    // "qt" gathers the catalogues of Qt's modules (qtbase among them) for the locale.
    auto* translator = new QTranslator(application);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return true;
}
