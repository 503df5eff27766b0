// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter files through the window: what a save writes, what a load reads into the record,
// the lists and the boxes, and the two failures that are reported instead of passed over.
#include "window_fixture.h"
#include "file_dialog_choice.h"

#include "modal_watch.h"
#include "parameter_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Takes parameter files through the window in both directions and compares four views of the
// result: the bytes on disk, the edit fields, lists and boxes, the parameter record, and the
// status line. Some tests go through the file buttons and their dialog, which also sets the status
// line that is checked; others call SaveParameterFile or LoadParameterFile directly and look at
// the returned success. Tests about values that must survive first set them to something
// recognisable, then load or save, then read them back. The keys and their order come from
// kParameterTable, so the expected line counts follow kParameterCount.
const char kSettings[] = "[Setting]\r\nLAN=EN\r\nGIMBALTYPE=G1;G2;\r\nCAMERATYPE=C1;\r\n";

// Splits at CR LF only, so a lone LF stays inside its line and spoils the comparison. Text after
// the last CR LF is kept with a marker: "a\r\nb" gives "a" and "b <no CR LF>", which matches no
// expected line. Empty text gives no lines.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size())
        lines.push_back(text.substr(start) + " <no CR LF>");
    return lines;
}

class ParameterFileWindowTest : public WindowTest {
protected:
    // Two gimbal types and one camera type are set up, so the valid list positions are 0 and 1 for
    // the gimbal and 0 for the camera; the range checks below rely on this.
    void SetUp() override { StartWindow(kSettings); }

    std::string FilePath(const std::string& name) const { return directory_.Path() + "/" + name; }
    void Type(int control, const char* text) { Controls().Edit(control)->setText(QString::fromUtf8(text)); }
    QString Field(int control) const { return Controls().Edit(control)->text(); }
    // Reads the record behind the fields, not the text shown. The key must be one that
    // FindParameter knows, because its result is dereferenced at once.
    double Real(const char* key) const { return window_->Parameters().Real(*FindParameter(key)); }
    int ListPosition(int control) const { return Controls().ComboBox(control)->currentIndex(); }
    bool Checked(int control) const { return Controls().CheckBox(control)->isChecked(); }

    // Presses a file button and picks path in its dialog (accepted as given, without the
    // dialog's own checks, so that paths which cannot be used reach the window).
    void PressFileButton(int button, const std::string& path)
    {
        // The watch has to exist before the click, since the click opens a modal dialog and comes
        // back only when that has closed. Naming QDialog::accept explicitly bypasses QFileDialog's
        // own override.
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            ChooseFile(dialog, QString::fromStdString(path));
            dialog->QDialog::accept();
        });
        Controls().Button(button)->click();
        EXPECT_TRUE(watch.Handled());
    }

    std::vector<std::string> DirectoryEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order; sorted, two listings can be
        // compared as a whole.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ParameterFileWindowTest, NewFileHoldsTheSectionAndTheKeysInTableOrderAsAsciiWithCrLf)
{
    Type(IDC_ROLL_ANGLE_COMPENSATION_FIELD, "2.5");  // ratio
    Type(IDC_MOTOR_1_POLE_PAIRS_FIELD, "14");        // pole pairs
    Type(IDC_ROLL_KP_FIELD, "12.7");                 // a gain typed with decimals
    Controls().ComboBox(IDC_SENSOR_X_INDEX_LIST)->setCurrentIndex(2);
    Controls().CheckBox(IDC_SENSOR_X_SIGN_CHECK)->setChecked(true);
    const std::string path = FilePath("set.qzpf");
    PressFileButton(IDC_SAVE_PARAMETER_FILE_BUTTON, path);

    const std::string text = ReadWholeFile(path);
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const std::vector<std::string> lines = CrLfLines(text);
    // One line for the section and one for each row. This stops the test on a mismatch, because
    // the loop below indexes the lines by row.
    ASSERT_EQ(lines.size(), 1 + kParameterCount);
    EXPECT_EQ(lines[0], "[Param]");
    for (std::size_t row = 0; row < kParameterCount; ++row)
        EXPECT_EQ(lines[1 + row].substr(0, lines[1 + row].find('=')), kParameterTable[row].key);
    // Typed and untouched values together: 12.7 in a gain is saved rounded as 13, while a ratio
    // keeps one decimal, 2.5 or 0.0. A list with nothing chosen is saved as -1, an unticked box as
    // 0, and the untouched pole pairs as 1.
    const std::vector<std::string> expected = {
        "m_gimbal_type=-1",          "m_sensor_x_sign=1",          "m_sensor_y_sign=0",       "m_sensor_x_index=2",
        "m_sensor_y_index=-1",       "m_motor1_pole_pairs=14",     "m_motor2_pole_pairs=1",   "m_roll_pid_kp=13",
        "m_roll_pidtgain_ratio=2.5", "m_pitch_pidtgain_ratio=0.0", "m_heading_objtrack_kd=0",
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Save Parameter To File Ok"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
}

TEST_F(ParameterFileWindowTest, FileEditedByHandLoadsIntoRecordFieldsListsAndBoxes)
{
    const std::string path = FilePath("edited.qzpf");
    // Starting from a file the window saved itself means that every key is present, so the load
    // below can end in the plain Ok message rather than a count of missing keys.
    ASSERT_TRUE(window_->SaveParameterFile(path));
    std::string text = ReadWholeFile(path);
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"m_roll_pid_kp=0", "m_roll_pid_kp=77"},
                                                          {"m_gimbal_type=-1", "m_gimbal_type=1"},
                                                          {"m_motor3_angle_rev=0", "m_motor3_angle_rev=1"}}) {
        const std::size_t at = text.find(from);
        // The edit only works if the saved default is the text searched for; replacing at npos
        // would throw instead of naming the pair that was not found.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    WriteWholeFile(path, text);

    PressFileButton(IDC_OPEN_PARAMETER_FILE_BUTTON, path);
    EXPECT_EQ(Field(IDC_ROLL_KP_FIELD), QStringLiteral("77"));
    EXPECT_EQ(Real("m_roll_pid_kp"), 77);
    EXPECT_EQ(ListPosition(IDC_GIMBAL_TYPE_LIST), 1);
    EXPECT_TRUE(Checked(IDC_ANGLE_3_REVERSE_CHECK));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Open Parameter From File Ok"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
}

