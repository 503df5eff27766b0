// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter editor against the simulated gimbal: found by its filter, stepped from the
// keyboard, marked as the main window marks, undone and reverted, uploaded with the main window's
// button, compared with a file; every cell named.
#include "window_fixture.h"

#include "file_comparison_window.h"
#include "filled_text.h"
#include "parameter_editor_window.h"
#include "parameter_file_report_view.h"
#include "parameter_filter_model.h"
#include "parameter_step_box.h"
#include "parameter_tree_model.h"
#include "parameter_tree_view.h"
#include "simulated_gimbal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

// Passes a single value to the FillText of texts and converts the result back. The call has to be
// qualified, since inside this namespace the plain name finds only this helper.
QString FillText(const QString& text, const char* value)
{
    return QString::fromStdString(texts::FillText(text.toStdString(), {value}));
}

// English wording, so it can only be compared in a test whose window runs with LAN=EN.
const QString kChangedMark = QStringLiteral("changed, not yet on the gimbal");

// Drives the main window, its parameter editor and a simulated gimbal together. A test starts the
// window first, usually through ConnectAndDownload, then calls OpenEditor; the other helpers read
// or press whatever those two have put on screen. Parameters are addressed by their index in
// kParameterTable throughout.
class ParameterEditorTest : public WindowTest {
protected:
    // Leaves the window connected, with the values of one download shown. A fatal assertion in
    // here only ends this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void ConnectAndDownload(const char* language = "EN")
    {
        // Three gimbal types give the list enough entries for a test to pick one that is not
        // current.
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\nGIMBALTYPE=A;B;C\r\nCAMERATYPE=X;Y\r\n");
        ASSERT_NO_FATAL_FAILURE(OpenPortOf(gimbal_.linkPath()));
        // Nothing is clicked here: opening the port is enough to start the download. The count is
        // compared with exactly 1, so the window must be a fresh one.
        ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 1; }));
    }

    // Opens the editor the way the window does and waits until it is active; without an active
    // window QApplication::focusWidget() would give Press no target. The wait is an EXPECT because
    // the ASSERT macros cannot be used in a function that returns a value.
    ParameterEditorWindow* OpenEditor()
    {
        window_->OnParameterEditor();
        ParameterEditorWindow* editor = window_->ParameterEditor();
        QApplication::setActiveWindow(editor);
        EXPECT_TRUE(WaitUntil([&] { return editor->isActiveWindow(); }));
        return editor;
    }

    // The keys of the rows the editor shows, in its order.
    static std::vector<std::string> ShownKeys(const ParameterEditorWindow* editor)
    {
        std::vector<std::string> keys;
        // This is the filtered model behind the view, so rows hidden by the filter or by "Changed
        // Only" are absent. Rows() gives the unfiltered one.
        const QAbstractItemModel* shown = editor->ShownRows();
        // The model has two levels: groups at the top, parameters below. Only the second level is
        // passed to ParameterRow, whose result is dereferenced unchecked.
        for (int group = 0; group < shown->rowCount(); ++group) {
            const QModelIndex parent = shown->index(group, 0);
            for (int row = 0; row < shown->rowCount(parent); ++row)
                keys.emplace_back(kParameterTable[*ParameterTreeModel::ParameterRow(shown->index(row, 0, parent))].key);
        }
        return keys;
    }

    // Reads the edit control that the table names for the key, so it suits only parameters shown
    // in an edit field. Lists and check boxes are read through their own controls.
    QString Field(ParameterKey key) const { return Controls().Edit(kParameterTable[key.index].control)->text(); }
    bool Marked(ParameterKey key) const { return window_->UnsentChanges().test(key.index); }
    // What the editor's row says of the mark.
    static QString RowMark(const ParameterEditorWindow* editor, ParameterKey key)
    {
        // Asks the unfiltered model, so the answer does not depend on the filter. A row without a
        // mark gives an empty string.
        return editor->Rows()
            ->IndexOf(key.index, ParameterTreeModel::ValueColumn)
            .data(Qt::AccessibleDescriptionRole)
            .toString();
    }

    // Sends the key to whichever widget has the focus, as a real keyboard would, so the same call
    // reaches the filter box or the step box. Pending events are then processed, so the caller
    // sees the effects of the key.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }

    // Searches all descendants for an exact caption, double spaces included, so the caption must
    // be in the window's current language. Gives nullptr when no button matches.
    static QPushButton* Button(const QWidget* window, const QString& text)
    {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    // Lives for the whole test, so a test that starts several windows in turn connects each of
    // them to the same gimbal.
    SimulatedGimbal gimbal_;
};

