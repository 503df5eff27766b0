// SPDX-License-Identifier: GPL-3.0-or-later
// Taluma's window as a user drives it, against the gimbal-sim executable: every operating
// command through its button with its texts, and a parameter file carried to the gimbal and back.
#include "window_against_simulator.h"
#include "file_dialog_choice.h"

#include "cahf_image.h"
#include "child_process.h"
#include "command_table.h"
#include "flash_image.h"
#include "key_press.h"
#include "modal_watch.h"
#include "simulator_process.h"
#include "telemetry_text.h"
#include "text_table.h"
#include "vexo_progress_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

constexpr const char* kTypeLists = "GIMBALTYPE=A;B\r\nCAMERATYPE=X;Y\r\n";

class TalumaWindowTest : public WindowAgainstSimulatorTest {
protected:
    // Starts the simulator, then the window; chooses the simulator's port and opens it, and
    // waits for the download that every connection begins with. The settings' type lists offer
    // the positions the simulator holds, so the window can show every value the gimbal reports.
    void Connect(const std::vector<std::string>& simulator_arguments,
                 const std::string& settings = "[Setting]\r\nLAN=EN\r\n" + std::string(kTypeLists))
    {
        ASSERT_TRUE(simulator_.Start(simulator_arguments)) << SimulatorPath();
        const std::string link = simulator_.FirstLine();
        ASSERT_FALSE(link.empty());
        StartWindow(settings);
        link_ = link;
        QComboBox* ports = Controls().ComboBox(IDC_PORT_LIST);
        const int position = ports->findText(QString::fromStdString(link));
        ASSERT_GE(position, 0) << link;
        ports->setCurrentIndex(position);
        window_->OnPortListChanged();
        Controls().Button(IDC_PORT_BUTTON)->click();
        ASSERT_TRUE(WaitUntil([&] { return window_->Session().DownloadsCompleted() == 1; })) << Status().toStdString();
    }

    QString FirmwareVersion() const { return Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->text(); }

    // An image of payload_size bytes for the device type, chosen with "Open Firmware".
    void ChooseImage(std::uint16_t device_type, std::uint8_t version, std::size_t payload_size)
    {
        std::vector<std::uint8_t> payload(payload_size);
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const std::vector<std::uint8_t> image = BuildCahfImage(device_type, version, payload);
        ASSERT_FALSE(image.empty());
        const std::string path = directory_.Path() + "/firmware.cahf";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ModalWatch<QFileDialog> choose([&](QFileDialog* dialog) {
            ChooseFile(dialog, QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();  // with the dialog's own checks: the file exists
        });
        Controls().Button(IDC_OPEN_FIRMWARE_BUTTON)->click();
        ASSERT_TRUE(choose.Handled());
    }

    // "Start Upgrade", answering its question with Yes; the question.
    QString StartUpgrade()
    {
        QString question;
        ModalWatch<QMessageBox> answer([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        Controls().Button(IDC_UPGRADE_BUTTON)->click();
        return question;
    }

    // "Open Port" again after an upgrade; true once the download of the new connection is done.
    bool Reopen()
    {
        Controls().Button(IDC_PORT_BUTTON)->click();
        return WaitUntil([&] { return Status() == Text(IDS_PARAMETER_DOWNLOAD_OK); });
    }

    std::string link_;
};

// Every read-only text object below node.
void CollectReadOnlyTexts(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found)
{
    if (node->role() == QAccessible::EditableText && node->state().readOnly)
        found.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            CollectReadOnlyTexts(child, found);
    }
}

QString ReadText(QAccessibleInterface* accessible)
{
    QAccessibleTextInterface* text = accessible->textInterface();
    return text == nullptr ? QStringLiteral("<no text interface>") : text->text(0, text->characterCount());
}

// What a screen reader reads: each telemetry field is one read-only text object in the window's
// accessibility tree, named as its label says, whose text interface reads what the field shows;
// in both languages.
TEST_F(TalumaWindowTest, EveryTelemetryFieldReadsItsValueThroughAccessibility)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        TearDown();
        ASSERT_NO_FATAL_FAILURE(Connect({}, std::string("[Setting]\r\nLAN=") + language + "\r\n" + kTypeLists));
        std::vector<QAccessibleInterface*> texts;
        CollectReadOnlyTexts(QAccessible::queryAccessibleInterface(window_.get()), texts);
        int fields = 0;
        for (const TelemetrySection section :
             {TelemetrySection::kCommon, TelemetrySection::kStatus, TelemetrySection::kCells}) {
            for (const TelemetryFieldText& entry : FormatTelemetrySection(section, GimbalTelemetry{})) {
                const ReadOnlyField* field = Controls().Field(entry.control);
                ASSERT_NE(field, nullptr) << entry.control;
                SCOPED_TRACE(entry.control);
                std::vector<QAccessibleInterface*> of_field;
                std::copy_if(texts.begin(), texts.end(), std::back_inserter(of_field), [&](QAccessibleInterface* text) {
                    return text->object() == field || text->object()->parent() == field;
                });
                ASSERT_EQ(of_field.size(), 1u);
                QAccessibleInterface* accessible = of_field.front();
                const QString name = accessible->text(QAccessible::Name);
                EXPECT_EQ(name, field->accessibleName());
                if (!name.isEmpty()) {
                    EXPECT_EQ(std::count_if(
                                  texts.begin(), texts.end(),
                                  [&](QAccessibleInterface* text) { return text->text(QAccessible::Name) == name; }),
                              1);
                }
                // Fields of the pages the window polls change all the time: it reads what the
                // field shows at some moment, as a screen reader would.
                EXPECT_TRUE(WaitUntil([&] {
                    return !field->text().isEmpty() && ReadText(accessible) == field->text();
                })) << ReadText(accessible).toStdString()
                    << " / " << field->text().toStdString();
                ++fields;
            }
        }
        EXPECT_GE(fields, 30);
        // The attitude moves: the roll field reads a new value a moment later.
        QAccessibleInterface* roll = QAccessible::queryAccessibleInterface(Controls().Field(IDC_ROLL_ANGLE_FIELD));
        const QString first = ReadText(roll);
        EXPECT_TRUE(WaitUntil([&] { return ReadText(roll) != first; }));
    }
}

