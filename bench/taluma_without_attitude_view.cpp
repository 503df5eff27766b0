// SPDX-License-Identifier: GPL-3.0-or-later
// Taluma as it is, but with its attitude view hidden once the window is up: scripts/bench runs it
// beside the real program to measure what the attitude view costs where it is shown.
#include "attitude_widget.h"
#include "vuzaduvizari_app.h"
#include "widget_display.h"

#include <QApplication>
#include <QTimer>

namespace {

void HideAttitudeViews()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (dynamic_cast<AttitudeWidget*>(widget) != nullptr)
                widget->hide();
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    PreferRasterOnlyDisplay();
    WaitWithQtEventDispatcher();
    QApplication application(argc, argv);
    // The main window is made inside InitInstance; it is there once the event loop runs.
    QTimer::singleShot(0, &HideAttitudeViews);
    CVuzaduVizaRIApp program;
    return program.InitInstance(QCoreApplication::arguments().value(1));
}
