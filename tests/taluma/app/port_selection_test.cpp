// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "child_process.h"
#include "fake_system_root.h"
#include "modal_watch.h"
#include "planted_lock.h"
#include "pseudo_terminal.h"
#include "sim_test_frames.h"
#include "simulated_gimbal.h"
#include "virtual_ports.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

using Bytes = std::vector<std::uint8_t>;

class PortSelectionTest : public WindowTest {
protected:
    // A virtual port named name that leads to target.
    std::string AddVirtualPort(const std::string& name, const std::string& target)
    {
        std::string error;
        EXPECT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
        const std::string link = VirtualPortDirectory() + "/" + name;
        EXPECT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
        return link;
    }

    int IndexOf(const std::string& entry) const
    {
        return Controls().ComboBox(IDC_PORT_LIST)->findText(QString::fromStdString(entry), Qt::MatchExactly);
    }

    // Runs action and accepts the message box it shows; the box's text and caption.
    std::pair<QString, QString> AcceptedBox(const std::function<void()>& action)
    {
        std::pair<QString, QString> shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = {box->text(), box->windowTitle()};
                box->accept();
            }
        });
        watch.start(5);
        action();
        return shown;
    }

    // Chooses an entry as the user does.
    void ChoosePort(const std::string& entry)
    {
        QComboBox* list = Controls().ComboBox(IDC_PORT_LIST);
        const int index = IndexOf(entry);
        ASSERT_GE(index, 0) << entry;
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
};

TEST_F(PortSelectionTest, ListIsSortedCaseInsensitivelyAndTheSavedPositionIsPreselected)
{
    const std::string com3 = AddVirtualPort("COM3", "/dev/null");
    const std::string com10 = AddVirtualPort("COM10", "/dev/null");
    const std::string com2 = AddVirtualPort("com2", "/dev/null");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=1\r\n");
    QComboBox* list = Controls().ComboBox(IDC_PORT_LIST);
    // The virtual ports' full paths sort before the system's device names.
    ASSERT_GE(list->count(), 3);
    EXPECT_EQ(list->itemText(0).toStdString(), com10);
    EXPECT_EQ(list->itemText(1).toStdString(), com2);
    EXPECT_EQ(list->itemText(2).toStdString(), com3);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(window_->m_port_index, 1);
    EXPECT_EQ(window_->m_port_number, 2);
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));

    // Opening the list again keeps the position, and a choice gives that entry's number.
    window_->OnPortListDropDown();
    EXPECT_EQ(list->currentIndex(), 1);
    ChoosePort(com3);
    EXPECT_EQ(window_->m_port_index, 2);
    EXPECT_EQ(window_->m_port_number, 3);
    window_->close();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("COMNUM=2\r\n"), std::string::npos);
}

TEST_F(PortSelectionTest, SavedPositionBeyondTheListChoosesNothingAndIsSavedAsMinusOne)
{
    AddVirtualPort("COM1", "/dev/null");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=100000\r\n");
    EXPECT_EQ(Controls().ComboBox(IDC_PORT_LIST)->currentIndex(), -1);
    EXPECT_EQ(window_->m_port_index, -1);
    EXPECT_EQ(window_->m_port_number, 0);
    window_->close();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("COMNUM=-1\r\n"), std::string::npos);
}