// Each command's button, confirmed where it asks, shows the pending text at once and the
// acknowledgement's text when the gimbal answers; a failure comes in red. A gimbal that runs
// every command and one that fails them all, each a case of its own.
class TalumaCommandTest : public TalumaWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TalumaCommandTest, EveryCommandButtonIsAcknowledgedWithItsTexts)
{
    const bool failing = GetParam();
    std::vector<std::string> arguments;
    if (failing) {
        for (const CommandEntry& command : CommandTable()) {
            arguments.push_back("--fail");
            arguments.push_back(std::to_string(command.code));
        }
    }
    ASSERT_NO_FATAL_FAILURE(Connect(arguments));

    for (const CommandEntry& command : CommandTable()) {
        SCOPED_TRACE(static_cast<int>(command.code));
        if (command.needs_calibration_ready) {
            ASSERT_TRUE(WaitUntil([&] { return window_->Session().Telemetry().calibration_ready != 0; }));
        }
        ModalWatch<QMessageBox> confirmation([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Controls().Button(command.button)->click();
        EXPECT_EQ(confirmation.Handled(), command.confirm_caption_text != 0);
        EXPECT_EQ(Status(), Text(command.pending_text));
        EXPECT_EQ(window_->Session().CommandCode(), command.code);

        const int answer = failing ? command.failure_text : command.success_text;
        EXPECT_TRUE(WaitUntil([&] { return Status() == Text(answer); })) << Status().toStdString();
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), failing ? QColor(255, 0, 0) : QColor(0, 0, 0));
        EXPECT_EQ(window_->Session().CommandCode(), 0);
        // The gimbal acknowledges every frame that still carried the command; those already
        // under way arrive after the answer and, like any acknowledgement, would clear the
        // next command too. They only repeat the answer, until the gimbal answers a frame
        // without the command.
        EXPECT_TRUE(WaitUntil([&] { return window_->Session().Telemetry().ack_code == 0; }));
        EXPECT_EQ(Status(), Text(answer));
    }
}

INSTANTIATE_TEST_SUITE_P(Gimbals, TalumaCommandTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "FailingGimbal" : "SucceedingGimbal";
});

// Saved, edited as text, opened again and uploaded: the gimbal holds the edited value, as a
// second download shows.
TEST_F(TalumaWindowTest, EditedParameterFileReachesTheGimbal)
{
    ASSERT_NO_FATAL_FAILURE(Connect({}));
    const std::string path = directory_.Path() + "/bench.qzpf";
    ASSERT_TRUE(window_->SaveParameterFile(path));
    std::string text = ReadWholeFile(path);
    const std::size_t at = text.find("m_roll_pid_kp=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find("\r\n", at) - at, "m_roll_pid_kp=77");
    WriteWholeFile(path, text);

    ModalWatch<QFileDialog> choose([&](QFileDialog* dialog) {
        ChooseFile(dialog, QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();  // with the dialog's own checks: the file exists
    });
    Controls().Button(IDC_OPEN_PARAMETER_FILE_BUTTON)->click();
    ASSERT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("77"));

    Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_PARAMETER_UPLOAD_OK); })) << Status().toStdString();
    Controls().Edit(IDC_ROLL_KP_FIELD)->setText(QStringLiteral("5"));
    Controls().Button(IDC_DOWNLOAD_PARAMETER_BUTTON)->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_PARAMETER_DOWNLOAD_OK); })) << Status().toStdString();
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("77"));
}

