// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"
#include "fake_system_root.h"
#include "modal_watch.h"
#include "open_watch.h"
#include "pseudo_terminal.h"
#include "window_harness.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::string UniqueName(const std::string& what)
{
    return what + "-" + std::to_string(getpid());
}

QString Linked(PseudoTerminal& line, const std::string& name)
{
    return QString::fromStdString(line.LinkAsVirtualPort(name));
}

// Three lines that another program is using: canonical, 9600 baud, a line of input waiting for
// its reader. Starting the window must not open them: an open would raise the modem lines, and
// setting the port up would rewrite the line and drop what waits on it.
TEST(WindowPortList, StartingOpensNoPortAndLeavesEachLineAsItWas)
{
    const std::string waiting = "left for its reader\n";
    std::array<PseudoTerminal, 3> lines;
    std::array<QString, 3> links;
    std::array<termios, 3> settings{};
    std::vector<std::unique_ptr<OpenWatch>> watches;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PseudoTerminal& line = lines[i];
        links[i] = Linked(line, UniqueName("in-use") + "-" + std::to_string(i));
        termios mode{};
        ASSERT_EQ(tcgetattr(line.slave(), &mode), 0);
        mode.c_lflag |= ICANON;
        cfsetispeed(&mode, B9600);
        cfsetospeed(&mode, B9600);
        ASSERT_EQ(tcsetattr(line.slave(), TCSANOW, &mode), 0);
        ASSERT_EQ(tcgetattr(line.slave(), &settings[i]), 0);
        line.Write({reinterpret_cast<const std::uint8_t*>(waiting.data()), waiting.size()});
        pollfd arrived{line.slave(), POLLIN, 0};
        ASSERT_EQ(poll(&arrived, 1, 20000), 1) << "the line did not reach its reader";
        watches.push_back(std::make_unique<OpenWatch>(line.slaveName()));
    }

    auto window = std::make_unique<QT_Project>();
    auto* ports = window->findChild<QComboBox*>(QStringLiteral("comComboBox"));
    ASSERT_NE(ports, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(links[i].toStdString());
        EXPECT_GE(ports->findText(links[i]), 0) << "a free port is offered";
        EXPECT_FALSE(watches[i]->Opened());
        termios now{};
        ASSERT_EQ(tcgetattr(lines[i].slave(), &now), 0);
        EXPECT_EQ(now.c_iflag, settings[i].c_iflag);
        EXPECT_EQ(now.c_oflag, settings[i].c_oflag);
        EXPECT_EQ(now.c_cflag, settings[i].c_cflag);
        EXPECT_EQ(now.c_lflag, settings[i].c_lflag);
        EXPECT_EQ(cfgetispeed(&now), static_cast<speed_t>(B9600));
        EXPECT_EQ(std::memcmp(now.c_cc, settings[i].c_cc, sizeof now.c_cc), 0);
        pollfd waitingLine{lines[i].slave(), POLLIN, 0};
        ASSERT_EQ(poll(&waitingLine, 1, 20000), 1) << "the waiting line is gone";
        char text[64] = {};
        const ssize_t count = read(lines[i].slave(), text, sizeof text);
        EXPECT_EQ(std::string(text, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), waiting);
    }
}

// A port plugged in while disconnected rebuilds the list; the device chosen stays chosen even
// where the new port comes before it, and connecting opens that device.
TEST(WindowPortList, ChosenDeviceStaysChosenWhenAPortIsAddedBeforeIt)
{
    PseudoTerminal second(PseudoTerminal::Mode::Raw);
    PseudoTerminal third(PseudoTerminal::Mode::Raw);
    Linked(second, UniqueName("choice-b"));
    const QString chosen = Linked(third, UniqueName("choice-c"));
    WindowHarness harness;
    auto* ports = harness.Find<QComboBox>("comComboBox");
    ports->setCurrentIndex(ports->findText(chosen));
    const int chosenAt = ports->currentIndex();
    ASSERT_GE(chosenAt, 0);

    PseudoTerminal first(PseudoTerminal::Mode::Raw);
    Linked(first, UniqueName("choice-a"));
    harness.Tick();
    EXPECT_EQ(ports->currentIndex(), chosenAt + 1);
    EXPECT_EQ(ports->currentText(), chosen);

    harness.Click("startPushButton");
    EXPECT_TRUE(third.HeldByProgram());
    EXPECT_FALSE(first.HeldByProgram());
    EXPECT_FALSE(second.HeldByProgram());
    harness.Click("startPushButton");
}

// A virtual port's full path is far wider than the box: the closed box keeps its width and shows
// the whole entry as its tool tip, the open list shows it whole.
TEST(WindowPortList, LongEntryIsShownWholeInTheOpenListAndAsToolTip)
{
    WindowHarness harness;
    auto* ports = harness.Find<QComboBox>("comComboBox");
    harness.window->show();
    ports->setCurrentIndex(ports->findText(QString::fromStdString(harness.gimbal.linkPath())));
    const QString entry = ports->currentText();
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(ports->toolTip(), entry);
    EXPECT_LT(ports->width(), QFontMetrics(ports->font()).horizontalAdvance(entry));

    ports->showPopup();
    QAbstractItemView* list = ports->view();
    ASSERT_TRUE(list->isVisible());
    for (int item = 0; item < ports->count(); ++item)
        EXPECT_GE(list->viewport()->width(), QFontMetrics(list->font()).horizontalAdvance(ports->itemText(item)))
            << ports->itemText(item).toStdString();
    ports->hidePopup();
}

// The system's console and a UART with no chip are listed with their note and never chosen for
// the user: the gimbal's port is. Connecting to one asks first, and only Yes connects.
TEST(WindowPortList, TheSystemsOwnPortsAreNotedNeverChosenAndConnectedOnlyAfterAsking)
{
    FakeSystemRoot system;
    WindowHarness harness;
    const ExpectedTexts& expected = Expected();
    auto* ports = harness.Find<QComboBox>("comComboBox");
    const QString console = QStringLiteral("ttyS0 (%1)").arg(Utf8(expected.portNoteSystemConsole));
    EXPECT_GE(ports->findText(QStringLiteral("ttyAMA0 (%1)").arg(Utf8(expected.portNoteSystemConsole))), 0);
    EXPECT_GE(ports->findText(QStringLiteral("ttyS1 (%1)").arg(Utf8(expected.portNoteNoDevice))), 0);
    ASSERT_GE(ports->findText(console), 0);
    EXPECT_EQ(ports->currentText().toStdString(), harness.gimbal.linkPath());

    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        ports->setCurrentIndex(ports->findText(console));
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->text();
            box->button(answer)->click();
        });
        harness.Click("startPushButton");
        EXPECT_TRUE(watch.Handled());
        EXPECT_EQ(
            question,
            Utf8(expected.openSystemPortQuestion).arg(QStringLiteral("ttyS0"), Utf8(expected.portNoteSystemConsole)));
        EXPECT_EQ(system.Line("ttyS0").HeldByProgram(), answer == QMessageBox::Yes);
        EXPECT_EQ(harness.ButtonText("startPushButton"),
                  Utf8(answer == QMessageBox::Yes ? expected.disconnect : expected.connect));
    }
    harness.Click("startPushButton");
    EXPECT_FALSE(harness.gimbal.line().HeldByProgram());
}

}  // namespace
