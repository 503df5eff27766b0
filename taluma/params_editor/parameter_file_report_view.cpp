// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_report_view.h"

#include "filled_text.h"
#include "parameter_descriptions.h"
#include "parameter_editor_host.h"
#include "parameter_file_report.h"
#include "text_ids.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace gimbal;
using namespace texts;

namespace {

// Enough rows to see what is wrong without taking the list's place; the rest scroll.
constexpr int kShownKeyRows = 6;

}  // namespace

// Shows what went wrong in the last parameter file: a heading above a flat list of keys, both
// refilled by each call of Show. Show empties the list, asks for the load's status and hides the
// whole view when that reports no fault. Otherwise the heading takes the file's name and the
// status text, and a file that was not refused gets one row per key that is not Present. Texts and
// language come from the host, which is held by reference and must outlive the view.
ParameterFileReportView::ParameterFileReportView(ParameterEditorHost& host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
    , heading_(new QLabel(this))
    , keys_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("parameterFileReport"));
    heading_->setWordWrap(true);
    heading_->setBuddy(keys_);
    keys_->setColumnCount(ColumnCount);
    // The labels stand in the order of the Column enum, which Show uses to fill the cells.
    keys_->setHeaderLabels(
        {host.Text(IDS_EDITOR_COLUMN_NAME), host.Text(IDS_EDITOR_COLUMN_KEY), host.Text(IDS_COMPARE_COLUMN_FILE)});
    keys_->setRootIsDecorated(false);
    keys_->setAllColumnsShowFocus(true);
    keys_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The header counts as one more row: asked for its size before the list is shown, the header
    // leaves objects behind that are never freed (the leak checker finds them).
    keys_->setMaximumHeight((kShownKeyRows + 1) * keys_->fontMetrics().height() * 3 / 2 + 2 * keys_->frameWidth());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading_);
    layout->addWidget(keys_);
    // An explicit hide keeps the view out of sight when its parent is shown; from then on Show
    // decides.
    hide();
}

void ParameterFileReportView::Show(const std::optional<ParameterFileLoad>& load)
{
    // Clearing comes before the early returns, so no rows of an earlier file stay behind a clean
    // or refused one.
    keys_->clear();
    // No load counts as a status without fault, so the return below also guards every later use of
    // load.
    const ParameterFileStatus status =
        load ? ParameterFileLoadStatus(load->reading, host_.TextLanguage()) : ParameterFileStatus{{}, false};
    setVisible(status.fault);
    if (!status.fault)
        return;
    const QString name = QFileInfo(QString::fromStdString(load->path)).fileName();
    heading_->setText(
        QString::fromStdString(FillText(host_.Text(IDS_LAST_PARAMETER_FILE).toStdString(), {name.toStdString()})) +
        QStringLiteral("\n") + QString::fromStdString(status.text));
    keys_->setAccessibleName(heading_->text());
    // A refused file loaded nothing: its keys are not listed one by one.
    keys_->setVisible(!load->reading.Refused());
    if (load->reading.Refused())
        return;
    // The reading's keys and kParameterTable share one row number, so the faulty keys are listed
    // in table order.
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterFileKey& key = load->reading.keys[row];
        QString said;
        switch (key.state) {
        case ParameterFileKeyState::Present:
            continue;
        case ParameterFileKeyState::Missing:
            said = host_.Text(IDS_COMPARE_MISSING);
            break;
        case ParameterFileKeyState::Unreadable:
            said = QString::fromStdString(FillText(host_.Text(IDS_COMPARE_UNREADABLE).toStdString(), {key.text}));
            break;
        case ParameterFileKeyState::OutOfRange:
            said = QString::fromStdString(FillText(host_.Text(IDS_PARAMETER_OUT_OF_RANGE).toStdString(), {key.text}));
            break;
        }
        // Constructed with the tree as parent, the item is appended to it and owned by it; the
        // clear above deletes it at the next call.
        auto* item = new QTreeWidgetItem(keys_);
        item->setText(NameColumn, QString::fromUtf8(ParameterName(row, host_.TextLanguage()).data()));
        item->setText(KeyColumn, QString::fromUtf8(kParameterTable[row].key.data()));
        item->setText(FileColumn, said);
    }
}