// The user story: type "kp", Enter, arrows. Each step reaches the main window's field, the record
// and the marks at once; Ctrl+Z and Ctrl+Shift+Z walk the steps back and forth.
TEST_F(ParameterEditorTest, FoundByItsFilterAndSteppedWithTheArrowKeys)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    ParameterEditorWindow* editor = OpenEditor();
    EXPECT_EQ(ShownKeys(editor).size(), kParameterCount);
    EXPECT_EQ(QApplication::focusWidget(), editor->FilterBox());
    QTest::keyClicks(editor->FilterBox(), QStringLiteral("kp"));
    // Compared as a vector, so the order of the rows counts as well as the choice of them.
    const std::vector<std::string> kp_rows = {
        "m_roll_pid_kp",       "m_gb_roll_pid_kp", "m_roll_objtrack_kp",  "m_pitch_pid_kp",        "m_gb_pitch_pid_kp",
        "m_pitch_objtrack_kp", "m_heading_pid_kp", "m_gb_heading_pid_kp", "m_heading_objtrack_kp", "m_pid_temp_kp"};
    EXPECT_EQ(ShownKeys(editor), kp_rows);
    // Every group the filter lets through again is open, its title across the row.
    editor->FilterBox()->setText(QStringLiteral("roll"));
    editor->FilterBox()->setText(QString());
    EXPECT_EQ(ShownKeys(editor).size(), kParameterCount);
    // Filtering for "roll" removes groups from the model, and a tree view forgets the expanded and
    // spanned state of rows that are removed. Both must therefore be set again when the groups
    // come back.
    for (int group = 0; group < editor->ShownRows()->rowCount(); ++group) {
        EXPECT_TRUE(editor->View()->isExpanded(editor->ShownRows()->index(group, 0))) << group;
        EXPECT_TRUE(editor->View()->isFirstColumnSpanned(group, QModelIndex())) << group;
    }
    QTest::keyClicks(editor->FilterBox(), QStringLiteral("kp"));

    // The steps below add up to 28, so a high value is first replaced by 100 to leave room: 240
    // starts at 100, while 150 stays and reaches 178.
    const int held = Field("m_roll_pid_kp").toInt();
    const int start = held > 200 ? 100 : held;
    if (start != held)
        window_->EditParameter(ParameterKey("m_roll_pid_kp").index, std::to_string(start), false);
    // Enter in the filter box moves to the value of the first row shown, here m_roll_pid_kp, and
    // opens its step box.
    Press(Qt::Key_Return);
    ASSERT_NE(qobject_cast<ParameterStepBox*>(QApplication::focusWidget()), nullptr);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(Field("m_roll_pid_kp"), QString::number(start + 2));
    EXPECT_EQ(window_->Parameters().Real("m_roll_pid_kp"), start + 2);
    EXPECT_TRUE(Marked("m_roll_pid_kp"));
    EXPECT_EQ(RowMark(editor, "m_roll_pid_kp"), kChangedMark);
    // From start + 2 the page step adds 26. With a start of 100 the field goes 100, 101, 102, 128.
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Field("m_roll_pid_kp"), QString::number(start + 28));

    // Every key press is an undo step of its own. The first undo takes back the page step (128 to
    // 102), the next two take back one arrow each (101, then 100).
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field("m_roll_pid_kp"), QString::number(start + 2));
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field("m_roll_pid_kp"), QString::number(start));
    EXPECT_EQ(window_->Parameters().Real("m_roll_pid_kp"), start);
    // If the start value was set by the test, it still differs from what the gimbal holds, so the
    // mark rightly stays after the undos.
    if (start == held) {
        EXPECT_FALSE(Marked("m_roll_pid_kp"));
        EXPECT_EQ(RowMark(editor, "m_roll_pid_kp"), QString());
    }
    // Redo brings back only the first arrow step. The step box is still open and has to follow the
    // history just as the main window's field does.
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Field("m_roll_pid_kp"), QString::number(start + 1));
    EXPECT_TRUE(Marked("m_roll_pid_kp"));
    EXPECT_EQ(editor->findChild<ParameterStepBox*>()->text(), QString::number(start + 1));
}

