// SPDX-License-Identifier: GPL-3.0-or-later
#include "vuzaduvizari_app.h"
#include "widget_display.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PreferRasterOnlyDisplay();
    WaitWithQtEventDispatcher();
    QApplication application(argc, argv);
    CVuzaduVizaRIApp program;
    return program.InitInstance();
}
