// SPDX-License-Identifier: GPL-3.0-or-later
// The upgrade flow in the window without a gimbal: choosing an image, starting with no port, and
// what each loader notification does to the status line, the button and the bar.
#include "window_fixture.h"
#include "file_dialog_choice.h"

#include "cahf_test_image.h"
#include "loader_notification.h"
#include "modal_watch.h"
#include "vexo_progress_bar.h"
#include "window_events.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

class FirmwareWindowTest : public WindowTest {
protected:
    void ChooseImage(const std::string& path)
    {
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            ChooseFile(dialog, QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();  // with the dialog's own checks: the file exists
        });
        Controls().Button(IDC_OPEN_FIRMWARE_BUTTON)->click();
        ASSERT_TRUE(watch.Handled());
    }

    // Presses "Start Upgrade" (or "Stop Upgrade") and answers the question it asks, if any;
    // returns the question, or nothing when none came.
    QString PressUpgrade(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->windowTitle() + "|" + box->text();
            box->button(answer)->click();
        });
        Controls().Button(IDC_UPGRADE_BUTTON)->click();
        return question;
    }

    // Plays the loader's part without running an upgrade. sendEvent delivers before it returns and
    // leaves ownership here, so the event may live on the stack and callers can check the window
    // at once.
    void Notify(std::int32_t kind, std::int32_t percent = 0)
    {
        LoaderNotification notification;
        notification.notice_kind = kind;
        notification.upgrade_percent = percent;
        LoaderNotificationEvent event(notification);
        QCoreApplication::sendEvent(window_.get(), &event);
    }
};

TEST_F(FirmwareWindowTest, ImageChosenEnablesTheButtonAndStartWithoutAPortReportsPortFailure)
{
    for (const char* lan : {"EN", "CN"}) {
        SCOPED_TRACE(lan);
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + lan + "\r\nCOMNUM=-1\r\n");
        const QString start = QString::fromUtf8(std::string(lan) == "CN" ? "开始升级" : "Start Upgrade");
        const QString stop = QString::fromUtf8(std::string(lan) == "CN" ? "停止升级" : "Stop Upgrade");
        const bool chinese = std::string(lan) == "CN";
        EXPECT_FALSE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        const std::string image = directory_.Path() + "/image.cahf";
        ASSERT_TRUE(WriteCahfTestImage(image, 1, 23));
        ASSERT_NO_FATAL_FAILURE(ChooseImage(image));
        EXPECT_TRUE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), start);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD),
                  QString::fromUtf8(chinese ? "已选择固件 2.3，设备类型 1" : "Firmware 2.3 For Device 1 Chosen"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));

        Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->setText(QStringLiteral("  1.2"));
        window_->EnableCommandButtons(true);
        // No gimbal has reported its version in this run: the question says so.
        EXPECT_EQ(PressUpgrade(), QString::fromUtf8(chinese ? "开始升级|将云台固件升级到 2.3？\n当前固件版本未知。"
                                                            : "Start Upgrade|Upgrade The Gimbal To Firmware 2.3 ?\n"
                                                              "Its Present Firmware Is Not Known."));
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), stop);
        EXPECT_EQ(Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->text(), QString());
        EXPECT_FALSE(Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->isEnabled());
        EXPECT_EQ(window_->Session().CommandCode(), 0);
        EXPECT_EQ(window_->Session().FrameMode(), 17);
        // No port chosen: the loader is given 0 and cannot open it.
        ASSERT_TRUE(WaitUntil([&] { return Caption(IDC_UPGRADE_BUTTON) == start; }));
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString::fromUtf8(chinese ? "串口打开失败!" : "Port Open Failed !"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    }
}

// The desktop may put an accelerator into the caption (KDE's "&Start Upgrade"); the button starts
// and stops by the window's state all the same.
TEST_F(FirmwareWindowTest, CaptionWithAnAcceleratorLeavesTheButtonWorking)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=-1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    const std::string image = directory_.Path() + "/image.cahf";
    ASSERT_TRUE(WriteCahfTestImage(image, 1, 23));
    ASSERT_NO_FATAL_FAILURE(ChooseImage(image));
    QPushButton* button = Controls().Button(IDC_UPGRADE_BUTTON);

    button->setText(QStringLiteral("&Start Upgrade"));
    EXPECT_FALSE(PressUpgrade().isEmpty());
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Entering Firmware Upgrade Mode ..."));
    button->setText(QStringLiteral("St&op Upgrade"));
    EXPECT_EQ(PressUpgrade(), QString()) << "stopping asks nothing";
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));

    // Stopped, so the next press starts again; without a port that upgrade ends at once.
    button->setText(QStringLiteral("&Start Upgrade"));
    window_->ShowStatus(0x000000, IDS_BLANK);
    EXPECT_FALSE(PressUpgrade().isEmpty());
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));
    ASSERT_TRUE(WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Open Failed !"); }));
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
}