// The live attitude's spread over 500 frames (5 s), in degrees: the RMS of roll and pitch, which
// the gimbal holds at 0.
double AttitudeSpread(const FrameSession& session)
{
    const std::uint64_t first = session.FramesReceived();
    std::uint64_t last = first;
    double sum = 0.0;
    int samples = 0;
    EXPECT_TRUE(WaitUntil([&] {
        if (session.FramesReceived() != last) {
            last = session.FramesReceived();
            const GimbalTelemetry& telemetry = session.Telemetry();
            sum += telemetry.roll_angle * telemetry.roll_angle + telemetry.pitch_angle * telemetry.pitch_angle;
            ++samples;
        }
        return last - first >= 500;
    }));
    return samples > 0 ? std::sqrt(sum / samples) : 0.0;
}

// Against the simulator's physical model on its swaying base: higher gains hold the camera
// closer (docs/simulated-gimbal.md: a stiffer loop passes less of the base's sway), the motors
// work while the gimbal runs and go limp when it stops.
TEST_F(TalumaWindowTest, HigherGainsHoldTheSwayingCameraCloserAndStopLeavesTheMotorsLimp)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--base-motion", "hand", "--seed", "3"}));
    const auto upload = [&](const char* rate_kp, const char* angle_kp) {
        for (int field : {IDC_ROLL_KP_FIELD, IDC_PITCH_KP_FIELD})
            Controls().Edit(field)->setText(QString::fromLatin1(rate_kp));
        for (int field : {IDC_ROLL_ANGLE_KP_FIELD, IDC_PITCH_ANGLE_KP_FIELD})
            Controls().Edit(field)->setText(QString::fromLatin1(angle_kp));
        Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->click();
        return WaitUntil([&] { return Status() == Text(IDS_PARAMETER_UPLOAD_OK); });
    };
    const auto powers = [&] {
        return std::vector<QString>{Controls().Field(IDC_POWER_1_FIELD)->text(),
                                    Controls().Field(IDC_POWER_2_FIELD)->text(),
                                    Controls().Field(IDC_POWER_3_FIELD)->text()};
    };
    const std::vector<QString> limp{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};

    ASSERT_TRUE(upload("20", "5")) << Status().toStdString();
    Controls().Button(IDC_GIMBAL_RUN_BUTTON)->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_GIMBAL_RUN_OK); })) << Status().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return powers() != limp; })) << "the motors work against the sway";
    const double soft = AttitudeSpread(window_->Session());

    ASSERT_TRUE(upload("100", "40")) << Status().toStdString();
    const double stiff = AttitudeSpread(window_->Session());
    EXPECT_GT(soft, 0.05);
    EXPECT_LT(stiff, soft / 2.0) << soft << " degrees before, " << stiff << " after";

    Controls().Button(IDC_GIMBAL_STOP_BUTTON)->click();
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_GIMBAL_STOP_OK); })) << Status().toStdString();
    // Every status page from the next one on shows the motors limp.
    const std::uint64_t stopped_at = window_->Session().FramesReceived();
    ASSERT_TRUE(WaitUntil([&] { return window_->Session().FramesReceived() >= stopped_at + 4; }));
    const std::uint64_t from = window_->Session().FramesReceived();
    EXPECT_TRUE(WaitUntil([&] {
        EXPECT_EQ(powers(), limp);
        return window_->Session().FramesReceived() >= from + 100;
    }));
}

bool TabTo(int control)
{
    for (int step = 0; step < 400 && FocusedControl() != control; ++step)
        PressKey(Qt::Key_Tab);
    return FocusedControl() == control;
}

