// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the window from outside: chosen by extension, opened as the file buttons open
// a file from their dialogs, anything else refused on the status line with nothing changed.
#include "window_fixture.h"

#include "cahf_test_image.h"

#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Hands paths straight to the window's OpenGivenFile, with no dialog in between, and then reads
// the fields, the status line and the upgrade button to see what the window took from them. A
// window has to be running before a path is given. Parameter files must end in the same report and
// values as after the open button, images must become the upgrade's choice, and a refused path
// must leave both as they were.
class GivenFileWindowTest : public WindowTest {
protected:
    std::string FilePath(const std::string& name) const { return directory_.Path() + "/" + name; }
    QString Field(int control) const { return Controls().Edit(control)->text(); }
    void Give(const std::string& path) { window_->OpenGivenFile(QString::fromStdString(path)); }
    // Destroys the old window before starting the next, so that a later round of a loop cannot
    // pass on values an earlier round left in the fields.
    void StartFreshWindow(const std::string& settings)
    {
        window_.reset();
        StartWindow(settings);
    }
};

TEST_F(GivenFileWindowTest, ParameterFileLoadsAsTheOpenButtonLoadsItInEitherCase)
{
    for (const char* name : {"given.qzpf", "SHOUTED.QZPF", "with blanks.QzPf"}) {
        SCOPED_TRACE(name);
        StartFreshWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=G1;G2;\r\n");
        // Three keys, one for each outcome: 77 is taken as it is, 1 picks the second of the two
        // types G1 and G2, and 200 lies above the power limit and ends as 100.
        WriteWholeFile(FilePath(name), "[Param]\r\nm_roll_pid_kp=77\r\nm_gimbal_type=1\r\nm_roll_max_power=200\r\n");
        Give(FilePath(name));
        EXPECT_EQ(Field(IDC_ROLL_KP_FIELD), QStringLiteral("77"));
        // limited by the refresh, as after the dialog
        EXPECT_EQ(Field(IDC_ROLL_MAX_POWER_FIELD), QStringLiteral("100"));
        EXPECT_EQ(Controls().ComboBox(IDC_GIMBAL_TYPE_LIST)->currentIndex(), 1);
        // The same report as after the dialog, and the same rules: the keys it lacks keep
        // their values.
        EXPECT_EQ(Field(IDC_MOTOR_1_POLE_PAIRS_FIELD), QStringLiteral("1"));
        // The three keys given and the 65 missing make up the 68 rows of the table; only the power
        // of 200 counts as out of range.
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD),
                  QStringLiteral("Parameter File Incomplete: 65 Keys Missing, 1 Out Of Range"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    }
}

TEST_F(GivenFileWindowTest, ParameterFileThatCannotBeReadIsReportedAsTheButtonReportsIt)
{
    std::filesystem::create_directory(FilePath("folder.qzpf"));
    for (const std::string& path : {FilePath("vanished.qzpf"), FilePath("folder.qzpf")}) {
        SCOPED_TRACE(path);
        StartFreshWindow("[Setting]\r\nLAN=EN\r\n");
        // A value set by hand, so that a failed load which cleared or reset the fields would show.
        Controls().Edit(IDC_ROLL_KT_FIELD)->setText(QStringLiteral("42"));
        Give(path);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Open Parameter From File Failed !"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
        EXPECT_EQ(Field(IDC_ROLL_KT_FIELD), QStringLiteral("42"));
    }
}

TEST_F(GivenFileWindowTest, ImageBecomesTheUpgradesChoiceAndEnablesTheButton)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    window_->ShowStatus(0, IDS_BLANK);
    for (const char* name : {"first.cahf", "SECOND.CAHF"}) {
        SCOPED_TRACE(name);
        // The arguments 1 and 23 come back on the status line as device 1 and firmware 2.3.
        ASSERT_TRUE(WriteCahfTestImage(FilePath(name), 1, 23));
        Give(FilePath(name));
        // Both names go to the same window, so the second round also shows that a new image
        // replaces the one chosen before.
        EXPECT_EQ(window_->FirmwarePath(), FilePath(name));
        EXPECT_TRUE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
        // named as after the dialog
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Firmware 2.3 For Device 1 Chosen"));
    }
}

// Refused files change neither the parameters nor the image, in either language.
TEST_F(GivenFileWindowTest, OtherFilesAndMissingImagesAreRefusedOnTheStatusLine)
{
    std::filesystem::create_directory(FilePath("folder.cahf"));
    // The three refused names hold a valid parameter section, so only the name can be the reason
    // for the refusal. "qzpf" has no dot and "set.qzpf.bak" ends in another extension; had one
    // been loaded, the roll gain would read 77 instead of 0.
    WriteWholeFile(FilePath("notes.txt"), "[Param]\r\nm_roll_pid_kp=77\r\n");
    WriteWholeFile(FilePath("qzpf"), "[Param]\r\nm_roll_pid_kp=77\r\n");
    WriteWholeFile(FilePath("set.qzpf.bak"), "[Param]\r\nm_roll_pid_kp=77\r\n");
    const struct {
        const char* name;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"notes.txt", "File Type Not Supported !", "不支持的文件类型!"},
        {"qzpf", "File Type Not Supported !", "不支持的文件类型!"},
        {"set.qzpf.bak", "File Type Not Supported !", "不支持的文件类型!"},
        {"missing.cahf", "Firmware File Not Found !", "固件文件不存在!"},
        {"folder.cahf", "Firmware File Not Found !", "固件文件不存在!"},
    };
    for (const char* lan : {"EN", "CN"}) {
        StartFreshWindow(std::string("[Setting]\r\nLAN=") + lan + "\r\n");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lan) + " " + c.name);
            Give(FilePath(c.name));
            EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString::fromUtf8(std::string(lan) == "CN" ? c.chinese : c.english));
            EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
            EXPECT_EQ(Field(IDC_ROLL_KP_FIELD), QStringLiteral("0"));
            EXPECT_EQ(window_->FirmwarePath(), "");
            EXPECT_FALSE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        }
    }
}

}  // namespace