// A value typed in the editor is limited where the main window limits it; a list and a check box
// change through their controls in the main window; "Changed Only" lists what they changed.
TEST_F(ParameterEditorTest, EditsGoThroughTheMainWindowsControlsAndChangedOnlyListsThem)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    ParameterEditorWindow* editor = OpenEditor();
    ParameterTreeModel& rows = *editor->Rows();
    // Written straight to the unfiltered model, as a cell editor would do on closing. The field
    // and the record must both end at the limited value, 100.
    rows.setData(rows.IndexOf(ParameterKey("m_pitch_max_power").index, ParameterTreeModel::ValueColumn), "300");
    EXPECT_EQ(Field("m_pitch_max_power"), QStringLiteral("100"));
    EXPECT_EQ(window_->Parameters().Real("m_pitch_max_power"), 100);

    const QModelIndex reversed = rows.IndexOf(ParameterKey("m_motor2_dir_rev").index, ParameterTreeModel::ValueColumn);
    const bool was = Controls().CheckBox(IDC_MOTOR_2_REVERSE_CHECK)->isChecked();
    // The state is flipped rather than set to a fixed one, so there is a change whatever the
    // gimbal sent.
    rows.setData(reversed, was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Controls().CheckBox(IDC_MOTOR_2_REVERSE_CHECK)->isChecked(), !was);
    const QModelIndex type = rows.IndexOf(ParameterKey("m_gimbal_type").index, ParameterTreeModel::ValueColumn);
    // A list takes the index of the entry as its value, while its cell shows the entry's text.
    // Index 2 is chosen unless "C" is already current, then index 1, so the choice is always a
    // change.
    const QString chosen = Controls().ComboBox(IDC_GIMBAL_TYPE_LIST)->currentText() == "C" ? "1" : "2";
    rows.setData(type, chosen);
    EXPECT_EQ(Controls().ComboBox(IDC_GIMBAL_TYPE_LIST)->currentIndex(), chosen.toInt());
    EXPECT_EQ(type.data().toString(), Controls().ComboBox(IDC_GIMBAL_TYPE_LIST)->currentText());

    editor->ChangedOnlyBox()->setChecked(true);
    std::vector<std::string> changed;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (window_->UnsentChanges().test(row))
            changed.emplace_back(kParameterTable[row].key);
    const std::vector<std::string> shown = ShownKeys(editor);
    // Compared as sets, because the editor lists rows by group and the loop above collects them in
    // table order.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), std::set<std::string>(changed.begin(), changed.end()));
    // The check box and the list are certain to differ from the gimbal. The power of 100 counts as
    // a third change only if the gimbal did not hold 100 already.
    EXPECT_GE(shown.size(), 2u);
    EXPECT_LE(shown.size(), 3u);
}

