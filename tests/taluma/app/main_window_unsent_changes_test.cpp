// SPDX-License-Identifier: GPL-3.0-or-later
// Changes not yet on the gimbal, against the simulated gimbal: marks on the changed controls,
// their count, the questions before closing and before an upgrade, values the gimbal holds that
// the window cannot, and a reconnect that keeps the user's changes.
#include "window_fixture.h"

#include "cahf_test_image.h"
#include "modal_watch.h"
#include "parameter_table.h"
#include "simulated_gimbal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

class UnsentChangesTest : public WindowTest {
protected:
    explicit UnsentChangesTest(const sim::SimulatorConfig& config = {},
                               const sim::FlashImage& stored = sim::FactoryFlashImage())
        : gimbal_(config, stored)
    {}

    // Opens the simulated gimbal's port and serves it until the parameters are downloaded. The
    // type lists offer the positions the gimbal holds.
    void ConnectAndDownload(const std::string& settings = "[Setting]\r\nLAN=EN\r\nGIMBALTYPE=A;B\r\nCAMERATYPE=X;Y\r\n")
    {
        StartWindow(settings);
        ASSERT_NO_FATAL_FAILURE(OpenPortOf(gimbal_.linkPath()));
        ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 1; }));
    }

    // The parameter controls that say they are changed, in table order; each also looks so.
    std::vector<int> MarkedControls() const
    {
        std::vector<int> marked;
        for (const ParameterInfo& parameter : kParameterTable) {
            const QWidget* control = Controls().Control(parameter.control);
            const bool box = qobject_cast<const QCheckBox*>(control) != nullptr;
            const QPalette::ColorRole role = box ? QPalette::Window : QPalette::Base;
            const bool tinted = control->palette().color(role) != window_->palette().color(role);
            if (control->accessibleDescription() == QStringLiteral("changed, not yet on the gimbal")) {
                marked.push_back(parameter.control);
                EXPECT_TRUE(tinted) << parameter.key;
            } else {
                EXPECT_EQ(control->accessibleDescription(), QString()) << parameter.key;
                EXPECT_FALSE(tinted) << parameter.key;
            }
        }
        return marked;
    }

    // The count beneath the parameter buttons, "" while it is not shown.
    QString Count() const
    {
        const auto* label = window_->findChild<QLabel*>(QStringLiteral("unsentChanges"));
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }

    void Edit(int control, const char* text) { Controls().Edit(control)->setText(QString::fromUtf8(text)); }

    SimulatedGimbal gimbal_;
};

// The gimbal holds what the upload carried once it has acknowledged it: nothing is marked then.
TEST_F(UnsentChangesTest, AnEditedFieldIsMarkedAndCountedUntilTheUploadIsAcknowledged)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    EXPECT_EQ(Count(), QString());

    const QString held = Controls().Edit(IDC_ROLL_KP_FIELD)->text();
    Edit(IDC_ROLL_KP_FIELD, held == QStringLiteral("77") ? "78" : "77");
    EXPECT_EQ(MarkedControls(), std::vector<int>{IDC_ROLL_KP_FIELD});
    EXPECT_EQ(Count(), QStringLiteral("Unsent Changes: 1"));
    // Back to the gimbal's value: nothing left to send.
    Edit(IDC_ROLL_KP_FIELD, held.toUtf8().constData());
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    Edit(IDC_ROLL_KP_FIELD, "77.5");
    Controls().CheckBox(IDC_MOTOR_2_REVERSE_CHECK)->toggle();
    EXPECT_EQ(MarkedControls(), (std::vector<int>{IDC_MOTOR_2_REVERSE_CHECK, IDC_ROLL_KP_FIELD}));
    EXPECT_EQ(Count(), QStringLiteral("Unsent Changes: 2"));

    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    // 77.5 went out as 77, which the field does not show: still to be sent.
    EXPECT_EQ(MarkedControls(), std::vector<int>{IDC_ROLL_KP_FIELD});
    Edit(IDC_ROLL_KP_FIELD, "77");
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    EXPECT_EQ(Count(), QString());
}

