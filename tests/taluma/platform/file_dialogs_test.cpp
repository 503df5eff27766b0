// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialogs.h"

#include "modal_watch.h"
#include "scoped_runtime_directory.h"

#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Drives the open and save dialogs without a user. Each test sets up a ModalWatch before asking
// for a file, because the call blocks until the dialog closes; the callback then picks a file and
// accepts, or rejects. Settings seen inside the callback are kept in a DialogSeen and checked
// after the call has returned.
const FileType kParameterFile{QStringLiteral("qzpf file(*.qzpf)"), QStringLiteral("*.qzpf"), QStringLiteral("qzpf")};

// The starting values differ from what the tests expect, so a callback that never ran makes them
// fail.
struct DialogSeen {
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList nameFilters;
    QString defaultSuffix;
    bool confirmsOverwrite = false;
    // A native dialog would run its own loop, in which the window timer stops.
    bool qtOwnDialog = false;
};

}  // namespace

TEST(FileDialogs, OpenAcceptsOnlyAnExistingFileOfTheType)
{
    ScopedRuntimeDirectory scratch;
    const QString existing = QString::fromStdString(scratch.Path() + "/saved.qzpf");
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // dialog checks for it.
    std::ofstream(existing.toStdString()) << "[Param]\n";
    const QString workingDirectory = QDir::currentPath();
    DialogSeen seen;
    ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        seen.fileMode = dialog->fileMode();
        seen.nameFilters = dialog->nameFilters();
        seen.defaultSuffix = dialog->defaultSuffix();
        seen.qtOwnDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->selectFile(existing);
        // The cast is needed because accept is protected in QFileDialog but public in QDialog; the
        // virtual call still reaches the override.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the choice
    });

    EXPECT_EQ(AskFileToOpen(nullptr, kParameterFile, QString()), existing);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.nameFilters, QStringList{QStringLiteral("qzpf file(*.qzpf)")});
    EXPECT_EQ(seen.defaultSuffix, QStringLiteral("qzpf"));
    EXPECT_EQ(QDir::currentPath(), workingDirectory);
    EXPECT_TRUE(seen.qtOwnDialog);
}

TEST(FileDialogs, SaveAddsTheExtensionAndAsksBeforeOverwriting)
{
    ScopedRuntimeDirectory scratch;
    const QString typed = QString::fromStdString(scratch.Path() + "/gimbal");
    DialogSeen seen;
    ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.qtOwnDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the choice
    });

    // Typed as "/gimbal", returned as "/gimbal.qzpf". No such file exists, so no overwrite
    // question opens here.
    EXPECT_EQ(AskFileToSave(nullptr, kParameterFile, QString()), typed + QStringLiteral(".qzpf"));
    EXPECT_TRUE(seen.confirmsOverwrite);
    EXPECT_TRUE(seen.qtOwnDialog);
}

TEST(FileDialogs, CancelGivesAnEmptyName)
{
    ModalWatch<QFileDialog> watch([](QFileDialog* dialog) { dialog->reject(); });
    // A name is passed in, yet rejecting must not hand it back.
    EXPECT_TRUE(AskFileToOpen(nullptr, kParameterFile, QStringLiteral("x.qzpf")).isEmpty());
    EXPECT_TRUE(watch.Handled());
}