// Opening the list refreshes it; the chosen device stays chosen wherever a newcomer pushes it,
// the position applies while it is away, and it is chosen again when it is back.
TEST_F(PortSelectionTest, OpeningTheListKeepsTheChosenDeviceWhereverItNowSits)
{
    const std::string chosen = AddVirtualPort("b-chosen", "/dev/null");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=0\r\n");
    QComboBox* list = Controls().ComboBox(IDC_PORT_LIST);
    ASSERT_EQ(list->itemText(0).toStdString(), chosen);
    const std::string earlier = AddVirtualPort("a-earlier", "/dev/null");
    // A click on the list's arrow opens it.
    const QPoint arrow(list->width() - 3, list->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, arrow, list->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    list->hidePopup();
    EXPECT_EQ(list->itemText(0).toStdString(), earlier);
    EXPECT_EQ(list->itemText(1).toStdString(), chosen);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(window_->m_port_number, 2);

    ASSERT_EQ(unlink(chosen.c_str()), 0);
    const std::string later = AddVirtualPort("c-later", "/dev/null");
    window_->OnPortListDropDown();
    EXPECT_EQ(list->currentText().toStdString(), later) << "the position applies while the device is away";
    EXPECT_EQ(window_->m_port_number, 2);

    AddVirtualPort("b-chosen", "/dev/null");
    window_->OnPortListDropDown();
    EXPECT_EQ(list->currentText().toStdString(), chosen);
    EXPECT_EQ(window_->m_port_number, 2);
}

// The chosen device is remembered with its position: a later run chooses it wherever it now
// sits, and while it is away the position applies and the device stays remembered.
TEST_F(PortSelectionTest, TheChosenDeviceIsPreselectedInTheNextRunWhereverItNowSits)
{
    auto gimbal = std::make_unique<PseudoTerminal>();
    const std::string gimbal_link = gimbal->LinkAsVirtualPort("b-gimbal");
    PseudoTerminal other;
    const std::string other_link = other.LinkAsVirtualPort("c-other");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=1\r\n");
    ChoosePort(gimbal_link);
    window_->close();
    window_.reset();

    PseudoTerminal newcomer;
    newcomer.LinkAsVirtualPort("a-new");
    StartWindow();
    EXPECT_EQ(Controls().ComboBox(IDC_PORT_LIST)->currentText().toStdString(), gimbal_link);
    EXPECT_EQ(window_->m_port_index, 1);
    EXPECT_EQ(window_->PortDevicePath(window_->m_port_number), gimbal_link);
    window_->close();
    window_.reset();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("COMNUM=1\r\nPORTID=" + gimbal_link + "\r\n"),
              std::string::npos);

    gimbal.reset();
    StartWindow();
    EXPECT_EQ(window_->m_port_index, 1);
    EXPECT_EQ(window_->PortDevicePath(window_->m_port_number), other_link);
    window_->close();
    EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find("PORTID=" + gimbal_link + "\r\n"), std::string::npos);
}