// A file is not the gimbal: what it changes is marked, and a download brings the gimbal's values
// back into every control.
TEST_F(UnsentChangesTest, AnOpenedFileMarksWhatItChangesAndADownloadClearsTheMarks)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    const std::string path = directory_.Path() + "/changed.qzpf";
    ASSERT_TRUE(window_->SaveParameterFile(path));
    std::string file = ReadWholeFile(path);
    // The value of the key in the file, replaced by another.
    const auto change = [&file](const std::string& key, const std::function<std::string(const std::string&)>& other) {
        const std::size_t start = file.find("\r\n" + key + "=") + key.size() + 3;
        const std::size_t end = file.find("\r\n", start);
        file.replace(start, end - start, other(file.substr(start, end - start)));
    };
    change("m_roll_pid_kp", [](const std::string& value) { return std::to_string((std::stoi(value) + 1) % 200); });
    change("m_motor1_dir_rev", [](const std::string& value) { return value == "1" ? "0" : "1"; });
    change("m_sensor_x_index", [](const std::string& value) { return value == "1" ? "2" : "1"; });
    WriteWholeFile(path, file);

    window_->OpenParameterFile(QString::fromStdString(path));
    EXPECT_EQ(MarkedControls(),
              (std::vector<int>{IDC_SENSOR_X_INDEX_LIST, IDC_MOTOR_1_REVERSE_CHECK, IDC_ROLL_KP_FIELD}));
    EXPECT_EQ(Count(), QStringLiteral("Unsent Changes: 3"));

    Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 2; }));
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    EXPECT_EQ(Count(), QString());
}

// A file with 2 of the 68 keys, one of them unreadable, cannot zero the gimbal's tuning: the 66
// it lacks stay as the gimbal reported them, so only the two it holds can be marked, and the
// status line says what the file lacked in red.
TEST_F(UnsentChangesTest, ABrokenFileChangesOnlyTheKeysItHoldsAndSaysWhatItLacked)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    const auto shown = [this] {
        std::vector<QString> texts;
        for (const ParameterInfo& parameter : kParameterTable) {
            if (const auto* edit = qobject_cast<const QLineEdit*>(Controls().Control(parameter.control)))
                texts.push_back(edit->text());
            else if (const auto* list = qobject_cast<const QComboBox*>(Controls().Control(parameter.control)))
                texts.push_back(QString::number(list->currentIndex()));
            else
                texts.push_back(QString::number(Controls().CheckBox(parameter.control)->isChecked()));
        }
        return texts;
    };
    const std::vector<QString> before = shown();
    const std::size_t kp = *FindParameter("m_roll_pid_kp");
    const std::size_t unreadable = *FindParameter("m_pitch_pid_kp");
    const std::string path = directory_.Path() + "/broken.qzpf";
    WriteWholeFile(path, "[Param]\r\nm_roll_pid_kp=" + std::to_string((before[kp].toInt() + 1) % 200) +
                             "\r\nm_pitch_pid_kp=abc\r\n");

    window_->OpenParameterFile(QString::fromStdString(path));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter File Incomplete: 66 Keys Missing, 1 Unreadable"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    const std::vector<QString> after = shown();
    for (std::size_t row = 0; row < kParameterCount; ++row)
        EXPECT_TRUE(row == kp || row == unreadable || after[row] == before[row]) << kParameterTable[row].key;
    EXPECT_EQ(after[unreadable], QStringLiteral("0"));
    const std::vector<int> marked = MarkedControls();
    EXPECT_TRUE(marked == std::vector<int>{IDC_ROLL_KP_FIELD} ||
                marked == (std::vector<int>{IDC_ROLL_KP_FIELD, IDC_PITCH_KP_FIELD}))
        << marked.size();
}

// Before the gimbal has reported its parameters there is nothing to compare with, and closing
// asks nothing.
TEST_F(UnsentChangesTest, NothingIsMarkedBeforeTheGimbalReportsItsParameters)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    Edit(IDC_ROLL_KP_FIELD, "77");
    Controls().CheckBox(IDC_MOTOR_2_REVERSE_CHECK)->toggle();
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    EXPECT_EQ(Count(), QString());
    window_->close();
    EXPECT_FALSE(window_->isVisible());
}

