// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_editor_window.h"

#include "control_ids.h"
#include "file_comparison_window.h"
#include "mirrored_button.h"
#include "filled_text.h"
#include "parameter_editor_host.h"
#include "parameter_file_report_view.h"
#include "parameter_filter_model.h"
#include "parameter_text.h"
#include "parameter_tree_model.h"
#include "parameter_tree_view.h"
#include "parameter_value_delegate.h"
#include "text_ids.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace gimbal;
using namespace texts;

namespace {

// Down in the filter box goes to the list; Enter edits the first parameter it shows.
class FilterKeys : public QObject {
public:
    // Owned by the box it watches, so whoever creates it need not keep the pointer.
    FilterKeys(QLineEdit* box, std::function<void()> down, std::function<void()> enter)
        : QObject(box)
        , down_(std::move(down))
        , enter_(std::move(enter))
    {
        box->installEventFilter(this);
    }

    // True swallows the key, so the box itself never sees Down or Enter; every other event returns
    // false and reaches it, which keeps typing and cursor movement as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            down_();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> down_;
    std::function<void()> enter_;
};

}  // namespace

// Data runs from the host through rows_ and the filter model shown_rows_ to view_, so the indexes
// used with the view here are the filter model's. The order of the steps matters: the model is set
// before the selection model is connected, the groups are opened before the columns are measured,
// and the listener is registered last, when all it touches exists.
ParameterEditorWindow::ParameterEditorWindow(ParameterEditorHost& host, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , host_(host)
    , rows_(new ParameterTreeModel(host, this))
    , shown_rows_(new ParameterFilterModel(*rows_, host, this))
    , filter_(new QLineEdit(this))
    , changed_only_(new QCheckBox(host.Text(IDS_EDITOR_CHANGED_ONLY), this))
    , view_(new ParameterTreeView(this))
    , revert_(new QPushButton(host.Text(IDS_REVERT_TO_GIMBAL_VALUE), this))
    , revert_all_(new QPushButton(host.Text(IDS_REVERT_ALL_TO_GIMBAL_VALUES), this))
    , file_report_(new ParameterFileReportView(host, this))
{
    setWindowTitle(host.Text(IDS_PARAMETER_EDITOR_TITLE));
    setObjectName(QStringLiteral("parameterEditor"));

    auto* filter_label = new QLabel(host.Text(IDS_EDITOR_FILTER), this);
    filter_label->setBuddy(filter_);
    filter_->setPlaceholderText(host.Text(IDS_EDITOR_FILTER_HINT));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleDescription(host.Text(IDS_EDITOR_FILTER_HINT));
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { shown_rows_->SetFilterText(text); });
    new FilterKeys(
        filter_,
        [this] {
            view_->setFocus(Qt::TabFocusReason);
            // Only parameter rows have a valid parent. With no current row, or a group's, the
            // first parameter of the first group becomes current; if the filter hides everything,
            // the inner index is invalid and so is the outer one, and nothing becomes current.
            if (!view_->currentIndex().isValid() || !view_->currentIndex().parent().isValid())
                view_->setCurrentIndex(shown_rows_->index(0, 0, shown_rows_->index(0, 0)));
        },
        [this] { EditFirstShownValue(); });
    connect(changed_only_, &QCheckBox::toggled, this, [this](bool on) { shown_rows_->SetChangedOnly(on); });

    view_->setModel(shown_rows_);
    view_->setItemDelegateForColumn(ParameterTreeModel::ValueColumn, new ParameterValueDelegate(host, view_));
    view_->setAccessibleName(host.Text(IDS_PARAMETER_EDITOR_TITLE));
    // Rows of a closed group would not count when the columns are measured below.
    view_->expandAll();
    for (int group = 0; group < shown_rows_->rowCount(); ++group)
        view_->setFirstColumnSpanned(group, QModelIndex(), true);
    // Measured once over every row: measuring again on each keystroke of the filter would cost
    // more than the filtering.
    view_->header()->setStretchLastSection(true);
    for (int column : {ParameterTreeModel::NameColumn, ParameterTreeModel::KeyColumn, ParameterTreeModel::RangeColumn})
        view_->resizeColumnToContents(column);
    // Ten digits are the least width of the two value columns. They are not measured again, so a
    // column that holds only "5" now still has room for a longer value later.
    const int digits = view_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000"));
    for (int column : {ParameterTreeModel::ValueColumn, ParameterTreeModel::GimbalColumn}) {
        view_->resizeColumnToContents(column);
        view_->setColumnWidth(column, std::max(view_->columnWidth(column), digits));
    }
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ParameterEditorWindow::FollowHost);
    // A group that the filter lets through again is spanned and open as before.
    connect(shown_rows_, &QAbstractItemModel::rowsInserted, view_,
            [this](const QModelIndex& parent, int first, int last) {
                // A valid parent means parameters inserted inside a group, which need neither
                // spanning nor opening.
                if (parent.isValid())
                    return;
                for (int group = first; group <= last; ++group) {
                    view_->setFirstColumnSpanned(group, QModelIndex(), true);
                    view_->expand(shown_rows_->index(group, 0));
                }
            });

    QUndoStack& history = host.UndoHistory();
    auto* undo = new QPushButton(host.Text(IDS_EDITOR_UNDO), this);
    auto* redo = new QPushButton(host.Text(IDS_EDITOR_REDO), this);
    // The signals connected below report changes only, so the state at opening is set by hand.
    undo->setEnabled(history.canUndo());
    redo->setEnabled(history.canRedo());
    connect(undo, &QPushButton::clicked, &history, &QUndoStack::undo);
    connect(redo, &QPushButton::clicked, &history, &QUndoStack::redo);
    connect(&history, &QUndoStack::canUndoChanged, undo, &QWidget::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo, &QWidget::setEnabled);
    const QKeySequence undo_keys[] = {QKeySequence(QStringLiteral("Ctrl+Z"))};
    const QKeySequence redo_keys[] = {QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                      QKeySequence(QStringLiteral("Ctrl+Y"))};
    // The shortcuts need no enabled state of their own: undo or redo on a stack with nothing left
    // to do has no effect.
    for (const QKeySequence& keys : undo_keys)
        connect(new QShortcut(keys, this), &QShortcut::activated, &history, &QUndoStack::undo);
    for (const QKeySequence& keys : redo_keys)
        connect(new QShortcut(keys, this), &QShortcut::activated, &history, &QUndoStack::redo);
    // The tooltips name the first key sequence of each list, so the order within undo_keys and
    // redo_keys shows.
    undo->setToolTip(undo_keys[0].toString(QKeySequence::NativeText));
    redo->setToolTip(redo_keys[0].toString(QKeySequence::NativeText));

    connect(revert_, &QPushButton::clicked, this, &ParameterEditorWindow::RevertCurrent);
    connect(revert_all_, &QPushButton::clicked, this, &ParameterEditorWindow::RevertAll);
    auto* compare = new QPushButton(host.Text(IDS_COMPARE_WITH_FILE), this);
    connect(compare, &QPushButton::clicked, this, &ParameterEditorWindow::CompareWithFile);
    auto* close_button = new QPushButton(host.Text(IDS_EDITOR_CLOSE), this);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);

    auto* filter_row = new QHBoxLayout;
    filter_row->addWidget(filter_label);
    filter_row->addWidget(filter_, 1);
    filter_row->addWidget(changed_only_);
    auto* edit_row = new QHBoxLayout;
    for (QPushButton* button : {undo, redo, revert_, revert_all_, compare})
        edit_row->addWidget(button);
    edit_row->addStretch(1);
    auto* transfer_row = new QHBoxLayout;
    // These buttons click the main window's own, so uploading, downloading and storing run its
    // handlers and none is repeated here.
    for (int control : {IDC_UPLOAD_PARAMETER_BUTTON, IDC_DOWNLOAD_PARAMETER_BUTTON, IDC_SAVE_TO_FLASH_BUTTON})
        transfer_row->addWidget(MirrorButton(host.WindowButton(control), this));
    transfer_row->addStretch(1);
    transfer_row->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter_row);
    layout->addWidget(view_, 1);
    layout->addWidget(file_report_);
    layout->addLayout(edit_row);
    layout->addLayout(transfer_row);

    // Finds only buttons that already exist, so it has to follow the creation of the last one, the
    // mirrored ones included.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The model is refreshed before the buttons are set, so FollowHost works on rows that match
    // the host. The function captures this window, which is why the destructor has to take it
    // back.
    host.SetParametersListener([this] {
        rows_->Refresh();
        file_report_->Show(host_.LastParameterFileLoad());
        FollowHost();
    });
    // Shows the state at opening, without waiting for the host's first change.
    file_report_->Show(host.LastParameterFileLoad());
    FollowHost();
    resize(std::max(sizeHint().width(), 960), 640);
}

