// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ParameterEditorHost;
class ParameterFileReportView;
class ParameterFilterModel;
class ParameterTreeModel;
class ParameterTreeView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The parameter editor: every parameter by the main dialog's frames, with a filter box, "Changed
// Only", undo and redo of the window's parameter history, revert to the gimbal's values, the
// comparison with a file, what the last file opened lacked, and the main window's three transfer
// buttons. A window of its own beside the main window, which owns it; it keeps no value of its
// own (see ParameterEditorHost). Window thread only.
class ParameterEditorWindow : public QWidget {
    Q_OBJECT

public:
    // The host must outlive the window.
    ParameterEditorWindow(ParameterEditorHost& host, QWidget* owner);
    ~ParameterEditorWindow() override;

    // For tests: the filter box, the list and its models.
    QLineEdit* FilterBox() const { return filter_; }
    QCheckBox* ChangedOnlyBox() const { return changed_only_; }
    ParameterTreeView* View() const { return view_; }
    ParameterFilterModel* ShownRows() const { return shown_rows_; }
    ParameterTreeModel* Rows() const { return rows_; }
    // What the last parameter file opened in the main window lacked, key by key.
    ParameterFileReportView* FileReport() const { return file_report_; }

    // The parameter of the current row back to the gimbal's value; every changed one.
    void RevertCurrent();
    void RevertAll();
    // Asks for a file (the backups folder offered beside the last place) and compares with it.
    void CompareWithFile();
    // The comparison with the file at the path, in a window of its own.
    void CompareWith(const QString& path);

private:
    void FollowHost();
    void EditFirstShownValue();

    ParameterEditorHost& host_;
    ParameterTreeModel* rows_;
    ParameterFilterModel* shown_rows_;
    QLineEdit* filter_;
    QCheckBox* changed_only_;
    ParameterTreeView* view_;
    QPushButton* revert_;
    QPushButton* revert_all_;
    ParameterFileReportView* file_report_;
};
