// SPDX-License-Identifier: GPL-3.0-or-later
#include "vuzaduvizari_app.h"
#include "widget_display.h"

#include <QApplication>

using namespace texts;

int main(int argc, char* argv[])
{
    PreferRasterOnlyDisplay();
    WaitWithQtEventDispatcher();
    QApplication application(argc, argv);
    CVuzaduVizaRIApp program;
    // One file may be named, as the desktop entry does for a file opened in the file manager.
    return program.InitInstance(QCoreApplication::arguments().value(1));
}