// However long an entry is (a product name and serial number beside the port's), the popup
// shows it whole, the closed list its start (also when it has the focus, as at window start),
// and the list's tool tip the whole chosen entry.
TEST_F(PortSelectionTest, LongEntriesShowWholeInThePopupAndFromTheStartWhenClosed)
{
    const std::string long_entry = AddVirtualPort("a-gimbal-on-the-long-cable-behind-the-rig", "/dev/null");
    const std::string short_entry = AddVirtualPort("b", "/dev/null");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=0\r\n");
    QComboBox* list = Controls().ComboBox(IDC_PORT_LIST);
    const QString whole = QString::fromStdString(long_entry);
    ASSERT_EQ(list->currentText(), whole);
    EXPECT_LT(list->width(), QFontMetrics(list->font()).horizontalAdvance(whole)) << "the entry must not fit closed";
    EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(list->toolTip(), whole);

    window_->OnPortListDropDown();
    list->showPopup();
    const QAbstractItemView* popup = list->view();
    EXPECT_GE(popup->viewport()->width(), QFontMetrics(popup->font()).horizontalAdvance(whole));
    list->hidePopup();

    ChoosePort(short_entry);
    EXPECT_EQ(list->toolTip().toStdString(), short_entry);
    ChoosePort(long_entry);
    EXPECT_EQ(list->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(list->toolTip(), whole);
}

TEST_F(PortSelectionTest, PortThatCannotBeOpenedStaysClosed)
{
    AddVirtualPort("COM1", "/dev/null");
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=100000\r\n");
    ASSERT_EQ(window_->m_port_number, 0);
    const auto [box_text, box_caption] = AcceptedBox([&] { Controls().Button(IDC_PORT_BUTTON)->click(); });
    EXPECT_EQ(box_text, QStringLiteral("Port Open Failed !")) << "no port chosen: nothing to say why";
    EXPECT_EQ(box_caption, QStringLiteral("VuzaduVizaRI"));
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    EXPECT_FALSE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
}

// What the gimbal heard: the mode byte of each frame, each run of one mode once.
std::vector<std::uint8_t> ModesHeard(const SimulatedGimbal& gimbal)
{
    std::vector<std::uint8_t> modes;
    for (const Bytes& frame : gimbal.HeardFrames(80)) {
        if (modes.empty() || modes.back() != frame[24])
            modes.push_back(frame[24]);
    }
    return modes;
}

// A gimbal whose flash holds 0 pole pairs for motor 1.
sim::FlashImage WithoutPolePairs()
{
    sim::FlashImage image = sim::FactoryFlashImage();
    image.parameters[*sim::FindParameter("m_motor1_pole_pairs")] = 0;
    return image;
}

// The simulated gimbal on its pseudo-terminal, listed as a virtual port: what the program writes
// arrives there, and the gimbal answers when the test lets it.
class ConnectionTest : public PortSelectionTest {
protected:
    void OpenGimbalPort()
    {
        StartWindow("[Setting]\r\nLAN=EN\r\n");
        ChoosePort(gimbal_.linkPath());
        ASSERT_GT(window_->m_port_number, 0);
        Controls().Button(IDC_PORT_BUTTON)->click();
        ASSERT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
    }

    Bytes NextFrame() { return gimbal_.NextHostBytes(80); }

    SimulatedGimbal gimbal_{{}, WithoutPolePairs()};
};

TEST_F(ConnectionTest, OpeningStartsWithStopAndDownloadAndClosingStopsTheFrames)
{
    OpenGimbalPort();
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter Is Downloading ..."));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    EXPECT_TRUE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
    EXPECT_EQ(NextFrame(), FirstFrameOfAConnection());
    for (int i = 0; i < 5; ++i) {
        const Bytes frame = NextFrame();
        ASSERT_EQ(frame.size(), 80u);
        EXPECT_EQ(frame[0], 0xA3);
        EXPECT_EQ(frame[1], 0x5C);
    }

    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Not Connected"));
    EXPECT_FALSE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
    EXPECT_EQ(window_->Session().CommandCode(), 0);
    // Closed means let go of: no later transmit tick can reach the line. What came before the
    // close is dropped.
    EXPECT_FALSE(gimbal_.line().HeldByProgram());
    gimbal_.line().ReadAvailable();

    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
    EXPECT_EQ(NextFrame(), FirstFrameOfAConnection());
}

TEST_F(ConnectionTest, ChoosingAnotherPortClosesWithoutTouchingCommandModeAndStatus)
{
    const std::string other = AddVirtualPort("other", "/dev/null");
    OpenGimbalPort();
    window_->ShowStatus(0x000000, IDS_SENDING_GIMBAL_RUN);
    ChoosePort(other);
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    EXPECT_FALSE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
    EXPECT_EQ(window_->Session().CommandCode(), 2);
    EXPECT_EQ(window_->Session().FrameMode(), 17);
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Sending Gimbal Run Cmd ..."));
    // The line is let go of: nothing more can reach it.
    EXPECT_FALSE(gimbal_.line().HeldByProgram());
}

TEST_F(ConnectionTest, AnsweringGimbalDrivesTheModesThroughDownloadAndTelemetry)
{
    OpenGimbalPort();
    const std::vector<std::uint8_t> expected = {17, 18, 33, 34, 33};
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return ModesHeard(gimbal_).size() >= expected.size(); }));
    std::vector<std::uint8_t> modes = ModesHeard(gimbal_);
    modes.resize(expected.size());
    EXPECT_EQ(modes, expected);
    EXPECT_TRUE(window_->Session().LinkAlive());
    // The downloaded block held 0 pole pairs: shown limited to 1, and named with the types that
    // the empty type lists cannot show.
    EXPECT_EQ(Controls().Edit(IDC_MOTOR_1_POLE_PAIRS_FIELD)->text(), QStringLiteral("1"));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("3 Out Of Range !"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 0));
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(),
              QStringLiteral("3 Out Of Range !\n"
                             "Out of range on the gimbal: m_gimbal_type, m_camera_type, m_motor1_pole_pairs"));
}

