// SPDX-License-Identifier: GPL-3.0-or-later
// Ferrow's real window for a soak run: connects to PORT as the user does, then checks every ten
// seconds that the live values and the attitude moved since the last check and that the tool
// is still connected.
//
// Usage: ferrow-soak PORT SECONDS

#include "qt_project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace sbus;

namespace {

constexpr int kSampleMilliseconds = 50;
constexpr int kCheckMilliseconds = 10000;

// The live values and the attitude as one text, to tell whether anything moved.
QString ShownValues(const QT_Project& window)
{
    QString shown;
    for (const QSlider* slider : window.findChildren<QSlider*>())
        shown += QString::number(slider->value()) + QLatin1Char(' ');
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3"})
        shown += window.findChild<QLineEdit*>(QString::fromLatin1(name))->text() + QLatin1Char(' ');
    return shown;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: ferrow-soak PORT SECONDS\n");
        return 2;
    }
    const QString port = QString::fromLocal8Bit(argv[1]);
    const int seconds = std::atoi(argv[2]);

    QApplication application(argc, argv);
    QT_Project window;
    window.show();
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("comComboBox"));
    auto* button = window.findChild<QAbstractButton*>(QStringLiteral("startPushButton"));
    const int index = ports->findText(port);
    if (index < 0) {
        std::fprintf(stderr, "ferrow-soak: %s is not in the port list\n", argv[1]);
        return 1;
    }
    ports->setCurrentIndex(index);
    const QString disconnected_text = button->text();
    button->click();

    int failures = 0;
    int elapsed = 0;
    std::set<QString> seen;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { seen.insert(ShownValues(window)); });
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        elapsed += kCheckMilliseconds / 1000;
        const bool connected = button->text() != disconnected_text;
        const bool moving = seen.size() >= 2;
        std::printf("ferrow-soak: %5d s: %s, live values %s\n", elapsed, connected ? "connected" : "DISCONNECTED",
                    moving ? "move" : "DO NOT MOVE");
        std::fflush(stdout);
        failures += connected && moving ? 0 : 1;
        seen.clear();
        if (elapsed >= seconds)
            application.quit();
    });
    sample.start(kSampleMilliseconds);
    check.start(kCheckMilliseconds);
    application.exec();
    return failures == 0 ? 0 : 1;
}
