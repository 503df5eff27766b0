// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_test_support.h"
#include "child_process.h"
#include "dialog_host.h"
#include "main_window.h"
#include "single_instance.h"
#include "vuzaduvizari_app.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Runs inspect(window) on the main window once its modal run has begun, then closes it.
class ModalWindowWatch {
public:
    explicit ModalWindowWatch(std::function<void(CVuzaduVizaRIDlg&)> inspect) : inspect_(std::move(inspect))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<CVuzaduVizaRIDlg*>(QApplication::activeModalWidget());
            if (window == nullptr || handled_)
                return;
            handled_ = true;
            timer_.stop();
            inspect_(*window);
            window->close();
        });
        timer_.start(5);
    }
    bool Handled() const { return handled_; }

private:
    std::function<void(CVuzaduVizaRIDlg&)> inspect_;
    QTimer timer_;
    bool handled_ = false;
};

TEST(StartupTest, FirstStartInAnEmptyDirectoryCreatesTheSettingsAndComesUpInChinese)
{
    ScopedTestDirectory directory;
    CVuzaduVizaRIApp app;
    int restarts = 0;
    app.SetRestartLauncher([&] { return ++restarts > 0; });
    QString port_button;
    QString roll_label;
    ModalWindowWatch watch([&](CVuzaduVizaRIDlg& window) {
        port_button = window.Controls().Caption(IDC_PORT_BUTTON);
        roll_label = window.Controls().Caption(IDC_ROLL_ANGLE_LABEL);
    });
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_TRUE(watch.Handled());
    EXPECT_EQ(port_button, QStringLiteral("开始调试"));
    EXPECT_EQ(roll_label, QStringLiteral("滚转角"));
    EXPECT_EQ(app.SettingsPath(), directory.SettingsPath());
    const std::string settings = ReadWholeFile(directory.SettingsPath());
    EXPECT_EQ(settings.rfind("[Setting]\r\nLAN=CN\r\n", 0), 0u) << settings;
    EXPECT_EQ(restarts, 0);
}

TEST(StartupTest, LanguageCommandRestartsThroughTheLauncherAfterTheWindowClosed)
{
    ScopedTestDirectory directory;
    WriteWholeFile(directory.SettingsPath(), "[Setting]\r\nLAN=cn\r\n");
    CVuzaduVizaRIApp app;
    int restarts = 0;
    bool window_gone_at_restart = false;
    app.SetRestartLauncher([&] {
        ++restarts;
        window_gone_at_restart = QApplication::activeModalWidget() == nullptr;
        // The lock is released before the new copy starts, so it does not take itself for a
        // second one.
        SingleInstance probe(QString::fromLatin1(CVuzaduVizaRIApp::kLockName));
        return probe.Acquire() == SingleInstance::Outcome::OnlyCopy;
    });
    QString port_button;
    bool menu_triggered = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* window = qobject_cast<CVuzaduVizaRIDlg*>(QApplication::activeModalWidget());
        if (window == nullptr || menu_triggered)
            return;
        menu_triggered = true;
        port_button = window->Controls().Caption(IDC_PORT_BUTTON);
        window->SwitchLanguage();
    });
    timer.start(5);
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_TRUE(menu_triggered);
    EXPECT_EQ(port_button, QStringLiteral("Open Port"));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(window_gone_at_restart);
    const std::string settings = ReadWholeFile(directory.SettingsPath());
    EXPECT_NE(settings.find("LAN=CN\r\n"), std::string::npos) << settings;
}

// One key: loaded as the open button loads it, the 67 it lacks counted on the status line.
const char kParameterFile[] = "[Param]\r\nm_roll_pid_kp=77\r\n";
const char kParameterFileStatus[] = "Parameter File Incomplete: 67 Keys Missing";

QString FieldText(const CVuzaduVizaRIDlg& window, int control)
{
    return window.Controls().RichEdit(control)->toPlainText();
}

// A relative name is taken against the directory the program was started in.
TEST(StartupTest, FileNamedAtStartIsOpenedOnceTheWindowIsUp)
{
    ScopedTestDirectory directory;
    WriteWholeFile(directory.SettingsPath(), "[Setting]\r\nLAN=EN\r\n");
    std::filesystem::create_directory(directory.Path() + "/sets");
    WriteWholeFile(directory.Path() + "/sets/start.qzpf", kParameterFile);
    CVuzaduVizaRIApp app;
    QString gain;
    QString status;
    ModalWindowWatch watch([&](CVuzaduVizaRIDlg& window) {
        gain = window.Controls().Edit(IDC_ROLL_KP_FIELD)->text();
        status = FieldText(window, IDC_STATUS_FIELD);
    });
    EXPECT_EQ(app.InitInstance(QStringLiteral("sets/start.qzpf")), 0);
    ASSERT_TRUE(watch.Handled());
    EXPECT_EQ(gain.toStdString(), "77");
    EXPECT_EQ(status.toStdString(), kParameterFileStatus);
}

// The real program, its runtime directory the test's, on the offscreen platform; in the test's
// directory unless another is given.
bool StartProgram(ChildProcess& program, const ScopedTestDirectory& directory,
                  const std::vector<std::string>& arguments = {}, const std::string& working_directory = "")
{
    ChildSetup setup;
    setup.environment = {{"XDG_RUNTIME_DIR", directory.Path()}, {"QT_QPA_PLATFORM", "offscreen"}};
    setup.working_directory = working_directory.empty() ? directory.Path() : working_directory;
    return program.Start(TALUMA_PROGRAM_PATH, arguments, setup);
}