// Once the loss is announced the watchdog has nothing left to count; a gimbal that answers
// later still brings the link back, and its next silence is announced again.
TEST_F(ConnectionTest, AGimbalThatAnswersAfterTheLossRestartsTheWatchdog)
{
    OpenGimbalPort();
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Communication Lost !"));
    window_->ShowStatus(0x000000, IDS_BLANK);

    gimbal_.AnswerHostBytes(80);
    ASSERT_TRUE(WaitUntil([&] { return window_->Session().LinkAlive(); }));
    ASSERT_TRUE(WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Communication Lost !"); }));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 255));
    EXPECT_EQ(window_->Session().CommandCode(), 2);
}

// The adapter is pulled out while frames flow: no box, the status line says what happened and
// the port waits for the same device; when it comes back, the connection starts afresh with a
// parameter download, as "Open Port" starts it.
TEST_F(ConnectionTest, UnpluggedPortIsOpenedAgainWhenTheSameDeviceReturns)
{
    OpenGimbalPort();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > 0; }));
    std::vector<QString> boxes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text());
            box->accept();
        }
    });
    watch.start(5);

    gimbal_.Hangup();
    ASSERT_TRUE(
        WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Lost, Waiting For It ..."); }));
    EXPECT_FALSE(gimbal_.line().HeldByProgram());
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port")) << "still connected, as the user sees it";
    EXPECT_FALSE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());

    gimbal_.Return();
    ASSERT_TRUE(WaitUntil([&] { return gimbal_.line().HeldByProgram(); }));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Port Back, Downloading ..."));
    EXPECT_EQ(NextFrame(), FirstFrameOfAConnection());
    const std::uint32_t downloads = window_->Session().DownloadsCompleted();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > downloads; }));
    // What the window cannot hold counts as not on the gimbal: the window keeps its values.
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Download Ok, Edits Kept"));
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(),
              QStringLiteral("Download Ok, Edits Kept\n"
                             "Out of range on the gimbal: m_gimbal_type, m_camera_type, m_motor1_pole_pairs"));
    EXPECT_TRUE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
}

// The settings remember a device that is away, and the list's kept position holds the gimbal: the
// user opens it without choosing. What comes back is waited for by what was opened, not by what
// is remembered.
TEST_F(ConnectionTest, APortOpenedWithoutChoosingIsOpenedAgainWhenItReturns)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=0\r\nPORTID=/dev/serial/by-id/usb-Away_Adapter_0001-if00-port0\r\n");
    ASSERT_EQ(window_->PortDevicePath(window_->m_port_number), gimbal_.linkPath());
    Controls().Button(IDC_PORT_BUTTON)->click();
    ASSERT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
    NextFrame();

    gimbal_.Hangup();
    ASSERT_TRUE(
        WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Lost, Waiting For It ..."); }));
    gimbal_.Return();
    ASSERT_TRUE(WaitUntil([&] { return gimbal_.line().HeldByProgram(); })) << "the line is not held again";
    EXPECT_EQ(NextFrame(), FirstFrameOfAConnection());
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
}

// Closing the port while it waits ends the wait: a device that comes back afterwards stays shut.
TEST_F(ConnectionTest, ClosingThePortEndsTheWaitForTheDevice)
{
    OpenGimbalPort();
    NextFrame();
    gimbal_.Hangup();
    ASSERT_TRUE(
        WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("Port Lost, Waiting For It ..."); }));
    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));

    gimbal_.Return();
    QTest::qWait(1000);
    EXPECT_FALSE(gimbal_.line().HeldByProgram());
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
}

