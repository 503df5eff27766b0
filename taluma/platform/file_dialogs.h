// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// One file type of a file dialog: "qzpf file(*.qzpf)" with the pattern "*.qzpf" and the
// extension "qzpf" added to a typed name that has none.
struct FileType {
    QString description;
    QString pattern;
    QString defaultExtension;
};

// Modal dialog for opening: the chosen file must exist. Empty when cancelled. The process's
// working directory is left as it was. Folders in places are offered beside the desktop's usual
// ones.
QString AskFileToOpen(QWidget* owner, const FileType& type, const QString& initialName, const QStringList& places = {});

// Modal dialog for saving: asks before overwriting an existing file. Empty when cancelled.
QString AskFileToSave(QWidget* owner, const FileType& type, const QString& initialName);
