// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_file.h"

#include <QWidget>

#include <optional>

class ParameterEditorHost;
class QLabel;
class QTreeWidget;

// What the last parameter file opened in the main window held: its name and the status line the
// load showed, and one row per key that did not load as written (missing, unreadable, out of
// range) with its name, key and what the file said. Hidden before the first file and while the
// last one loaded whole. Window thread only.
class ParameterFileReportView : public QWidget {
public:
    enum Column { NameColumn, KeyColumn, FileColumn, ColumnCount };

    ParameterFileReportView(ParameterEditorHost& host, QWidget* parent);

    void Show(const std::optional<gimbal::ParameterFileLoad>& load);

    QLabel* Heading() const { return heading_; }
    QTreeWidget* Keys() const { return keys_; }

private:
    ParameterEditorHost& host_;
    QLabel* heading_;
    QTreeWidget* keys_;
};