// Revert All after three edits leaves no mark, as one step that one undo takes back; a download
// starts the history afresh. Typing in the main window's field is a step too, one per field.
TEST_F(ParameterEditorTest, RevertAllLeavesNoMarkAndIsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    ParameterEditorWindow* editor = OpenEditor();
    QLineEdit* field = Controls().Edit(IDC_YAW_KD_FIELD);
    field->setFocus();
    // With the old text selected, the first digit replaces it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("123"));
    // Three keystrokes in one field merge into one step; the two edits that follow add one step
    // each, which gives the 3 below.
    EXPECT_EQ(window_->UndoHistory().count(), 1);
    Controls().CheckBox(IDC_SENSOR_Y_SIGN_CHECK)->toggle();
    window_->EditParameter(ParameterKey("m_roll_pidtgain_ratio").index,
                           Field("m_roll_pidtgain_ratio") == "4.5" ? "4.4" : "4.5", false);
    EXPECT_EQ(window_->UnsentChanges().count(), 3u);
    EXPECT_EQ(window_->UndoHistory().count(), 3);

    QPushButton* revert_all = Button(editor, QStringLiteral("Revert All To Gimbal Values"));
    ASSERT_NE(revert_all, nullptr);
    ASSERT_TRUE(revert_all->isEnabled());
    revert_all->click();
    // With nothing left to revert the button disables itself.
    EXPECT_EQ(window_->UnsentChanges().count(), 0u);
    EXPECT_FALSE(revert_all->isEnabled());
    // A single undo must bring back all three edits, which it can only do if the revert was
    // recorded as one step.
    window_->UndoHistory().undo();
    EXPECT_EQ(window_->UnsentChanges().count(), 3u);
    EXPECT_EQ(field->text(), QStringLiteral("123"));

    // The current row alone.
    editor->View()->setCurrentIndex(editor->ShownRows()->mapFromSource(
        editor->Rows()->IndexOf(ParameterKey("m_heading_pid_kd").index, ParameterTreeModel::NameColumn)));
    // Acts on the view's current row. The view shows the filtered model, which is why the index
    // above is mapped from the source model first.
    Button(editor, QStringLiteral("Revert To Gimbal Value"))->click();
    // m_heading_pid_kd is the parameter behind the yaw KD field typed into above, so its mark goes
    // and the other two stay.
    EXPECT_EQ(window_->UnsentChanges().count(), 2u);
    EXPECT_FALSE(Marked("m_heading_pid_kd"));

    Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON)->click();
    // The count runs since the window was started: 1 was the download on connecting, 2 is the one
    // just clicked.
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 2; }));
    EXPECT_EQ(window_->UndoHistory().count(), 0);
    EXPECT_EQ(window_->UnsentChanges().count(), 0u);
}

// The editor's transfer buttons are the main window's: disabled without a port, and its upload
// is the window's, after which the gimbal holds the value and nothing is marked.
TEST_F(ParameterEditorTest, TheTransferButtonsAreTheMainWindowsOwn)
{
    // Started without a port on purpose, to see the buttons disabled before the connection and
    // enabled after the first download.
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ParameterEditorWindow* editor = OpenEditor();
    QPushButton* upload = Button(editor, QStringLiteral("Upload  Parameter"));
    ASSERT_NE(upload, nullptr);
    EXPECT_FALSE(upload->isEnabled());
    ASSERT_NO_FATAL_FAILURE(OpenPortOf(gimbal_.linkPath()));
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 1; }));
    EXPECT_TRUE(upload->isEnabled());
    for (const char* caption : {"Download  Parameter", "Save Parameter To Flash"})
        EXPECT_TRUE(Button(editor, QString::fromUtf8(caption))->isEnabled()) << caption;

    // Picks whichever of the two values is not shown now, so that the edit is sure to leave a
    // mark.
    const std::string value = Field("m_pitch_pid_ki") == "17" ? "18" : "17";
    window_->EditParameter(ParameterKey("m_pitch_pid_ki").index, value, false);
    EXPECT_TRUE(Marked("m_pitch_pid_ki"));
    upload->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    // The mark goes once the upload has completed, in the main window and in the editor's row
    // alike.
    EXPECT_FALSE(Marked("m_pitch_pid_ki"));
    EXPECT_EQ(RowMark(editor, "m_pitch_pid_ki"), QString());
    // This value is never uploaded. The download that follows must replace it with the uploaded
    // one, which shows that the gimbal really holds that value.
    window_->EditParameter(ParameterKey("m_pitch_pid_ki").index, "3", false);
    Button(editor, QStringLiteral("Download  Parameter"))->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 2; }));
    EXPECT_EQ(Field("m_pitch_pid_ki"), QString::fromStdString(value));
}

