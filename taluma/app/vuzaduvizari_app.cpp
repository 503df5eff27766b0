// SPDX-License-Identifier: GPL-3.0-or-later
#include "vuzaduvizari_app.h"

#include "executable_name.h"
#include "executable_restart.h"
#include "main_window.h"
#include "profile_file.h"
#include "qt_translations.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "thread_priority.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

constexpr const char* kSettingsSection = "Setting";
constexpr const char* kSettingsFileName = "Setting.ini";

}  // namespace

CVuzaduVizaRIApp::CVuzaduVizaRIApp() : m_restart_launcher(StartRunningExecutableAgain)
{}

int CVuzaduVizaRIApp::InitInstance(const QString& given_file)
{
    RaiseProcessPriority();
    // Against the directory this copy was started in: the running copy that may be handed the
    // path has a working directory of its own.
    const QString file = given_file.isEmpty() ? QString() : QFileInfo(given_file).absoluteFilePath();

    SingleInstance lock(QString::fromLatin1(kLockName));
    if (lock.Acquire() == SingleInstance::Outcome::AnotherCopyRuns) {
        if (file.isEmpty())
            lock.AskRunningCopyToRaise();
        else
            lock.AskRunningCopyToOpen(file);
        // A second copy leaves before PrepareSettings, so it neither reads nor rewrites the
        // settings file.
        return 0;
    }

    // Comes before the window is built, because the window is handed this object and the language
    // and settings path must be settled by then.
    PrepareSettings(QDir::currentPath().toStdString(), RunningExecutablePath().toStdString());

    CVuzaduVizaRIDlg window(*this);
    CloseOnTerminationSignals(&window);
    // Raise requests are served once the window has its title, which they are checked against.
    window.OnInitDialog();
    lock.ServeRaiseRequests(&window, QString::fromLatin1(kRaiseTitle));
    QObject::connect(&lock, &SingleInstance::OpenRequested, &window, &CVuzaduVizaRIDlg::OpenGivenFile);
    // The window is initialised by now but its modal loop has not started, so the file named at
    // start-up is opened before the user can act.
    if (!file.isEmpty())
        window.OpenGivenFile(file);
    window.DoModal();
    // Given up before the restart: a new copy that still found the lock taken would see this one
    // as running and end at once.
    lock.Release();
    if (window.m_restart)
        m_restart_launcher();
    return 0;
}

void CVuzaduVizaRIApp::PrepareSettings(const std::string& working_directory, const std::string& executable_path)
{
    // Set first, since ReadSetting and WriteSetting both use this path.
    m_settings_path = working_directory + "/" + kSettingsFileName;
    m_base_name = ExecutableBaseName(executable_path);
    m_language_value = ReadSetting("LAN", "CN");
    // Writing the value back puts the key into a file that lacked it, so a first run leaves "LAN"
    // there as "CN".
    WriteSetting("LAN", m_language_value);
    // Only the exact text "CN" selects Chinese; "EN", "cn" or an empty value gives English, while
    // m_language_value keeps the text as it was read.
    m_language = m_language_value == "CN" ? Language::Chinese : Language::English;
    UseQtTranslations(m_language == Language::Chinese ? kChineseLocale : kEnglishLocale);
}

std::string CVuzaduVizaRIApp::ReadSetting(const std::string& key, const std::string& default_value) const
{
    return ReadProfileValue(kSettingsSection, key, default_value, m_settings_path);
}

void CVuzaduVizaRIApp::WriteSetting(const std::string& key, const std::string& value) const
{
    WriteProfileValue(kSettingsSection, key, value, m_settings_path);
}
