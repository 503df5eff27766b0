// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_project.h"
#include "qt_translations.h"
#include "termination_signals.h"
#include "text_set.h"
#include "widget_display.h"

#include <QApplication>

using namespace sbus;

// Three set-up calls run before QApplication exists, the translations are chosen before the window
// is built, and the event loop's exit code becomes the program's.
int main(int argc, char* argv[])
{
    PreferRasterOnlyDisplay();
    WaitWithQtEventDispatcher();
    SendSmallRepaintsWithRequests();
    QApplication application(argc, argv);
    UseQtTranslations(QString::fromUtf8(BuildTextSet().qtLocale));
    QT_Project window;
    CloseOnTerminationSignals(&window);
    window.show();
    return application.exec();
}
