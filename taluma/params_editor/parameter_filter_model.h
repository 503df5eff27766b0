// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

class ParameterEditorHost;
class ParameterTreeModel;

// The rows of a ParameterTreeModel that the filter box and "Changed Only" let through: a
// parameter whose key or name in either language holds every word of the filter, and, with
// "Changed Only", only those marked as changed. A group shows while one of its rows does.
class ParameterFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    ParameterFilterModel(ParameterTreeModel& rows, ParameterEditorHost& host, QObject* parent = nullptr);

    void SetFilterText(const QString& text);
    void SetChangedOnly(bool changed_only);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    ParameterTreeModel& rows_;
    ParameterEditorHost& host_;
    QString filter_;
    bool changed_only_ = false;
};