// The host outlives this window and would otherwise call a listener that points to a destroyed
// object.
ParameterEditorWindow::~ParameterEditorWindow()
{
    host_.SetParametersListener({});
}

// Runs when the current row moves and when the host reports a change, as both decide what can be
// reverted. A single revert needs the gimbal's values, a parameter row as the current one and an
// unsent change on it; a group heading yields no row. Reverting all needs the values and at least
// one mark anywhere, including on rows the filter hides.
void ParameterEditorWindow::FollowHost()
{
    const auto row = ParameterTreeModel::ParameterRow(view_->currentIndex());
    const bool gimbal_known = host_.GimbalParameters().has_value();
    revert_->setEnabled(gimbal_known && row && host_.UnsentChanges().test(*row));
    revert_all_->setEnabled(gimbal_known && host_.UnsentChanges().any());
}

// Takes the first child of the first group the filter lets through. When nothing passes, the index
// is invalid and Enter does nothing.
void ParameterEditorWindow::EditFirstShownValue()
{
    const QModelIndex first = shown_rows_->index(0, 0, shown_rows_->index(0, 0));
    if (first.isValid())
        view_->EditValue(first);
}

// Tests the same conditions as FollowHost, so the gimbal's value is never read while absent,
// whatever state the button is in. Passing false for typed makes the revert an undo step of its
// own instead of joining typing before it.
void ParameterEditorWindow::RevertCurrent()
{
    const auto row = ParameterTreeModel::ParameterRow(view_->currentIndex());
    const auto& gimbal = host_.GimbalParameters();
    if (row && gimbal && host_.UnsentChanges().test(*row))
        host_.EditParameter(*row, ParameterValueText(*gimbal, *row), false);
}

