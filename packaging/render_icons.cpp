// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the programs' icons and those of Taluma's file types as PNG files of the hicolor icon
// theme:
//   render-icons OUTPUT_DIRECTORY
// gives OUTPUT_DIRECTORY/<size>x<size>/apps/<name>.png and .../mimetypes/<name>.png for every size
// of the theme. The program icons are the ones the windows draw for themselves, so the menu and the
// title bar always agree; a file type's icon is named for its MIME type, as the theme looks it up.
#include "app_icon.h"
#include "file_type_icon.h"
#include "window_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-icons OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* context;
        const char* name;
        QPixmap (*draw)(int size);
    } icons[] = {
        {"apps", "org.gimbaltools.Taluma", TalumaIconPixmap},
        {"apps", "org.gimbaltools.Ferrow", FerrowIconPixmap},
        {"mimetypes", "application-x-gimbal-parameters", ParameterFileIconPixmap},
        {"mimetypes", "application-x-gimbal-firmware", FirmwareImageIconPixmap},
    };
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const auto& icon : icons) {
            const QString folder = QStringLiteral("%1/%2x%2/%3").arg(output).arg(size).arg(QLatin1String(icon.context));
            if (!QDir().mkpath(folder)) {
                std::fprintf(stderr, "render-icons: cannot create %s\n", qPrintable(folder));
                return 1;
            }
            const QString path = folder + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png");
            if (!icon.draw(size).save(path, "PNG")) {
                std::fprintf(stderr, "render-icons: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