// "No" to the question changes nothing: no upgrade, the status line and the port as they were.
TEST_F(FirmwareWindowTest, NoToTheUpgradeQuestionChangesNothing)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=-1\r\n");
    const std::string image = directory_.Path() + "/image.cahf";
    ASSERT_TRUE(WriteCahfTestImage(image, 1, 23));
    ASSERT_NO_FATAL_FAILURE(ChooseImage(image));
    const QString status = FieldText(IDC_STATUS_FIELD);
    EXPECT_FALSE(PressUpgrade(QMessageBox::No).isEmpty());
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), status);
    ServeEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), status) << "no loader ran";
}

// "Open Firmware" checks the image as the loader will: a file that is no valid image is refused
// there with the reason, in both languages, and the image chosen before stays chosen.
TEST_F(FirmwareWindowTest, FileThatIsNoValidImageIsRefusedWithItsReason)
{
    std::string random(60000, '\0');
    QRandomGenerator generator(33);
    for (char& byte : random)
        byte = static_cast<char>(generator.bounded(256));
    const std::string valid = directory_.Path() + "/valid.cahf";
    ASSERT_TRUE(WriteCahfTestImage(valid, 3, 21));
    const std::string whole = ReadWholeFile(valid);
    const struct {
        const char* name;
        std::string content;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"random.cahf", random, "Not A Firmware Image: No CAHF Header !", "不是有效的固件：没有 CAHF 文件头！"},
        {"cut.cahf", whole.substr(0, whole.size() - 1), "Not A Firmware Image: File Cut Short !",
         "不是有效的固件：文件不完整！"},
        {"empty.cahf", "", "Not A Firmware Image: Shorter Than Its Header !", "不是有效的固件：文件比文件头还短！"},
    };
    for (const char* lan : {"EN", "CN"}) {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + lan + "\r\n");
        ASSERT_NO_FATAL_FAILURE(ChooseImage(valid));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lan) + " " + c.name);
            const std::string path = directory_.Path() + "/" + c.name;
            WriteWholeFile(path, c.content);
            window_->ChooseFirmware(QString::fromStdString(path));
            EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString::fromUtf8(std::string(lan) == "CN" ? c.chinese : c.english));
            EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
            EXPECT_EQ(window_->FirmwarePath(), valid);
        }
    }
}

// Kind 11 is the progress notice: it moves the bar and leaves the caption alone. The kinds in the
// table end an upgrade: they set the text and its colour and bring back the start caption, but do
// not touch the bar.
TEST_F(FirmwareWindowTest, NotificationsSetTextColourLabelAndBarByTheirKind)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // No upgrade is running, so the caption of a running one is set by hand.
    Controls().Button(IDC_UPGRADE_BUTTON)->setText(QStringLiteral("Stop Upgrade"));
    Notify(11, 40);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Firmware Upgrading ..."));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));

    // The blank text is a single space. Still finding it, and the bar still at 40, shows that
    // neither of the next two notices had an effect.
    window_->ShowStatus(0, IDS_BLANK);
    Notify(12, 90);  // not a kind the window knows
    Notify(0);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral(" "));
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);

    const struct {
        std::int32_t kind;
        const char* text;
        QColor colour;
    } endings[] = {
        {27, "Firmware Upgrade Ok", QColor(0, 0, 0)},
        {31, "Device Type Error !", QColor(255, 0, 0)},
        {32, "Firmware Upgrade Step Error !", QColor(255, 0, 0)},
        {4, "Port Open Failed !", QColor(255, 0, 0)},
    };
    for (const auto& e : endings) {
        // The previous row left the start caption behind. Without setting it back, the caption
        // check would hold from the second row on even if the notice did nothing.
        Controls().Button(IDC_UPGRADE_BUTTON)->setText(QStringLiteral("Stop Upgrade"));
        // 77 differs from the 40 left by the progress notice, so a bar that followed an ending's
        // percentage would show.
        Notify(e.kind, 77);
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QString::fromUtf8(e.text)) << e.kind;
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), e.colour) << e.kind;
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade")) << e.kind;
        EXPECT_EQ(window_->ProgressBar()->Position(), 40) << e.kind;
    }

    // A hidden window ignores progress: the bar stays at 40 although the notice says 60.
    window_->hide();
    Notify(11, 60);
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
}

}  // namespace
