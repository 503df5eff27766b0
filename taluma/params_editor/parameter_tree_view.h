// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

// The editor's list. A row is edited in its value cell wherever the row was entered: F2, Enter, a
// typed character or a click start the value's editor, Space toggles a check box. In that editor
// Up and Down step the value; here they move between rows.
class ParameterTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit ParameterTreeView(QWidget* parent = nullptr);

    // The value cell of the row's editor opened and focused.
    void EditValue(const QModelIndex& index);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};