// Closing with changes not yet on the gimbal asks first; No keeps the window, Yes closes it. The
// language command, which closes the window for a restart, asks the same, and No switches nothing.
TEST_F(UnsentChangesTest, ClosingWithUnsentChangesAsksAndNoKeepsTheWindowOpen)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    Edit(IDC_PITCH_KD_FIELD, Controls().Edit(IDC_PITCH_KD_FIELD)->text() == QStringLiteral("9") ? "8" : "9");
    {
        ModalWatch<QMessageBox> watch([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        window_->SwitchLanguage();
        EXPECT_TRUE(watch.Handled());
        EXPECT_FALSE(window_->m_restart);
        EXPECT_EQ(ReadWholeFile(directory_.SettingsPath()).find("LAN=CN"), std::string::npos);
    }
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->windowTitle() + "|" + box->text();
            box->button(answer)->click();
        });
        window_->close();
        EXPECT_TRUE(watch.Handled());
        EXPECT_EQ(question, QStringLiteral("Unsent Changes|Changed Parameters Are Not Yet On The Gimbal.\n"
                                           "Close Anyway ?"));
        EXPECT_EQ(window_->isVisible(), answer == QMessageBox::No);
    }
}

// Starting an upgrade asks once, naming both versions and, with changes not yet on the gimbal,
// those too; No starts nothing and leaves the port open.
TEST_F(UnsentChangesTest, StartingAnUpgradeWithUnsentChangesAsks)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    const std::string image = directory_.Path() + "/image.cahf";
    ASSERT_TRUE(WriteCahfTestImage(image, 1, 23));
    window_->ChooseFirmware(QString::fromStdString(image));
    Controls().CheckBox(IDC_SENSOR_Z_SIGN_CHECK)->toggle();
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->text();
            box->button(answer)->click();
        });
        Controls().Button(IDC_UPGRADE_BUTTON)->click();
        EXPECT_TRUE(watch.Handled());
        EXPECT_EQ(question, QStringLiteral("Upgrade The Gimbal From Firmware 1.2 To Firmware 2.3 ?\n\n"
                                           "Changed Parameters Are Not Yet On The Gimbal.\nStart Upgrade Anyway ?"));
        const bool started = answer == QMessageBox::Yes;
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON),
                  started ? QStringLiteral("Stop Upgrade") : QStringLiteral("Start Upgrade"));
        EXPECT_EQ(Caption(IDC_PORT_BUTTON), started ? QStringLiteral("Open Port") : QStringLiteral("Close Port"));
    }
    Controls().Button(IDC_UPGRADE_BUTTON)->click();
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
}

sim::FlashImage OutOfRangeImage()
{
    sim::FlashImage image = sim::FactoryFlashImage();
    image.parameters[*sim::FindParameter("m_motor1_pole_pairs")] = 0;
    image.parameters[*sim::FindParameter("m_roll_max_power")] = 200;
    image.parameters[*sim::FindParameter("m_roll_pidtgain_ratio")] = 150;
    image.parameters[*sim::FindParameter("m_sensor_z_index")] = 7;
    image.parameters[*sim::FindParameter("m_motor2_dir_rev")] = 2;
    return image;
}

class OutOfRangeTest : public UnsentChangesTest {
protected:
    OutOfRangeTest() : UnsentChangesTest({}, OutOfRangeImage()) {}
};

// The window holds the nearest it can, the record what the gimbal reported: each such field is
// marked as differing, the status line names them, and closing asks. An upload gives the gimbal
// the window's values, and the marks go.
TEST_F(OutOfRangeTest, ValuesTheWindowCannotHoldAreMarkedAndNamed)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    EXPECT_EQ(Controls().Edit(IDC_MOTOR_1_POLE_PAIRS_FIELD)->text(), QStringLiteral("1"));
    EXPECT_EQ(Controls().Edit(IDC_ROLL_MAX_POWER_FIELD)->text(), QStringLiteral("100"));
    EXPECT_EQ(Controls().Edit(IDC_ROLL_ANGLE_COMPENSATION_FIELD)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(Controls().ComboBox(IDC_SENSOR_Z_INDEX_LIST)->currentIndex(), -1);
    EXPECT_TRUE(Controls().CheckBox(IDC_MOTOR_2_REVERSE_CHECK)->isChecked());
    EXPECT_EQ(MarkedControls(),
              (std::vector<int>{IDC_SENSOR_Z_INDEX_LIST, IDC_MOTOR_1_POLE_PAIRS_FIELD, IDC_MOTOR_2_REVERSE_CHECK,
                                IDC_ROLL_MAX_POWER_FIELD, IDC_ROLL_ANGLE_COMPENSATION_FIELD}));
    EXPECT_EQ(Count(), QStringLiteral("Unsent Changes: 5"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("5 Out Of Range !"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    const QString named = QStringLiteral("Out of range on the gimbal: m_sensor_z_index, m_motor1_pole_pairs, "
                                         "m_motor2_dir_rev, m_roll_max_power, m_roll_pidtgain_ratio");
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(), QStringLiteral("5 Out Of Range !\n") + named);
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->accessibleDescription(), named);
    const ParameterSet& gimbal = *window_->Session().GimbalParameters();
    EXPECT_EQ(gimbal.Real(ParameterKey("m_motor1_pole_pairs")), 0.0);
    EXPECT_EQ(gimbal.Real(ParameterKey("m_roll_max_power")), 200.0);
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_sensor_z_index")), 7);
    EXPECT_EQ(window_->Parameters().Real(ParameterKey("m_motor1_pole_pairs")), 1.0);

    {
        ModalWatch<QMessageBox> watch([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        window_->close();
        EXPECT_TRUE(watch.Handled());
        EXPECT_TRUE(window_->isVisible());
    }

    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 2; }));
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter Download Ok"));
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(), QStringLiteral("Parameter Download Ok"))
        << "the keys went with their text";
}

