// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class ParameterEditorHost;

// The value cells' editors by kind: a ParameterStepBox for a real, the main window's list items
// for a selector (a check box cell needs none). Each change is handed on at once, so the main
// window's control, the record and the marks follow every keystroke and step.
class ParameterValueDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ParameterValueDelegate(ParameterEditorHost& host, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    ParameterEditorHost& host_;
};
