// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_tree_model.h"

#include "changed_background.h"
#include "parameter_editing_rules.h"
#include "parameter_editor_host.h"
#include "parameter_text.h"
#include "text_ids.h"

#include <QApplication>
#include <QPalette>

using namespace gimbal;
using namespace texts;

namespace {

// A group row's internal id; a parameter row's is its group's number plus one.
constexpr quintptr kGroupRowId = 0;

// Presents the parameters as a two-level item model, groups on top and their parameters beneath.
// The constructor maps table rows to places in groups and back, and index, parent and IndexOf
// express those places as internal ids. Views read the stored texts through data and CellText. An
// edit goes through setData to the host and leaves the stored texts alone; the new value appears
// once Refresh has fetched the host's state, compared it with the stored one and reported the rows
// that differ.
constexpr int kHeaders[ParameterTreeModel::ColumnCount] = {
    IDS_EDITOR_COLUMN_NAME,   IDS_EDITOR_COLUMN_KEY,   IDS_EDITOR_COLUMN_VALUE,
    IDS_EDITOR_COLUMN_GIMBAL, IDS_EDITOR_COLUMN_RANGE, IDS_EDITOR_COLUMN_DESCRIPTION,
};

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

ParameterTreeModel::ParameterTreeModel(ParameterEditorHost& host, QObject* parent)
    : QAbstractItemModel(parent)
    , host_(host)
{
    // Both directions are recorded: if group 2 holds table rows 7 and 9, then groups_[2][1] is 9,
    // place_[9] is 1 and group_of_[9] is 2.
    for (std::size_t group = 0; group < kParameterGroupCount; ++group) {
        groups_[group] = GroupRows(static_cast<ParameterGroup>(group));
        for (std::size_t place = 0; place < groups_[group].size(); ++place) {
            place_[groups_[group][place]] = static_cast<int>(place);
            group_of_[groups_[group][place]] = static_cast<int>(group);
        }
    }
    // This first snapshot is what Refresh compares with, so its first call reports only what
    // changed since construction.
    shown_ = host_.ShownParameterTexts();
    unsent_ = host_.UnsentChanges();
    // Without values from the gimbal these texts stay empty, which the accessible text reports as
    // not downloaded.
    if (const auto& gimbal = host_.GimbalParameters()) {
        for (std::size_t row = 0; row < kParameterCount; ++row)
            gimbal_[row] = ParameterValueText(*gimbal, row);
    }
}

QModelIndex ParameterTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(groups_.size()) ? createIndex(row, column, kGroupRowId) : QModelIndex();
    // A parameter row has no children, so only a group's index is taken as parent.
    if (parent.internalId() != kGroupRowId || row >= static_cast<int>(groups_[parent.row()].size()))
        return {};
    // The id carries the group, as the row alone would not tell it: under group 2 each cell gets
    // id 3, and parent turns 3 back into row 2.
    return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex ParameterTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kGroupRowId)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kGroupRowId);
}

int ParameterTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(groups_.size());
    // By the usual rule for item models only the first column has children; parent returns column
    // 0 to match.
    if (parent.internalId() == kGroupRowId && parent.column() == 0)
        return static_cast<int>(groups_[parent.row()].size());
    return 0;
}

int ParameterTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// Asks by role instead of reading the internal id, so an index of a proxy model over this one
// works too. Group rows and invalid indexes answer with an invalid variant and give no row.
std::optional<std::size_t> ParameterTreeModel::ParameterRow(const QModelIndex& index)
{
    const QVariant row = index.data(kParameterRowRole);
    if (!row.isValid())
        return std::nullopt;
    return static_cast<std::size_t>(row.toULongLong());
}

QModelIndex ParameterTreeModel::IndexOf(std::size_t parameter_row, int column) const
{
    // Must build the same row and id as index does, or the cells named in dataChanged would not be
    // those the views hold.
    return createIndex(place_[parameter_row], column, static_cast<quintptr>(group_of_[parameter_row] + 1));
}

bool ParameterTreeModel::Matches(std::size_t parameter_row, const QString& filter) const
{
    const std::string words = filter.toStdString();
    // The names in both languages are offered whichever language is shown, so a filter matches the
    // same rows in either.
    return MatchesFilter(words, {kParameterTable[parameter_row].key, ParameterName(parameter_row, Language::English),
                                 ParameterName(parameter_row, Language::Chinese)});
}

QString ParameterTreeModel::CellText(std::size_t parameter_row, int column) const
{
    const ParameterInfo& parameter = kParameterTable[parameter_row];
    switch (column) {
    case NameColumn:
        return Utf8(ParameterName(parameter_row, host_.TextLanguage()));
    case KeyColumn:
        return Utf8(parameter.key);
    case ValueColumn:
        if (parameter.kind == ParameterKind::Selector) {
            // A selector's text is the position in its list; for a position outside the list,
            // value gives an empty text.
            const int position = ParseInteger(shown_[parameter_row]);
            return host_.ListItems(parameter_row).value(position);
        }
        // A flag's cell has no text because its check state says it.
        return parameter.kind == ParameterKind::Flag ? QString() : QString::fromStdString(shown_[parameter_row]);
    case GimbalColumn:
        // The text is shown as stored: a selector's is not looked up in its list as in the value
        // column.
        return QString::fromStdString(gimbal_[parameter_row]);
    case RangeColumn:
        if (IsReal(parameter.kind))
            return QString::fromStdString(RangeText(parameter));
        if (parameter.kind == ParameterKind::Flag)
            return QStringLiteral("0 – 1");
        return QString();
    case DescriptionColumn:
        return QString::fromStdString(ParameterDescriptionText(parameter_row, host_.TextLanguage()));
    default:
        return QString();
    }
}