// The gimbal keeps roll KP with a bit flipped, so what it holds differs from what the upload
// carried, unseen until a download reads it.
sim::SimulatorConfig CorruptingRollKp()
{
    sim::SimulatorConfig config;
    config.corrupt_stored_parameter = sim::FindParameter("m_roll_pid_kp");
    return config;
}

class ReconnectTest : public UnsentChangesTest {
protected:
    ReconnectTest() : UnsentChangesTest(CorruptingRollKp()) {}

    // The adapter is pulled out and comes back; the download of the new connection completes.
    void UnplugAndReturn()
    {
        const std::uint32_t downloads = window_->Session().DownloadsCompleted();
        gimbal_.Hangup();
        ASSERT_TRUE(
            WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Lost, Waiting For It ..."); }));
        gimbal_.Return();
        ASSERT_TRUE(WaitUntil([&] { return gimbal_.line().HeldByProgram(); }));
        ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > downloads; }));
    }
};

// An unsent edit outlives the reconnect with its mark; the renewed record shows what else now
// differs (here what the gimbal made of the last upload).
TEST_F(ReconnectTest, AnUnsentEditIsKeptWithItsMarkAndTheMarksShowWhatNowDiffers)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndDownload());
    Edit(IDC_ROLL_KP_FIELD, "40");
    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    EXPECT_EQ(MarkedControls(), std::vector<int>{}) << "the window knows only what the upload carried";
    const QString pitch_kd = Controls().Edit(IDC_PITCH_KD_FIELD)->text() == QStringLiteral("9") ? "8" : "9";
    Edit(IDC_PITCH_KD_FIELD, pitch_kd.toUtf8().constData());
    Controls().CheckBox(IDC_ANGLE_3_REVERSE_CHECK)->toggle();
    const bool angle_3_reversed = Controls().CheckBox(IDC_ANGLE_3_REVERSE_CHECK)->isChecked();

    ASSERT_NO_FATAL_FAILURE(UnplugAndReturn());
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Download Ok, Edits Kept"));
    EXPECT_EQ(Controls().Edit(IDC_PITCH_KD_FIELD)->text(), pitch_kd);
    EXPECT_EQ(Controls().CheckBox(IDC_ANGLE_3_REVERSE_CHECK)->isChecked(), angle_3_reversed);
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("40"));
    EXPECT_EQ(window_->Session().GimbalParameters()->Real(ParameterKey("m_roll_pid_kp")), 41.0);
    EXPECT_EQ(MarkedControls(), (std::vector<int>{IDC_ANGLE_3_REVERSE_CHECK, IDC_ROLL_KP_FIELD, IDC_PITCH_KD_FIELD}));
    EXPECT_EQ(Count(), QStringLiteral("Unsent Changes: 3"));
    // The kept edits are still the user's to undo.
    window_->UndoHistory().undo();
    EXPECT_EQ(Controls().CheckBox(IDC_ANGLE_3_REVERSE_CHECK)->isChecked(), !angle_3_reversed);
    EXPECT_EQ(MarkedControls(), (std::vector<int>{IDC_ROLL_KP_FIELD, IDC_PITCH_KD_FIELD}));
    window_->UndoHistory().redo();

    // Nothing left unsent: the next reconnect writes the gimbal's values into every field.
    Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() == 3; }));
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("41"));
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
    ASSERT_NO_FATAL_FAILURE(UnplugAndReturn());
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter Download Ok"));
    EXPECT_EQ(MarkedControls(), std::vector<int>{});
}

}  // namespace