// A file that cannot set a gimbal up: nothing changes, and the status line says why in red.
TEST_F(ParameterFileWindowTest, FileWithoutTheSectionOrAnyKnownKeyIsRefusedAndChangesNothing)
{
    // Settings unlike those of a fresh window, so that a refused load which reset the window would
    // be noticed as well as one which took the 7 from the file.
    Type(IDC_ROLL_KT_FIELD, "42");
    Controls().CheckBox(IDC_MOTOR_1_REVERSE_CHECK)->setChecked(true);
    Controls().ComboBox(IDC_SENSOR_Y_INDEX_LIST)->setCurrentIndex(2);
    const std::string path = FilePath("not-parameters.qzpf");
    // Four ways to be refused: no section at all, a known key under the wrong section, the right
    // section but empty, and the right section with a key that lacks its prefix.
    for (const auto& [file, status] : std::vector<std::pair<std::string, QString>>{
             {"m_roll_pid_kt=7\r\n", QStringLiteral("Not A Parameter File: No [Param] Section !")},
             {"[Setting]\r\nm_roll_pid_kt=7\r\n", QStringLiteral("Not A Parameter File: No [Param] Section !")},
             {"[Param]\r\n", QStringLiteral("Not A Parameter File: No Known Key !")},
             {"[Param]\r\nroll_kt=7\r\n", QStringLiteral("Not A Parameter File: No Known Key !")}}) {
        SCOPED_TRACE(file);
        WriteWholeFile(path, file);
        PressFileButton(IDC_OPEN_PARAMETER_FILE_BUTTON, path);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), status);
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
        EXPECT_EQ(Field(IDC_ROLL_KT_FIELD), QStringLiteral("42"));
        EXPECT_EQ(Real("m_roll_pid_kt"), 42);
        EXPECT_EQ(Field(IDC_MOTOR_1_POLE_PAIRS_FIELD), QStringLiteral("1"));
        EXPECT_TRUE(Checked(IDC_MOTOR_1_REVERSE_CHECK));
        EXPECT_EQ(ListPosition(IDC_SENSOR_Y_INDEX_LIST), 2);
        // A refused file is still remembered as the last load, with its reading marked as refused.
        ASSERT_TRUE(window_->LastParameterFileLoad());
        EXPECT_TRUE(window_->LastParameterFileLoad()->reading.Refused());
    }
}