// A whole file load, however many keys it changes, is one step that one undo takes back.
TEST_F(ParameterEditorTest, AFileLoadIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    OpenEditor();
    // A copy of the shown text of every parameter, indexed by table row, against which the undo is
    // checked.
    const ParameterTexts before = window_->ShownParameterTexts();
    const std::string path = directory_.Path() + "/broken.qzpf";
    const std::string pitch = before[ParameterKey("m_pitch_pid_kp").index] == "5" ? "6" : "5";
    // One unreadable value, one good value that differs from the shown one, and every other key
    // missing: even a load that is only partly usable has to be a single step.
    WriteWholeFile(path, "[Param]\r\nm_roll_pid_kp=abc\r\nm_pitch_pid_kp=" + pitch + "\r\n");
    window_->OpenParameterFile(QString::fromStdString(path));

    // The download left the history empty, so the load accounts for the only step in it.
    EXPECT_EQ(window_->UndoHistory().count(), 1);
    EXPECT_NE(window_->ShownParameterTexts(), before);
    window_->UndoHistory().undo();
    EXPECT_EQ(window_->ShownParameterTexts(), before);
    EXPECT_EQ(window_->UnsentChanges().count(), 0u);
}

// A file that differs in 3 values and lacks 2 keys gives 5 rows; unchecking one and taking the
// rest changes exactly 2 values, which one undo takes back.
TEST_F(ParameterEditorTest, CompareWithAFileAndTakeTheCheckedValues)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    ParameterEditorWindow* editor = OpenEditor();
    const std::string path = directory_.Path() + "/colleague.qzpf";
    // The file starts as an exact copy of what the window shows, so the edits below are its only
    // differences.
    ASSERT_TRUE(window_->SaveParameterFile(path));
    std::string file = ReadWholeFile(path);
    // Replaces the whole line of a key. The line break before and the "=" after make sure that
    // only the full key matches, and + 2 skips that break. The key must be in the file, since the
    // result of find is used unchecked.
    const auto replace = [&file](const std::string& key, const std::string& value) {
        const std::size_t start = file.find("\r\n" + key + "=") + 2;
        const std::size_t end = file.find("\r\n", start);
        file.replace(start, end - start, key + "=" + value);
    };
    // Erases the line with its closing line break and keeps the break before it. In "\r\nk=5\r\n"
    // the line starts at 2 and its break at 5, so 5 + 2 - 2 = 5 characters go.
    const auto remove = [&file](const std::string& key) {
        const std::size_t start = file.find("\r\n" + key + "=") + 2;
        file.erase(start, file.find("\r\n", start) + 2 - start);
    };
    const ParameterTexts before = window_->ShownParameterTexts();
    replace("m_roll_pid_kd", before[ParameterKey("m_roll_pid_kd").index] == "201" ? "202" : "201");
    // A held "9" would equal "9.0" in the text form and give no row, so 8.0 is written in that
    // case.
    replace("m_pitch_max_rate", before[ParameterKey("m_pitch_max_rate").index] == "9" ? "8.0" : "9.0");
    replace("m_heading_pidtgain_ratio",
            before[ParameterKey("m_heading_pidtgain_ratio").index] == "3.3" ? "3.4" : "3.3");
    // Alike in the text form: no row.
    replace("m_roll_pid_kt", before[ParameterKey("m_roll_pid_kt").index] + ".0");
    remove("m_pid_temp_kd");
    remove("m_motor3_angle_rev");
    WriteWholeFile(path, file);

    editor->CompareWith(QString::fromStdString(path));
    // The comparison window is a child of the editor, which is how it is found here.
    auto* comparison = editor->findChild<FileComparisonWindow*>();
    ASSERT_NE(comparison, nullptr);
    QTreeWidget* rows = comparison->Rows();
    // Three changed values and two removed keys make 5 rows; m_roll_pid_kt with its added ".0"
    // must not appear.
    ASSERT_EQ(rows->topLevelItemCount(), 5);
    int checked = 0;
    QTreeWidgetItem* roll_kd = nullptr;
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = rows->topLevelItem(i);
        // A key missing in the file has no value to take, so its row cannot be checked. Its check
        // state reads as unchecked and adds nothing to the count.
        const bool missing = item->text(FileComparisonWindow::FileColumn) == QStringLiteral("Missing In File");
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsUserCheckable), !missing) << item->text(0).toStdString();
        checked += item->checkState(0) == Qt::Checked;
        // The caption "KD" does not name one parameter by itself, so the row must also show the
        // value the window held for m_roll_pid_kd. Rows missing in the file are left out, which
        // excludes the removed m_pid_temp_kd.
        if (item->text(FileComparisonWindow::WindowColumn) ==
                QString::fromStdString(before[ParameterKey("m_roll_pid_kd").index]) &&
            !missing && item->text(0) == QStringLiteral("KD"))
            roll_kd = item;
    }
    EXPECT_EQ(checked, 3);
    ASSERT_NE(roll_kd, nullptr);
    roll_kd->setCheckState(0, Qt::Unchecked);
    // Counted beforehand, so that the check is on the one step added by taking the values, not on
    // the total.
    const int steps = window_->UndoHistory().count();
    Button(comparison, QStringLiteral("Take Checked"))->click();
    EXPECT_EQ(window_->UndoHistory().count(), steps + 1);

    const ParameterTexts after = window_->ShownParameterTexts();
    std::vector<std::string> changed;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (after[row] != before[row])
            changed.emplace_back(kParameterTable[row].key);
    // Listed in table order. m_roll_pid_kd is absent because its row was unchecked.
    EXPECT_EQ(changed, (std::vector<std::string>{"m_pitch_max_rate", "m_heading_pidtgain_ratio"}));
    // The two values taken are now alike and their rows go: 5 - 2 = 3, the unchecked row and the
    // two missing keys.
    EXPECT_EQ(rows->topLevelItemCount(), 3);
    window_->UndoHistory().undo();
    EXPECT_EQ(window_->ShownParameterTexts(), before);
}

