// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

// Puts path into Qt's own file dialog as a user would type it. QFileDialog::selectFile leaves the
// file name field as it is while that field has the focus, and whether it has it yet when a test
// comes to the dialog depends on timing: the field is written as well.
inline void ChooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
}