// Keys the file lacks keep what the window holds; the keys it has read as typing reads them, and
// whatever read other than it says is counted on the status line and kept key by key.
TEST_F(ParameterFileWindowTest, MissingKeysKeepTheirValuesAndFaultyOnesAreCounted)
{
    // These five settings belong to keys the file below leaves out, so each must come through the
    // load untouched.
    Type(IDC_PITCH_KT_FIELD, "42");
    Type(IDC_MOTOR_2_POLE_PAIRS_FIELD, "14");
    Controls().CheckBox(IDC_MOTOR_1_REVERSE_CHECK)->setChecked(true);
    Controls().ComboBox(IDC_SENSOR_Y_INDEX_LIST)->setCurrentIndex(2);
    Controls().ComboBox(IDC_CAMERA_TYPE_LIST)->setCurrentIndex(0);

    const std::string path = FilePath("partial.qzpf");
    // The 9 under [other] is ignored, and [param] is found in spite of its small letters. 1e3 is
    // read as 1000 and limited to 255, 12.5 rounds to 13, the blanks around 7 are dropped, and abc
    // leaves 0. A power of 200 becomes 100, and gimbal type 5 leaves the list empty.
    WriteWholeFile(path, "[other]\r\nm_roll_pid_kt=9\r\n"
                         "[param]\r\nm_roll_pid_kt=1e3\r\nm_roll_pid_kp=12.5\r\nm_roll_pid_ki=  7  \r\n"
                         "m_roll_pid_kd=abc\r\nm_roll_max_power=200\r\nm_gimbal_type=5\r\n"
                         "m_sensor_x_index=-1\r\nm_sensor_z_sign=1\r\n");
    PressFileButton(IDC_OPEN_PARAMETER_FILE_BUTTON, path);
    const struct {
        int control;
        const char* key;
        const char* shown;
        double held;
    } reals[] = {
        {IDC_ROLL_KT_FIELD, "m_roll_pid_kt", "255", 255},
        {IDC_ROLL_KP_FIELD, "m_roll_pid_kp", "13", 13},
        {IDC_ROLL_KI_FIELD, "m_roll_pid_ki", "7", 7},
        {IDC_ROLL_KD_FIELD, "m_roll_pid_kd", "0", 0},
        {IDC_ROLL_MAX_POWER_FIELD, "m_roll_max_power", "100", 100},
        {IDC_PITCH_KT_FIELD, "m_pitch_pid_kt", "42", 42},
        {IDC_MOTOR_2_POLE_PAIRS_FIELD, "m_motor2_pole_pairs", "14", 14},
        {IDC_MOTOR_1_POLE_PAIRS_FIELD, "m_motor1_pole_pairs", "1", 1},
    };
    for (const auto& r : reals) {
        EXPECT_EQ(Field(r.control), QString::fromUtf8(r.shown)) << r.key;
        EXPECT_EQ(Real(r.key), r.held) << r.key;
    }
    EXPECT_EQ(ListPosition(IDC_GIMBAL_TYPE_LIST), -1);  // beyond the list
    EXPECT_EQ(ListPosition(IDC_SENSOR_X_INDEX_LIST), -1);
    EXPECT_EQ(ListPosition(IDC_SENSOR_Y_INDEX_LIST), 2);
    EXPECT_EQ(ListPosition(IDC_CAMERA_TYPE_LIST), 0);
    EXPECT_TRUE(Checked(IDC_SENSOR_Z_SIGN_CHECK));
    EXPECT_TRUE(Checked(IDC_MOTOR_1_REVERSE_CHECK));

    // Eight keys of the section are known, which leaves 60 of the 68 rows missing. abc is the
    // unreadable one; 1e3, 200 and gimbal type 5 are out of range. Rounding 12.5 is not counted,
    // nor is the sensor index of -1, which stands for nothing chosen.
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD),
              QStringLiteral("Parameter File Incomplete: 60 Keys Missing, 1 Unreadable, 3 Out Of Range"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    const auto& load = window_->LastParameterFileLoad();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->path, path);
    EXPECT_EQ(load->reading.RowsIn(ParameterFileKeyState::Unreadable),
              std::vector<std::size_t>{*FindParameter("m_roll_pid_kd")});
    // The gimbal type is out of range for the two types the settings name, which only the window
    // knows.
    EXPECT_EQ(load->reading.RowsIn(ParameterFileKeyState::OutOfRange),
              (std::vector<std::size_t>{*FindParameter("m_gimbal_type"), *FindParameter("m_roll_pid_kt"),
                                        *FindParameter("m_roll_max_power")}));
}