TEST(SingleInstanceProgramTest, SecondCopyAsksTheFirstToRaiseAndExits)
{
    ScopedTestDirectory directory;
    // This test holds the lock as the first copy, with a window titled as the program's.
    SingleInstance first(QString::fromLatin1(CVuzaduVizaRIApp::kLockName));
    ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::OnlyCopy);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(CVuzaduVizaRIApp::kRaiseTitle));
    first.ServeRaiseRequests(&window, QString::fromLatin1(CVuzaduVizaRIApp::kRaiseTitle));
    int raised = 0;
    QObject::connect(&first, &SingleInstance::RaiseRequestHandled, [&](bool up) { raised += up ? 1 : 0; });

    ChildProcess second;
    ASSERT_TRUE(StartProgram(second, directory));
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(WaitUntil([&] { return raised == 1; }));
    EXPECT_TRUE(window.isVisible());
}

// This test runs the first copy's start-up; the real program, started with a relative file name
// from another directory, is the second copy.
TEST(SingleInstanceProgramTest, SecondCopyWithAFileHasTheRunningWindowOpenItAndComeUp)
{
    ScopedTestDirectory directory;
    WriteWholeFile(directory.SettingsPath(), "[Setting]\r\nLAN=EN\r\n");
    const std::string elsewhere = directory.Path() + "/elsewhere";
    std::filesystem::create_directory(elsewhere);
    WriteWholeFile(elsewhere + "/handed.qzpf", kParameterFile);
    CVuzaduVizaRIApp app;
    ChildProcess second;
    int second_status = -1;
    bool minimised_before = false;
    bool raised = false;
    QString gain;
    QString status;
    int windows = 0;
    ModalWindowWatch watch([&](CVuzaduVizaRIDlg& window) {
        // The title comes from the executable's name, which is the test's here.
        window.setWindowTitle(QString::fromLatin1(CVuzaduVizaRIApp::kRaiseTitle));
        window.showMinimized();
        minimised_before = window.isMinimized();
        // With no port open the link counts as lost half a second after the start, and the status
        // line says so once. Let that come first, so that it cannot replace the file's outcome.
        if (!WaitUntil([&] { return !window.Session().LinkAlive(); }))
            return;
        if (!StartProgram(second, directory, {"handed.qzpf"}, elsewhere))
            return;
        second_status = second.WaitForExit();
        if (!WaitUntil([&] { return window.Controls().Edit(IDC_ROLL_KP_FIELD)->text() == QStringLiteral("77"); }))
            return;
        raised = !window.isMinimized();
        gain = window.Controls().Edit(IDC_ROLL_KP_FIELD)->text();
        status = FieldText(window, IDC_STATUS_FIELD);
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += qobject_cast<CVuzaduVizaRIDlg*>(widget) != nullptr ? 1 : 0;
    });
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_TRUE(watch.Handled());
    EXPECT_EQ(second_status, 0);
    EXPECT_TRUE(minimised_before);
    EXPECT_TRUE(raised);
    EXPECT_EQ(gain.toStdString(), "77");
    EXPECT_EQ(status.toStdString(), kParameterFileStatus);
    EXPECT_EQ(windows, 1);
}

TEST(SingleInstanceProgramTest, RealSecondCopyExitsWhileTheFirstRuns)
{
    ScopedTestDirectory directory;
    ChildProcess first;
    ASSERT_TRUE(StartProgram(first, directory));
    SingleInstance probe(QString::fromLatin1(CVuzaduVizaRIApp::kLockName));
    // The first copy has its window up once the settings file exists and its raise socket listens.
    ASSERT_TRUE(WaitUntil([&] {
        return QFile::exists(probe.SocketPath()) && QFile::exists(QString::fromStdString(directory.SettingsPath()));
    }));
    ChildProcess second;
    ASSERT_TRUE(StartProgram(second, directory));
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_FALSE(first.Ended()) << "the first copy runs on";
    EXPECT_GE(first.WaitForExit(SIGTERM), 0) << "the first copy ends on SIGTERM";
}

// Logging out, kill or Ctrl-C in the starting terminal end the program as closing its window
// would: the settings are written back (a saved position beyond the list is saved as -1) and the
// single-instance lock is let go of.
TEST(SingleInstanceProgramTest, TerminationSignalsCloseTheWindowAsTheUserWould)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ScopedTestDirectory directory;
        std::ofstream(directory.SettingsPath()) << "[Setting]\r\nLAN=EN\r\nCOMNUM=40\r\n";
        ChildProcess program;
        ASSERT_TRUE(StartProgram(program, directory));
        SingleInstance probe(QString::fromLatin1(CVuzaduVizaRIApp::kLockName));
        ASSERT_TRUE(WaitUntil([&] { return QFile::exists(probe.SocketPath()); })) << signal;
        EXPECT_EQ(program.WaitForExit(signal), 0) << signal;
        EXPECT_NE(ReadWholeFile(directory.SettingsPath()).find("COMNUM=-1\r\n"), std::string::npos) << signal;
        EXPECT_FALSE(QFile::exists(probe.SocketPath())) << signal;
    }
}

}  // namespace