// Every cell and heading has a name for screen readers, in both languages; an empty gimbal cell
// says why. Every button shows its whole caption.
// The keys a file opened in the main window did not give as written are listed in the editor,
// until a file loads whole.
TEST_F(ParameterEditorTest, ListsTheKeysTheLastFileOpenedLacked)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        // The old window goes first; the next one then has a session of its own, in which the
        // download awaited by ConnectAndDownload is again number 1.
        window_.reset();
        ASSERT_NO_FATAL_FAILURE(ConnectAndDownload(language));
        const ParameterEditorWindow* editor = OpenEditor();
        const ParameterFileReportView* report = editor->FileReport();
        // isHidden() tells whether the report itself was hidden, whatever the state of the windows
        // around it.
        EXPECT_TRUE(report->isHidden());

        const std::string broken = directory_.Path() + "/broken.qzpf";
        // One value is good, one is not a number and one is beyond the limit. With the 65 keys
        // missing that makes 68 in all.
        WriteWholeFile(broken, "[Param]\r\nm_roll_pid_kp=77\r\nm_pitch_pid_kp=abc\r\nm_roll_max_power=200\r\n");
        window_->OpenParameterFile(QString::fromStdString(broken));
        ASSERT_FALSE(report->isHidden());
        EXPECT_EQ(
            report->Heading()->text(),
            std::string(language) == "EN"
                ? QStringLiteral("Last Opened File: broken.qzpf\n"
                                 "Parameter File Incomplete: 65 Keys Missing, 1 Unreadable, 1 Out Of Range")
                : QStringLiteral("上次打开的文件：broken.qzpf\n参数文件不完整：缺少65项，1项无法读取，1项超出范围"));
        const QTreeWidget* keys = report->Keys();
        EXPECT_FALSE(keys->isHidden());
        // 65 missing, 1 unreadable and 1 out of range; the key that was read as written,
        // m_roll_pid_kp, gets no row.
        ASSERT_EQ(keys->topLevelItemCount(), 67);
        std::map<QString, QString> said;
        for (int index = 0; index < keys->topLevelItemCount(); ++index)
            said[keys->topLevelItem(index)->text(ParameterFileReportView::KeyColumn)] =
                keys->topLevelItem(index)->text(ParameterFileReportView::FileColumn);
        // Checked with count(), since operator[] would insert an empty entry for an absent key.
        EXPECT_EQ(said.count(QStringLiteral("m_roll_pid_kp")), 0u);
        // For a value that was refused, the report quotes the text as it stands in the file.
        EXPECT_EQ(said[QStringLiteral("m_pitch_pid_kp")], FillText(window_->Text(IDS_COMPARE_UNREADABLE), "abc"));
        EXPECT_EQ(said[QStringLiteral("m_roll_max_power")], FillText(window_->Text(IDS_PARAMETER_OUT_OF_RANGE), "200"));
        EXPECT_EQ(said[QStringLiteral("m_heading_objtrack_kd")], window_->Text(IDS_COMPARE_MISSING));

        // A file with nothing to take lists no keys; one that loads whole leaves nothing to say.
        const std::string other = directory_.Path() + "/settings.ini";
        WriteWholeFile(other, "[Setting]\r\nLAN=EN\r\n");
        // Without a [Param] section the heading alone gives the reason, and the key list of the
        // previous file must not stay on show.
        window_->OpenParameterFile(QString::fromStdString(other));
        EXPECT_FALSE(report->isHidden());
        EXPECT_TRUE(report->Heading()->text().endsWith(window_->Text(IDS_PARAMETER_FILE_NO_SECTION)));
        EXPECT_TRUE(keys->isHidden());
        const std::string whole = directory_.Path() + "/whole.qzpf";
        // Saved from the window itself, so every key is present and within its limits, and loading
        // it clears the report.
        ASSERT_TRUE(window_->SaveParameterFile(whole));
        window_->OpenParameterFile(QString::fromStdString(whole));
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), window_->Text(IDS_OPEN_PARAMETER_FILE_OK));
        EXPECT_TRUE(report->isHidden());
    }
}

