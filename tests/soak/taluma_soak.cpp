// SPDX-License-Identifier: GPL-3.0-or-later
// Taluma's real main window for a soak run: opens PORT as the user does, then checks every ten
// seconds that both telemetry pages came in since the last check (the status page and the cell
// page alternate only while answers arrive) and that no message box came up.
//
// Usage: taluma-soak PORT SECONDS   (Setting.ini goes to the working directory)

#include "dialog_host.h"
#include "main_window.h"
#include "vuzaduvizari_app.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

constexpr int kSampleMilliseconds = 10;
constexpr int kCheckMilliseconds = 10000;
constexpr int kStatusPageMode = 33;
constexpr int kCellPageMode = 34;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: taluma-soak PORT SECONDS\n");
        return 2;
    }
    const QString port = QString::fromLocal8Bit(argv[1]);
    const int seconds = std::atoi(argv[2]);

    QApplication application(argc, argv);
    CVuzaduVizaRIApp taluma;
    taluma.PrepareSettings(std::filesystem::current_path().string(), argv[0]);
    CVuzaduVizaRIDlg window(taluma);
    window.OnInitDialog();
    window.show();

    QComboBox* list = window.Controls().ComboBox(IDC_PORT_LIST);
    const int index = list->findText(port);
    if (index < 0) {
        std::fprintf(stderr, "taluma-soak: %s is not in the port list\n", argv[1]);
        return 1;
    }
    list->setCurrentIndex(index);
    emit list->activated(index);
    QPushButton* button = window.Controls().Button(IDC_PORT_BUTTON);
    const QString closed_caption = button->text();
    button->click();
    if (button->text() == closed_caption) {
        std::fprintf(stderr, "taluma-soak: %s did not open\n", argv[1]);
        return 1;
    }

    int failures = 0;
    int elapsed = 0;
    std::set<int> modes;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        modes.insert(window.Session().FrameMode());
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "taluma-soak: message box: %s\n", qPrintable(box->text()));
            ++failures;
            box->accept();
        }
    });
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        elapsed += kCheckMilliseconds / 1000;
        const bool alternating = modes.count(kStatusPageMode) != 0 && modes.count(kCellPageMode) != 0;
        std::printf("taluma-soak: %5d s: status and cell pages %s\n", elapsed,
                    alternating ? "alternate" : "DO NOT ALTERNATE");
        std::fflush(stdout);
        failures += alternating ? 0 : 1;
        modes.clear();
        if (elapsed >= seconds)
            window.close();
    });
    QObject::connect(&window, &QDialog::finished, &application, &QApplication::quit);
    sample.start(kSampleMilliseconds);
    check.start(kCheckMilliseconds);
    application.exec();
    return failures == 0 ? 0 : 1;
}
