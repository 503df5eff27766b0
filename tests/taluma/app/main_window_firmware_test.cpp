// SPDX-License-Identifier: GPL-3.0-or-later
// The upgrade flow in the window without a gimbal: choosing an image, starting with no port, and
// what each loader notification does to the status line, the button and the bar.
#include "window_fixture.h"

#include "loader_notification.h"
#include "modal_watch.h"
#include "vexo_progress_bar.h"
#include "window_events.h"

#include <QFileDialog>
#include <QLineEdit>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

class FirmwareWindowTest : public WindowTest {
protected:
    // The watch is in place before the click, so its callback is ready when the dialog appears.
    // Handled() then tells a dialog that was answered from one that never came.
    void ChooseImage(const std::string& path)
    {
        ModalWatch<QFileDialog> watch([&](QFileDialog* dialog) {
            dialog->selectFile(QString::fromStdString(path));
            // QFileDialog makes accept() protected, hence the call through the base class. The
            // function is virtual, so the file dialog's own override still runs.
            static_cast<QDialog*>(dialog)->accept();  // with the dialog's own checks: the file exists
        });
        Controls().Button(IDC_OPEN_FIRMWARE_BUTTON)->click();
        ASSERT_TRUE(watch.Handled());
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
        // Each language gets a window built from its own settings, with the previous one destroyed
        // first.
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + lan + "\r\nCOMNUM=-1\r\n");
        const QString start = QString::fromUtf8(std::string(lan) == "CN" ? "开始升级" : "Start Upgrade");
        const QString stop = QString::fromUtf8(std::string(lan) == "CN" ? "停止升级" : "Stop Upgrade");
        EXPECT_FALSE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        const std::string image = directory_.Path() + "/image.cahf";
        WriteWholeFile(image, "not looked at by the window");
        ASSERT_NO_FATAL_FAILURE(ChooseImage(image));
        EXPECT_TRUE(Controls().Button(IDC_UPGRADE_BUTTON)->isEnabled());
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), start);

        // Text is put in so that the empty field expected after the press proves that starting
        // clears it.
        Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->setText(QStringLiteral("  1.2"));
        // Enabled beforehand, so that the disabled upload button below is the work of the start
        // and not of the missing port.
        window_->EnableCommandButtons(true);
        Controls().Button(IDC_UPGRADE_BUTTON)->click();
        // Checked straight after the click, before WaitUntil waits for the port failure that turns
        // the caption back.
        EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), stop);
        EXPECT_EQ(Controls().Field(IDC_FIRMWARE_VERSION_FIELD)->text(), QString());
        EXPECT_FALSE(Controls().Button(IDC_UPLOAD_PARAMETER_BUTTON)->isEnabled());
        EXPECT_EQ(window_->Session().CommandCode(), 0);
        EXPECT_EQ(window_->Session().FrameMode(), 17);
        // No port chosen: the loader is given 0 and cannot open it.
        ASSERT_TRUE(WaitUntil([&] { return Caption(IDC_UPGRADE_BUTTON) == start; }));
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD),
                  QString::fromUtf8(std::string(lan) == "CN" ? "串口打开失败!" : "Port Open Failed !"));
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    }
}

// The desktop may put an accelerator into the caption (KDE's "&Start Upgrade"); the button starts
// and stops by the window's state all the same.
TEST_F(FirmwareWindowTest, CaptionWithAnAcceleratorLeavesTheButtonWorking)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=-1\r\n");
    // Waiting for the link to count as lost keeps that change from falling between the presses
    // below.
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    const std::string image = directory_.Path() + "/image.cahf";
    WriteWholeFile(image, "not looked at by the window");
    ASSERT_NO_FATAL_FAILURE(ChooseImage(image));
    QPushButton* button = Controls().Button(IDC_UPGRADE_BUTTON);

    // The caption now differs from the window's own "Start Upgrade" by one character, so a
    // comparison of the texts would no longer match.
    button->setText(QStringLiteral("&Start Upgrade"));
    button->click();
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Entering Firmware Upgrade Mode ..."));
    // Here the ampersand stands inside the word. The press must still count as a stop, after which
    // the window writes its plain caption again.
    button->setText(QStringLiteral("St&op Upgrade"));
    button->click();
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));

    // Stopped, so the next press starts again; without a port that upgrade ends at once.
    button->setText(QStringLiteral("&Start Upgrade"));
    // Blanks the line, so that a text left by the earlier presses cannot satisfy the wait below.
    window_->ShowStatus(0x000000, IDS_BLANK);
    button->click();
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Stop Upgrade"));
    ASSERT_TRUE(WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Open Failed !"); }));
    EXPECT_EQ(Caption(IDC_UPGRADE_BUTTON), QStringLiteral("Start Upgrade"));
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