// Adapters plugged in or out between the refresh that the user saw and the click on "Open Port"
// must not move the choice onto another device.
TEST_F(ConnectionTest, OpensTheDeviceTheListShowedThoughAPortCameBeforeIt)
{
    const std::string link = gimbal_.linkPath();
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ChoosePort(link);
    EXPECT_EQ(window_->PortDevicePath(window_->m_port_number), link);
    PseudoTerminal newcomer;
    newcomer.LinkAsVirtualPort("a-newcomer");

    Controls().Button(IDC_PORT_BUTTON)->click();
    ASSERT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Close Port"));
    EXPECT_EQ(NextFrame(), FirstFrameOfAConnection());
    EXPECT_FALSE(newcomer.HeldByProgram());
}

TEST_F(ConnectionTest, ChosenPortThatHasGoneFailsLikeAMissingPort)
{
    const std::string link = gimbal_.linkPath();
    PseudoTerminal other;
    other.LinkAsVirtualPort("other");
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ChoosePort(link);
    ASSERT_EQ(unlink(link.c_str()), 0);

    const auto [box_text, box_caption] = AcceptedBox([&] { Controls().Button(IDC_PORT_BUTTON)->click(); });
    EXPECT_EQ(box_text, QStringLiteral("Port Open Failed !\nDevice Not Found.\nPlug It In Or Choose Another Port."));
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    // The other port was not opened instead: nothing can reach it.
    EXPECT_FALSE(other.HeldByProgram());
}

}  // namespace

namespace {

// Another program holds the gimbal's line (flock(1) locks it and becomes the named command): the
// box says who, and the line stays theirs.
TEST_F(ConnectionTest, PortHeldByAnotherProgramNamesItInTheBox)
{
    const std::string device = gimbal_.line().slaveName();
    ChildProcess holder;
    ASSERT_TRUE(holder.Start("/usr/bin/flock", {"--no-fork", device, "sleep", "60"}));
    ASSERT_TRUE(WaitUntil([&] {
        const int probe = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const bool held = flock(probe, LOCK_EX | LOCK_NB) != 0;
        close(probe);
        return held;
    }));
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ChoosePort(gimbal_.linkPath());

    const auto [box_text, box_caption] = AcceptedBox([&] { Controls().Button(IDC_PORT_BUTTON)->click(); });
    EXPECT_TRUE(box_text.startsWith(QStringLiteral("Port Open Failed !\nThe Port Is In Use By:\nsleep (pid ")))
        << box_text.toStdString();
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    EXPECT_FALSE(gimbal_.line().HeldByProgram());
}

// Whatever is planted in place of the line's lock file, "Open Port" answers at once with a box
// that names it, and the line is not opened.
TEST_F(ConnectionTest, PlantedLocksAreNamedInTheBoxAndTheLineIsNotOpened)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const std::string user = getpwuid(geteuid())->pw_name;
    for (const PlantedLockKind kind : kPlantedLockKinds) {
        SCOPED_TRACE(PlantedLockName(kind));
        const PlantedLock planted(gimbal_.line().slaveName(), kind);
        ASSERT_TRUE(planted.Planted());
        ChoosePort(gimbal_.linkPath());
        const auto [box_text, box_caption] = AcceptedBox([&] { Controls().Button(IDC_PORT_BUTTON)->click(); });
        if (kind == PlantedLockKind::LivingProcess) {
            EXPECT_TRUE(box_text.startsWith(QStringLiteral("Port Open Failed !\nThe Port Is In Use By:\n")))
                << box_text.toStdString();
            EXPECT_TRUE(box_text.endsWith(QStringLiteral("(pid %1)").arg(planted.Process()))) << box_text.toStdString();
        } else {
            EXPECT_EQ(box_text.toStdString(), "Port Open Failed !\nBad Lock File Of User " + user + ":\n" +
                                                  planted.Path() + "\nAsk An Administrator To Remove It.");
        }
        EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
        EXPECT_FALSE(gimbal_.line().HeldByProgram());
    }
}

