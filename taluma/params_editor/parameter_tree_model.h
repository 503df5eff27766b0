// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_changes.h"
#include "parameter_descriptions.h"

#include <QAbstractItemModel>

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <vector>

class ParameterEditorHost;

// The parameters as the editor lists them: one top row per frame of the main dialog, beneath it
// one row per parameter with its name, key, value, the gimbal's value, range and description.
// Values are read from the host each time they are asked for; an edit of a value goes to the
// host, which writes it through the main window's control. Every cell has an accessible name;
// a changed row carries the main window's mark.
class ParameterTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { NameColumn, KeyColumn, ValueColumn, GimbalColumn, RangeColumn, DescriptionColumn, ColumnCount };
    // The table row of the parameter a row shows.
    static constexpr int kParameterRowRole = Qt::UserRole + 1;

    explicit ParameterTreeModel(ParameterEditorHost& host, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The parameter's table row at an index, if it shows one.
    static std::optional<std::size_t> ParameterRow(const QModelIndex& index);
    // The index of a parameter's cell.
    QModelIndex IndexOf(std::size_t parameter_row, int column) const;
    // What a row's key and names say, for the filter.
    bool Matches(std::size_t parameter_row, const QString& filter) const;

    // Takes in what the host now shows: the rows whose texts, marks or gimbal values changed are
    // reported as changed.
    void Refresh();

private:
    QString CellText(std::size_t parameter_row, int column) const;

    ParameterEditorHost& host_;
    std::array<std::vector<std::size_t>, gimbal::kParameterGroupCount> groups_;
    // The parameter's place in its group, by table row.
    std::array<int, gimbal::kParameterCount> place_{};
    std::array<int, gimbal::kParameterCount> group_of_{};
    // What was last reported, to tell which rows change.
    gimbal::ParameterTexts shown_;
    gimbal::ParameterTexts gimbal_;
    std::bitset<gimbal::kParameterCount> unsent_;
};
