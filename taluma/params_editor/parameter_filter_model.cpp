// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_filter_model.h"

#include "parameter_editor_host.h"
#include "parameter_tree_model.h"

// Lets a parameter row through when it passes both the changed-only switch and the filter text.
// Each setter filters again only on a real change, and recursive filtering brings in the group
// above an accepted row.
ParameterFilterModel::ParameterFilterModel(ParameterTreeModel& rows, ParameterEditorHost& host, QObject* parent)
    : QSortFilterProxyModel(parent)
    , rows_(rows)
    , host_(host)
{
    setRecursiveFilteringEnabled(true);
    setSourceModel(&rows);
}

void ParameterFilterModel::SetFilterText(const QString& text)
{
    if (text == filter_)
        return;
    filter_ = text;
    invalidateFilter();
}

void ParameterFilterModel::SetChangedOnly(bool changed_only)
{
    if (changed_only == changed_only_)
        return;
    changed_only_ = changed_only;
    invalidateFilter();
}

bool ParameterFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    // A group on its own never: it shows through the rows it lets through.
    if (!source_parent.isValid())
        return false;
    const auto row = ParameterTreeModel::ParameterRow(rows_.index(source_row, 0, source_parent));
    if (!row)
        return false;
    // The host is asked afresh for each row; the dataChanged that the tree model's Refresh emits
    // makes the proxy test a changed row again.
    if (changed_only_ && !host_.UnsentChanges().test(*row))
        return false;
    return rows_.Matches(*row, filter_);
}
