// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_tree_view.h"

#include "parameter_tree_model.h"

// Steers editing of a row that has a parent to that row's value cell. Activation reaches EditValue
// through the signal, while the edit triggers reach the edit override. An index without a parent
// is dropped by the first and passed on unchanged by the second.
ParameterTreeView::ParameterTreeView(QWidget* parent) : QTreeView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(false);
    connect(this, &QAbstractItemView::activated, this, &ParameterTreeView::EditValue);
}

void ParameterTreeView::EditValue(const QModelIndex& index)
{
    if (!index.isValid() || !index.parent().isValid())
        return;
    const QModelIndex value = index.siblingAtColumn(ParameterTreeModel::ValueColumn);
    setCurrentIndex(value);
    // The index is already the value cell, so the base version is called directly; AllEditTriggers
    // opens the editor whichever triggers are set.
    QTreeView::edit(value, AllEditTriggers, nullptr);
    if (QWidget* editor = indexWidget(value))
        editor->setFocus(Qt::OtherFocusReason);
}

bool ParameterTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.parent().isValid() && index.column() != ParameterTreeModel::ValueColumn)
        return QTreeView::edit(index.siblingAtColumn(ParameterTreeModel::ValueColumn), trigger, event);
    return QTreeView::edit(index, trigger, event);
}
