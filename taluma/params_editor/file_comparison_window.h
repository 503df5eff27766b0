// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_file.h"

#include <QWidget>

#include <optional>

class ParameterEditorHost;
class QLabel;
class QPushButton;
class QTreeWidget;

// A parameter file against the window: one row per parameter whose value in the file differs from
// what the window shows, with the window's, the gimbal's and the file's value and a check box
// (checked); keys the file lacks and keys whose text does not read have rows of their own,
// unchecked. "Take Checked" writes the checked values into the window as one step of the undo
// history; nothing goes to the gimbal until the user uploads. Window thread only.
class FileComparisonWindow : public QWidget {
    Q_OBJECT

public:
    enum Column { NameColumn, WindowColumn, GimbalColumn, FileColumn, ColumnCount };

    // Reads the file at once; what it holds is compared with the window as it is then and again
    // after each take.
    FileComparisonWindow(ParameterEditorHost& host, const QString& path, QWidget* owner);

    QTreeWidget* Rows() const { return rows_; }
    QLabel* Summary() const { return summary_; }
    void TakeChecked();

private:
    void ShowComparison();

    ParameterEditorHost& host_;
    std::optional<gimbal::ParameterFileReading> file_;
    QLabel* summary_;
    QTreeWidget* rows_;
    QPushButton* take_;
};
