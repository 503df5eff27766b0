// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialogs.h"

#include <QFileDialog>
#include <QStringList>
#include <QUrl>

namespace {

QString RunFileDialog(QWidget* owner, const FileType& type, const QString& initialName, QFileDialog::AcceptMode mode,
                      const QStringList& places)
{
    QFileDialog dialog(owner);
    // A desktop's native dialog (GTK's) would run a loop of its own that does not serve the
    // window's timers and repaints under Qt's own event dispatcher; Qt's dialog runs in the
    // program's loop, so the link goes on while the dialog is open.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A description that already names its pattern in parentheses is a complete filter; Qt reads
    // the pattern from there, and repeating it would show it twice.
    const bool names_pattern = type.description.endsWith(QLatin1Char('(') + type.pattern + QLatin1Char(')'));
    dialog.setNameFilter(names_pattern ? type.description
                                       : type.description + QStringLiteral(" (") + type.pattern + QStringLiteral(")"));
    dialog.setDefaultSuffix(type.defaultExtension);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    QList<QUrl> sidebar = dialog.sidebarUrls();
    for (const QString& place : places)
        sidebar.push_back(QUrl::fromLocalFile(place));
    dialog.setSidebarUrls(sidebar);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString AskFileToOpen(QWidget* owner, const FileType& type, const QString& initialName, const QStringList& places)
{
    return RunFileDialog(owner, type, initialName, QFileDialog::AcceptOpen, places);
}

QString AskFileToSave(QWidget* owner, const FileType& type, const QString& initialName)
{
    return RunFileDialog(owner, type, initialName, QFileDialog::AcceptSave, {});
}