QVariant ParameterTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kGroupRowId) {
        const QString title = Utf8(GroupName(static_cast<ParameterGroup>(index.row()), host_.TextLanguage()));
        if (index.column() == NameColumn && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
            return title;
        return {};
    }
    // Undoes the numbering of index: id 3 and row 1 give groups_[2][1].
    const std::size_t row = groups_[index.internalId() - 1][index.row()];
    const ParameterInfo& parameter = kParameterTable[row];
    switch (role) {
    case kParameterRowRole:
        return static_cast<qulonglong>(row);
    case Qt::DisplayRole:
        return CellText(row, index.column());
    case Qt::EditRole:
        // An editor gets the raw text, for a selector the position and not the item's name that is
        // displayed.
        return index.column() == ValueColumn ? QString::fromStdString(shown_[row]) : QVariant();
    case Qt::CheckStateRole:
        if (parameter.kind == ParameterKind::Flag && index.column() == ValueColumn)
            return ParseInteger(shown_[row]) != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole: {
        // Every cell is named: an empty one says why it is empty.
        QString text = CellText(row, index.column());
        // CellText leaves a flag empty, so the raw text is spoken in its place.
        if (index.column() == ValueColumn && parameter.kind == ParameterKind::Flag)
            text = QString::fromStdString(shown_[row]);
        if (text.isEmpty())
            text = host_.Text(index.column() == GimbalColumn ? IDS_EDITOR_NOT_DOWNLOADED : IDS_EDITOR_CELL_EMPTY);
        return text;
    }
    case Qt::AccessibleDescriptionRole:
        return unsent_.test(row) ? host_.Text(IDS_CHANGED_NOT_ON_GIMBAL) : QString();
    case Qt::BackgroundRole:
        if (unsent_.test(row)) {
            // The palette is read at each call, so the mark follows a change of colours.
            const QPalette palette = QApplication::palette();
            return ChangedBackground(palette.color(QPalette::Base), palette.color(QPalette::Text));
        }
        return {};
    case Qt::ToolTipRole:
        return index.column() == DescriptionColumn ? CellText(row, index.column()) : QVariant();
    default:
        return {};
    }
}

bool ParameterTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto row = ParameterRow(index);
    // Group rows show no parameter and end here, as do all columns but the value's.
    if (!row || index.column() != ValueColumn)
        return false;
    const ParameterKind kind = kParameterTable[*row].kind;
    if (role == Qt::CheckStateRole && kind == ParameterKind::Flag) {
        // Anything but fully checked is written as 0.
        host_.EditParameter(*row, value.toInt() == Qt::Checked ? "1" : "0", false);
        return true;
    }
    // A flag changes by its check state alone; a text for it is refused, in line with flags.
    if (role != Qt::EditRole || kind == ParameterKind::Flag)
        return false;
    // No dataChanged is emitted and shown_ stays as it was, so that Refresh still sees the
    // difference and reports the row with the text the host then shows.
    host_.EditParameter(*row, value.toString().toStdString(), true);
    return true;
}

Qt::ItemFlags ParameterTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const auto row = ParameterRow(index);
    if (row && index.column() == ValueColumn) {
        if (kParameterTable[*row].kind == ParameterKind::Flag)
            flags |= Qt::ItemIsUserCheckable;
        else
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant ParameterTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    // The section indexes kHeaders directly, so that array must keep the order of Column.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return host_.Text(kHeaders[section]);
    return {};
}

void ParameterTreeModel::Refresh()
{
    // The host's whole state is taken before the first signal, so all rows are compared with one
    // state whatever a receiver does.
    const ParameterTexts shown = host_.ShownParameterTexts();
    const std::bitset<kParameterCount> unsent = host_.UnsentChanges();
    // Starts empty, so when the host no longer holds gimbal values the old texts are cleared and
    // their rows reported.
    ParameterTexts gimbal;
    if (const auto& held = host_.GimbalParameters()) {
        for (std::size_t row = 0; row < kParameterCount; ++row)
            gimbal[row] = ParameterValueText(*held, row);
    }
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (shown[row] == shown_[row] && gimbal[row] == gimbal_[row] && unsent[row] == unsent_[row])
            continue;
        // The stored values change before the signal, because views answer it by calling data at
        // once.
        shown_[row] = shown[row];
        gimbal_[row] = gimbal[row];
        unsent_[row] = unsent[row];
        // The whole row is reported, since the unsent mark colours and describes every cell of it.
        emit dataChanged(IndexOf(row, 0), IndexOf(row, ColumnCount - 1));
    }
}