// The system's console and a UART with no chip are listed with their note and never preselected,
// wherever the settings point; opening one asks first, and only Yes opens it.
TEST_F(ConnectionTest, TheSystemsOwnPortsAreNotedNeverPreselectedAndOpenedOnlyAfterAsking)
{
    FakeSystemRoot system;
    // Sorted, the gimbal's link comes first, then ttyAMA0, ttyS0 and ttyS1: 2 is the console.
    StartWindow("[Setting]\r\nLAN=EN\r\nCOMNUM=2\r\n");
    EXPECT_GE(IndexOf("ttyS0 (system console)"), 0);
    EXPECT_GE(IndexOf("ttyAMA0 (system console)"), 0);
    EXPECT_GE(IndexOf("ttyS1 (no device)"), 0);
    EXPECT_EQ(Controls().ComboBox(IDC_PORT_LIST)->currentIndex(), -1);
    EXPECT_EQ(window_->m_port_number, 0);

    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        ChoosePort("ttyS0 (system console)");
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->text();
            box->button(answer)->click();
        });
        Controls().Button(IDC_PORT_BUTTON)->click();
        EXPECT_TRUE(watch.Handled());
        EXPECT_EQ(question, QStringLiteral("ttyS0 Belongs To The System (system console).\nOpen It Anyway ?"));
        EXPECT_EQ(system.Line("ttyS0").HeldByProgram(), answer == QMessageBox::Yes);
        EXPECT_EQ(Caption(IDC_PORT_BUTTON),
                  answer == QMessageBox::Yes ? QStringLiteral("Close Port") : QStringLiteral("Open Port"));
    }
    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_FALSE(system.Line("ttyS1").HeldByProgram());
    EXPECT_FALSE(system.Line("ttyAMA0").HeldByProgram());
}

// The desktop may put an accelerator into a button's caption (KDE's "Op&en Port"); the buttons
// act on the window's state all the same.
TEST_F(ConnectionTest, CaptionsWithAnAcceleratorLeaveThePortButtonWorking)
{
    const std::string other = AddVirtualPort("other", "/dev/null");
    const struct {
        const char* lan;
        const char* open;
        const char* close;
    } languages[] = {{"EN", "Op&en Port", "Clos&e Port"}, {"CN", "开始调试(&K)", "停止调试(&T)"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.lan);
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + language.lan + "\r\n");
        ChoosePort(gimbal_.linkPath());
        Controls().Button(IDC_PORT_BUTTON)->setText(QString::fromUtf8(language.open));
        Controls().Button(IDC_PORT_BUTTON)->click();
        EXPECT_TRUE(gimbal_.line().HeldByProgram());
        EXPECT_TRUE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());
        EXPECT_EQ(Caption(IDC_PORT_BUTTON), window_->Text(IDS_CLOSE_PORT));

        Controls().Button(IDC_PORT_BUTTON)->setText(QString::fromUtf8(language.close));
        Controls().Button(IDC_PORT_BUTTON)->click();
        EXPECT_FALSE(gimbal_.line().HeldByProgram());
        EXPECT_FALSE(Controls().Button(IDC_GIMBAL_RUN_BUTTON)->isEnabled());

        Controls().Button(IDC_PORT_BUTTON)->click();
        ASSERT_TRUE(gimbal_.line().HeldByProgram());
        Controls().Button(IDC_PORT_BUTTON)->setText(QString::fromUtf8(language.close));
        ChoosePort(other);
        EXPECT_FALSE(gimbal_.line().HeldByProgram());
        EXPECT_EQ(Caption(IDC_PORT_BUTTON), window_->Text(IDS_OPEN_PORT));
    }
}

}  // namespace