// Without a mouse: choose the gimbal's port, open it, edit a parameter, upload it, save a file.
TEST_F(TalumaWindowTest, AKeyboardAloneOpensEditsUploadsAndSaves)
{
    ASSERT_TRUE(simulator_.Start({})) << SimulatorPath();
    const QString link = QString::fromStdString(simulator_.FirstLine());
    StartWindow(std::string("[Setting]\r\n") + kTypeLists);
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(WaitUntil([&] { return FocusedControl() == IDC_PORT_LIST; }));
    QComboBox* ports = Controls().ComboBox(IDC_PORT_LIST);
    ASSERT_GE(ports->findText(link), 0);
    for (int step = 0; step < ports->count() && ports->currentText() != link; ++step)
        PressKey(Qt::Key_Down);
    ASSERT_EQ(ports->currentText(), link);
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(FocusedControl(), IDC_PORT_BUTTON);
    PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_PARAMETER_DOWNLOAD_OK); })) << Status().toStdString();

    // The roll axis's KP lies beyond the frame; Tab reaches it all the same.
    ASSERT_TRUE(TabTo(IDC_ROLL_KP_FIELD));
    PressKey(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    for (const char digit : {'4', '2'})
        PressKey(static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')), Qt::NoModifier, QString(QLatin1Char(digit)));
    ASSERT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("42"));
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_PARAMETER_UPLOAD_OK); })) << Status().toStdString();

    ASSERT_TRUE(TabTo(IDC_SAVE_PARAMETER_FILE_BUTTON));
    const std::string path = directory_.Path() + "/keyboard.qzpf";
    ModalWatch<QFileDialog> save([&](QFileDialog* dialog) {
        ChooseFile(dialog, QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
    PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(WaitUntil([&] { return save.Handled(); }));
    EXPECT_NE(ReadWholeFile(path).find("m_roll_pid_kp=42\r\n"), std::string::npos);
}

// The whole upgrade as a user sees it: the bar moves up to 100, the success text, the label back
// to "Start Upgrade", and after "Open Port" the new version; a wrong device and a boot loader that
// falls silent end in their error texts instead. Each outcome is a case of its own.
struct UpgradeCase {
    const char* name;
    std::vector<std::string> simulator;
    const char* outcome;
    QColor colour;
    const char* version_after;  // nothing: the simulated boot loader stays silent for good
};

void PrintTo(const UpgradeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TalumaUpgradeTest : public TalumaWindowTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(TalumaUpgradeTest, UpgradeEndsInItsTextAndTheGimbalReportsTheVersionItRuns)
{
    const UpgradeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Connect(c.simulator));
    ASSERT_TRUE(WaitUntil([&] { return FirmwareVersion() == QStringLiteral("  1.2"); }));
    ASSERT_NO_FATAL_FAILURE(ChooseImage(3, 23, 64 * 1024));
    EXPECT_EQ(Status(), QStringLiteral("Firmware 2.3 For Device 3 Chosen"));

    EXPECT_EQ(StartUpgrade(), QStringLiteral("Upgrade The Gimbal From Firmware 1.2 To Firmware 2.3 ?"));
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));
    EXPECT_EQ(FirmwareVersion(), QString());
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    std::set<int> positions;
    ASSERT_TRUE(WaitUntil(
        [&] {
            positions.insert(window_->ProgressBar()->Position());
            return Caption(IDC_UPGRADE_BUTTON) == QStringLiteral("Start Upgrade");
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(Status(), QString::fromUtf8(c.outcome));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), c.colour);
    // The outcome stays: the port the upgrade closed is no lost link. The history keeps it.
    if (std::string(c.name) == "WrongDevice") {
        ServeEventsFor(std::chrono::seconds(3));
        EXPECT_EQ(Status(), QString::fromUtf8(c.outcome));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), c.colour);
    }
    const messages::MessageHistory& history = window_->StatusHistory();
    ASSERT_FALSE(history.Empty());
    EXPECT_EQ(history.Newest().text, c.outcome);
    for (std::size_t i = 0; i < history.Size(); ++i)
        EXPECT_NE(history.At(i).text, Text(IDS_COMMUNICATION_LOST).toStdString()) << i;
    if (std::string(c.name) == "Upgrade") {
        EXPECT_EQ(window_->ProgressBar()->Position(), 100);
        EXPECT_GT(positions.size(), 3u) << "the bar moved in steps";
    }
    if (c.version_after == nullptr)
        return;
    ASSERT_TRUE(Reopen()) << Status().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return FirmwareVersion() == QString::fromUtf8(c.version_after); }))
        << FirmwareVersion().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TalumaUpgradeTest,
    ::testing::Values(UpgradeCase{"Upgrade",
                                  {"--device-type", "3", "--bootloader-fail", "block:5"},
                                  "Firmware Upgrade Ok",
                                  QColor(0, 0, 0),
                                  "  2.3"},
                      UpgradeCase{
                          "WrongDevice", {"--device-type", "4"}, "Device Type Error !", QColor(255, 0, 0), "  1.2"},
                      UpgradeCase{"DeadBootLoader",
                                  {"--device-type", "3", "--bootloader-dead"},
                                  "Firmware Upgrade Step Error !",
                                  QColor(255, 0, 0),
                                  nullptr}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

// "Stop Upgrade" ends the transfer at once: the label goes back, nothing more is reported, and the
// gimbal goes on running the firmware it had.
TEST_F(TalumaWindowTest, StopUpgradeStopsAtOnceAndTheOldFirmwareRuns)
{
    ASSERT_NO_FATAL_FAILURE(Connect({"--device-type", "3", "--latency", "2"}));
    ASSERT_NO_FATAL_FAILURE(ChooseImage(3, 23, 512 * 1024));
    StartUpgrade();
    ASSERT_TRUE(WaitUntil([&] { return window_->ProgressBar()->Position() >= 2; }, std::chrono::seconds(60)));
    Controls().Button(IDC_UPGRADE_BUTTON)->click();
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
    const int position = window_->ProgressBar()->Position();
    const QString status = Status();
    // The loader's thread has ended: whatever it had posted is handled now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window_->ProgressBar()->Position(), position);
    // Nothing of the loader follows, and the watchdog says nothing of the port the upgrade took.
    ServeEventsFor(std::chrono::milliseconds(600));
    EXPECT_EQ(Status(), status);
    ASSERT_TRUE(Reopen()) << Status().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return FirmwareVersion() == QStringLiteral("  1.2"); }))
        << FirmwareVersion().toStdString();
}

}  // namespace