// Gathers all edits first, because each edit may change the marks that the loop reads, and sends
// them in one call. With rows 4 and 10 marked, two edits go out and a single undo brings both
// values back. Rows hidden by the filter are reverted too, since the loop runs over the whole
// table.
void ParameterEditorWindow::RevertAll()
{
    const auto& gimbal = host_.GimbalParameters();
    if (!gimbal)
        return;
    ParameterEditorHost::ParameterEdits edits;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (host_.UnsentChanges().test(row))
            edits.emplace_back(row, ParameterValueText(*gimbal, row));
    if (!edits.empty())
        host_.EditParameters(edits);
}

void ParameterEditorWindow::CompareWithFile()
{
    // An empty path means that the dialog was cancelled, and no window opens.
    const QString path = host_.AskFileToCompare();
    if (!path.isEmpty())
        CompareWith(path);
}

// Each call opens a window of its own, so several files can be compared side by side. They are
// children of the editor and are destroyed with it at the latest.
void ParameterEditorWindow::CompareWith(const QString& path)
{
    auto* comparison = new FileComparisonWindow(host_, path, this);
    // Closing a widget only hides it by default; without this, closed comparisons would pile up
    // until the editor is destroyed.
    comparison->setAttribute(Qt::WA_DeleteOnClose);
    comparison->show();
    comparison->raise();
    comparison->activateWindow();
}
