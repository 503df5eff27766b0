// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_value_delegate.h"

#include "parameter_editor_host.h"
#include "parameter_step_box.h"
#include "parameter_text.h"
#include "parameter_tree_model.h"

#include <QComboBox>

using namespace gimbal;

// Makes the editor for a value cell, fills it from the model and sends each change straight to the
// host. createEditor picks the widget by the parameter's kind, and setEditorData puts the model's
// edit text into whichever was made. The host is held by reference and must outlive the delegate.
ParameterValueDelegate::ParameterValueDelegate(ParameterEditorHost& host, QObject* parent)
    : QStyledItemDelegate(parent)
    , host_(host)
{}

QWidget* ParameterValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
    const auto row = ParameterTreeModel::ParameterRow(index);
    if (!row)
        return nullptr;
    const ParameterInfo& parameter = kParameterTable[*row];
    const QString name = index.siblingAtColumn(ParameterTreeModel::NameColumn).data().toString();
    if (IsReal(parameter.kind)) {
        auto* box = new ParameterStepBox(parameter, parent);
        box->setAccessibleName(name);
        // The row number is copied, since the local optional is gone by the time the signal comes.
        connect(box, &ParameterStepBox::Edited, this, [this, row = *row](const QString& text, bool typed) {
            host_.EditParameter(row, text.toStdString(), typed);
        });
        return box;
    }
    if (parameter.kind == ParameterKind::Selector) {
        auto* list = new QComboBox(parent);
        list->setAccessibleName(name);
        list->addItems(host_.ListItems(*row));
        // activated follows a choice by the user but not setCurrentIndex, so filling the list in
        // setEditorData sends nothing back. The third item goes out as "2".
        connect(list, qOverload<int>(&QComboBox::activated), this,
                [this, row = *row](int position) { host_.EditParameter(row, std::to_string(position), false); });
        return list;
    }
    return nullptr;
}

void ParameterValueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<ParameterStepBox*>(editor))
        box->ShowText(text);
    else if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(ParseInteger(text.toStdString()));
}

// Every change has gone to the main window as it was made.
void ParameterValueDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{}
