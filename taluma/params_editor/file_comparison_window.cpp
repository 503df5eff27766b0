// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_comparison_window.h"

#include "filled_text.h"
#include "parameter_descriptions.h"
#include "parameter_editor_host.h"
#include "parameter_file_comparison.h"
#include "parameter_text.h"
#include "profile_file.h"
#include "text_ids.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace gimbal;
using namespace texts;

namespace {

// Compares one parameter file with the values the main window shows and writes the checked ones
// back through the host. The constructor reads the file once into file_; ShowComparison rebuilds
// the list from that reading and the host's current values, and TakeChecked turns the checked rows
// into one EditParameters call and then rebuilds the list. The items carry the data from one to
// the other: under kRowRole the name column holds the parameter's row number and the file column
// the file's own text, so taking relies neither on an item's position nor on the text displayed.
constexpr int kRowRole = Qt::UserRole + 1;

QString Filled(const QString& text, const std::string& value)
{
    return QString::fromStdString(FillText(text.toStdString(), {value}));
}

}  // namespace

FileComparisonWindow::FileComparisonWindow(ParameterEditorHost& host, const QString& path, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , host_(host)
    , summary_(new QLabel(this))
    , rows_(new QTreeWidget(this))
    , take_(new QPushButton(host.Text(IDS_TAKE_CHECKED), this))
{
    setObjectName(QStringLiteral("fileComparison"));
    setWindowTitle(Filled(host.Text(IDS_COMPARE_TITLE), QFileInfo(path).fileName().toStdString()));
    // file_ stays empty when the text cannot be read, while a file that was read but refused still
    // sets it; ShowComparison tells the two apart by this.
    if (const auto text = host::ReadProfileText(path.toStdString()))
        file_ = ReadParameterFile(*text);

    rows_->setColumnCount(ColumnCount);
    rows_->setHeaderLabels({host.Text(IDS_EDITOR_COLUMN_NAME), host.Text(IDS_COMPARE_COLUMN_WINDOW),
                            host.Text(IDS_EDITOR_COLUMN_GIMBAL), host.Text(IDS_COMPARE_COLUMN_FILE)});
    rows_->setRootIsDecorated(false);
    rows_->setAllColumnsShowFocus(true);
    rows_->setAccessibleName(windowTitle());
    rows_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    summary_->setWordWrap(true);
    summary_->setBuddy(rows_);

    connect(take_, &QPushButton::clicked, this, &FileComparisonWindow::TakeChecked);
    auto* close_button = new QPushButton(host.Text(IDS_EDITOR_CLOSE), this);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* button : {take_, close_button})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(take_);
    buttons->addStretch(1);
    buttons->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(rows_, 1);
    layout->addLayout(buttons);
    ShowComparison();
    // At least 720 wide: a size hint of 600 opens at 720, one of 900 at 900. The list is filled
    // first, so that the hint counts the summary's text.
    resize(std::max(sizeHint().width(), 720), 480);
}

// Starts again from an empty list each time, so checks the user changed go back to what
// CompareWithWindow proposes.
void FileComparisonWindow::ShowComparison()
{
    rows_->clear();
    // file_ is set only in the constructor, so a window that gets here stays without rows, and
    // with nothing to take, until it is closed.
    if (!file_ || file_->Refused()) {
        summary_->setText(host_.Text(file_ ? IDS_COMPARE_FILE_REFUSED : IDS_COMPARE_CANNOT_READ));
        take_->setEnabled(false);
        return;
    }
    const ParameterTexts window = host_.ShownParameterTexts();
    const auto& gimbal = host_.GimbalParameters();
    const std::vector<FileComparisonRow> comparison = CompareWithWindow(*file_, window);
    for (const FileComparisonRow& row : comparison) {
        auto* item = new QTreeWidgetItem(rows_);
        item->setData(NameColumn, kRowRole, static_cast<qulonglong>(row.row));
        item->setText(NameColumn, QString::fromUtf8(ParameterName(row.row, host_.TextLanguage()).data()));
        item->setText(WindowColumn, QString::fromStdString(window[row.row]));
        // Empty until the gimbal has reported its parameters; the loop over the columns below then
        // gives the cell a spoken text.
        item->setText(GimbalColumn, gimbal ? QString::fromStdString(ParameterValueText(*gimbal, row.row)) : QString());
        switch (row.kind) {
        case FileComparisonKind::Differs:
            item->setText(FileColumn, QString::fromStdString(row.file_text));
            break;
        case FileComparisonKind::Missing:
            item->setText(FileColumn, host_.Text(IDS_COMPARE_MISSING));
            break;
        case FileComparisonKind::Unreadable:
            // The cell shows the file's text inside a message; the bare text is kept under
            // kRowRole below, so that a take never writes the message into a parameter.
            item->setText(FileColumn, Filled(host_.Text(IDS_COMPARE_UNREADABLE), row.file_text));
            break;
        }
        // A missing key has nothing to take.
        if (row.kind == FileComparisonKind::Missing) {
            // TakeChecked tests this flag before the check state, so such a row is never taken.
            // With no check state set, no box is drawn either.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        } else {
            item->setCheckState(NameColumn, row.checked ? Qt::Checked : Qt::Unchecked);
            item->setData(FileColumn, kRowRole, QString::fromStdString(row.file_text));
        }
        // An empty cell would give a screen reader nothing to say. In the gimbal's column it is
        // announced as not downloaded, in the others as empty.
        for (int column = 0; column < ColumnCount; ++column) {
            if (item->text(column).isEmpty())
                item->setData(column, Qt::AccessibleTextRole,
                              host_.Text(column == GimbalColumn ? IDS_EDITOR_NOT_DOWNLOADED : IDS_EDITOR_CELL_EMPTY));
        }
    }
    summary_->setText(comparison.empty() ? host_.Text(IDS_COMPARE_NO_DIFFERENCES) : rows_->accessibleName());
    // Depends on there being rows, not on checks: with none checked the button still works, and
    // TakeChecked then edits nothing.
    take_->setEnabled(!comparison.empty());
    if (rows_->topLevelItemCount() > 0)
        rows_->setCurrentItem(rows_->topLevelItem(0));
}

// Collects every checked row before the first edit and passes them on together, so two checked
// rows make one undo step, not two. With nothing checked the host is not called and the undo
// history gains no empty step.
void FileComparisonWindow::TakeChecked()
{
    ParameterEditorHost::ParameterEdits edits;
    for (int index = 0; index < rows_->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = rows_->topLevelItem(index);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(NameColumn) == Qt::Checked)
            edits.emplace_back(item->data(NameColumn, kRowRole).toULongLong(),
                               item->data(FileColumn, kRowRole).toString().toStdString());
    }
    if (!edits.empty())
        host_.EditParameters(edits);
    // Compares with what the host shows now instead of assuming that each edit arrived as it was
    // sent.
    ShowComparison();
}