namespace {

// Before "Start Upgrade" the window keeps what the gimbal holds where gimbalctl keeps its backups:
// not the window's values, which hold an unsent edit and a value limited to its range, but
// byte for byte the file gimbalctl's params get writes for the same gimbal.
TEST_F(TalumaWindowTest, StartUpgradeKeepsABackupOfTheGimbalsValuesAsGimbalctlWritesThem)
{
    const std::string data = directory_.Path() + "/data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    sim::FlashImage stored = sim::FactoryFlashImage();
    stored.parameters[*sim::FindParameter("m_motor1_pole_pairs")] = 0;
    const std::string flash = directory_.Path() + "/flash.txt";
    WriteWholeFile(flash, sim::FormatFlashImage(stored));
    ASSERT_NO_FATAL_FAILURE(Connect({"--device-type", "4", "--flash", flash}));
    QLineEdit* kp = Controls().Edit(IDC_ROLL_KP_FIELD);
    const QString held_kp = kp->text();
    kp->setText(held_kp == QStringLiteral("42") ? QStringLiteral("43") : QStringLiteral("42"));
    const std::string saved = directory_.Path() + "/saved.qzpf";
    ASSERT_TRUE(window_->SaveParameterFile(saved));
    ASSERT_NO_FATAL_FAILURE(ChooseImage(3, 23, 1024));
    StartUpgrade();
    ASSERT_TRUE(WaitUntil([&] { return Caption(IDC_UPGRADE_BUTTON) == QStringLiteral("Start Upgrade"); },
                          std::chrono::seconds(30)));

    std::vector<std::filesystem::path> backups;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/gimbal-tools/backups"))
        backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups[0].filename().string().ends_with("-fw1.2.qzpf")) << backups[0];
    const std::string backup = ReadWholeFile(backups[0].string());
    EXPECT_NE(backup.find("\r\nm_roll_pid_kp=" + held_kp.toStdString() + "\r\n"), std::string::npos) << backup;
    EXPECT_NE(backup.find("\r\nm_motor1_pole_pairs=0\r\n"), std::string::npos) << backup;
    EXPECT_NE(ReadWholeFile(saved).find("\r\nm_motor1_pole_pairs=1\r\n"), std::string::npos);
    EXPECT_EQ(Status(), QStringLiteral("Device Type Error !"));

    // The refused upgrade left the gimbal in its boot loader, which starts the firmware again once it
    // has heard nothing for ten seconds: as long as gimbalctl's own time-out, so it is given more.
    const std::string fetched = directory_.Path() + "/fetched.qzpf";
    const ChildOutcome gimbalctl =
        RunChild(GIMBALCTL_EXECUTABLE, {"params", "get", "--port", link_, "--timeout", "20", "-o", fetched});
    ASSERT_EQ(gimbalctl.status, 0) << gimbalctl.err;
    EXPECT_EQ(ReadWholeFile(fetched), backup);
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
