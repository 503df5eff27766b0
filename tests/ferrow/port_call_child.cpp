// SPDX-License-Identifier: GPL-3.0-or-later
// The S.Bus tool's window for the port call recorder to watch:
//   ferrow_port_call_child start          starts the window and lets it tick for a while
//   ferrow_port_call_child connect ENTRY  also connects to the list entry ENTRY, lets it tick,
//                                         and disconnects
#include "qt_project.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <cstring>

namespace {

void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QT_Project window;
    window.show();
    RunEventsFor(600);
    if (argc == 3 && std::strcmp(argv[1], "connect") == 0) {
        auto* list = window.findChild<QComboBox*>(QStringLiteral("comComboBox"));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("startPushButton"));
        const int entry = list != nullptr ? list->findText(QString::fromLocal8Bit(argv[2])) : -1;
        if (entry < 0 || button == nullptr)
            return 1;
        list->setCurrentIndex(entry);
        button->click();
        RunEventsFor(500);
        button->click();
        RunEventsFor(200);
    }
    return 0;
}