TEST_F(ParameterFileWindowTest, ListsWithNothingChosenSaveAsMinusOneAndLoadBackEmpty)
{
    const std::string path = FilePath("empty-lists.qzpf");
    ASSERT_TRUE(window_->SaveParameterFile(path));
    const std::string text = ReadWholeFile(path);
    for (const char* key :
         {"m_gimbal_type", "m_camera_type", "m_sensor_x_index", "m_sensor_y_index", "m_sensor_z_index"})
        EXPECT_NE(text.find(std::string(key) + "=-1\r\n"), std::string::npos) << key;
    // Every list gets a choice first; without it the -1 found after the load could simply be left
    // from the start.
    for (int list : {IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST,
                     IDC_SENSOR_Z_INDEX_LIST})
        Controls().ComboBox(list)->setCurrentIndex(0);
    ASSERT_TRUE(window_->LoadParameterFile(path));
    for (int list : {IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST,
                     IDC_SENSOR_Z_INDEX_LIST})
        EXPECT_EQ(ListPosition(list), -1) << list;
}

TEST_F(ParameterFileWindowTest, SavingIntoAFileKeepsItsOtherSectionsAndKeys)
{
    const std::string path = FilePath("shared.qzpf");
    // Eight lines, with one known key already present, an unknown key in the same section, and a
    // blank line before the next section.
    WriteWholeFile(path,
                   "[Notes]\r\nowner=bench 3\r\n[Param]\r\nm_roll_pid_kt=5\r\ncomment=keep\r\n\r\n[Tail]\r\nx=1\r\n");
    Type(IDC_ROLL_KT_FIELD, "30");
    ASSERT_TRUE(window_->SaveParameterFile(path));
    const std::vector<std::string> lines = CrLfLines(ReadWholeFile(path));
    // The ranges below reach five lines from the front and three from the back, so a shorter file
    // must stop the test here.
    ASSERT_GE(lines.size(), 6u);
    // The present key is rewritten on its own line, and the unknown one after it stays.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"[Notes]", "owner=bench 3", "[Param]", "m_roll_pid_kt=30", "comment=keep"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), (std::vector<std::string>{"", "[Tail]", "x=1"}));
    // The other keys are added between "comment=keep" and the blank line: with 68 rows that makes
    // 5 + 67 + 3 = 75 lines.
    EXPECT_EQ(lines.size(), 8u + kParameterCount - 1);
}

TEST_F(ParameterFileWindowTest, SaveThatCannotBeWrittenIsReportedAndLeavesTheOldFile)
{
    const std::string path = FilePath("old.qzpf");
    const std::string before = "[Param]\r\nm_roll_pid_kt=5\r\n";
    WriteWholeFile(path, before);
    const std::vector<std::string> entries = DirectoryEntries();

    // A disk that fills up: the file size limit stops the write, as ENOSPC would. Only the save
    // itself runs under the limit (the file dialog keeps settings of its own).
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered, since a process may raise that again up to its hard limit.
    // 64 bytes hold the old file of 26 bytes but not a full set of keys.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = window_->SaveParameterFile(path);
    // The limit applies to the whole process, so it is lifted before any expectation can write
    // output, and before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile(path), before);
    // The same entries as before: a failed save leaves no partial or temporary file beside the old
    // one.
    EXPECT_EQ(DirectoryEntries(), entries);

    // Through the button: a folder that does not exist.
    PressFileButton(IDC_SAVE_PARAMETER_FILE_BUTTON, FilePath("no-such-folder/new.qzpf"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Save Parameter To File Failed !"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    // The missing folder is not created on the way.
    EXPECT_EQ(DirectoryEntries(), entries);
}

TEST_F(ParameterFileWindowTest, FileThatCannotBeReadChangesNothingAndIsReported)
{
    Type(IDC_ROLL_KT_FIELD, "42");
    Controls().ComboBox(IDC_SENSOR_X_INDEX_LIST)->setCurrentIndex(2);
    std::filesystem::create_directory(FilePath("folder.qzpf"));
    // The first path was never created; the second exists but is a directory, so it can be picked
    // and still not be read as a file.
    for (const std::string& path : {FilePath("vanished.qzpf"), FilePath("folder.qzpf")}) {
        // Clears the message of the round before, which has the same text and would otherwise
        // satisfy the check for the second path.
        window_->ShowStatus(0, IDS_BLANK);
        PressFileButton(IDC_OPEN_PARAMETER_FILE_BUTTON, path);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Open Parameter From File Failed !")) << path;
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0)) << path;
        EXPECT_EQ(Field(IDC_ROLL_KT_FIELD), QStringLiteral("42")) << path;
        EXPECT_EQ(Real("m_roll_pid_kt"), 42) << path;
        EXPECT_EQ(ListPosition(IDC_SENSOR_X_INDEX_LIST), 2) << path;
    }
}

}  // namespace