// Runs without a gimbal, so the gimbal column has no values and its cells must give the reason
// instead. All cells are read from the unfiltered model.
TEST_F(ParameterEditorTest, EveryCellIsNamedAndEveryCaptionFits)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        ParameterEditorWindow* editor = OpenEditor();
        const QAbstractItemModel& rows = *editor->Rows();
        for (int column = 0; column < ParameterTreeModel::ColumnCount; ++column)
            EXPECT_FALSE(rows.headerData(column, Qt::Horizontal).toString().isEmpty()) << column;
        // Without this count the loops would also pass on a model that is empty or lacks rows. It
        // must reach the number of parameters times the number of columns.
        int named = 0;
        for (int group = 0; group < rows.rowCount(); ++group) {
            const QModelIndex parent = rows.index(group, 0);
            EXPECT_FALSE(parent.data(Qt::AccessibleTextRole).toString().isEmpty()) << group;
            for (int row = 0; row < rows.rowCount(parent); ++row)
                for (int column = 0; column < ParameterTreeModel::ColumnCount; ++column) {
                    EXPECT_FALSE(rows.index(row, column, parent).data(Qt::AccessibleTextRole).toString().isEmpty())
                        << group << " " << row << " " << column;
                    ++named;
                }
        }
        EXPECT_EQ(named, static_cast<int>(kParameterCount) * ParameterTreeModel::ColumnCount);
        // The first parameter of the first group stands for the gimbal column before any download.
        EXPECT_EQ(rows.index(0, ParameterTreeModel::GimbalColumn, rows.index(0, 0)).data(Qt::AccessibleTextRole),
                  window_->Text(IDS_EDITOR_NOT_DOWNLOADED));
        // A button narrower than its size hint would cut off its caption; the hint follows the
        // text, so it differs between the languages.
        for (const QPushButton* button : editor->findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_GE(editor->ChangedOnlyBox()->width(), editor->ChangedOnlyBox()->sizeHint().width());
    }
}

}  // namespace
