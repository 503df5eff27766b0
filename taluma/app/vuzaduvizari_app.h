// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <QString>

#include <functional>
#include <string>

// The configuration program's application object: start-up, the settings file "Setting.ini" in
// the working directory, the text language and the restart after a language switch.
class CVuzaduVizaRIApp {
public:
    // Name of the system-wide lock and the exact title a second copy asks to raise.
    static constexpr const char* kLockName = "VUZADUVIZARI";
    static constexpr const char* kRaiseTitle = "VuzaduVizaRI";

    CVuzaduVizaRIApp();

    // The whole run: single instance, settings and language, the main window until it closes,
    // and the restart when the language was switched. Returns the process exit status, 0 in
    // every case (a second copy ends at once with 0 as well). Needs a QApplication.
    // given_file, when not empty, is the file named on the command line: the window opens it as
    // its file buttons would, or a second copy hands it to the running one.
    int InitInstance(const QString& given_file = QString());

    // Steps of the start-up that fix the run's settings: settings path from the current working
    // directory, base name from the running executable's path, the "LAN" value read and
    // written back, and the text language from it, which Qt's own texts (message-box buttons,
    // file dialogs) follow too.
    void PrepareSettings(const std::string& working_directory, const std::string& executable_path);

    // "Setting" section of the settings file; a value is at most 259 characters.
    std::string ReadSetting(const std::string& key, const std::string& default_value) const;
    // A failed write is ignored: the program runs on with the values it has.
    void WriteSetting(const std::string& key, const std::string& value) const;

    const std::string& SettingsPath() const { return m_settings_path; }
    const std::string& LanguageValue() const { return m_language_value; }
    const std::string& BaseName() const { return m_base_name; }
    texts::Language TextLanguage() const { return m_language; }

    // How the program is started again after a language switch; true when it started.
    // The platform's restart of the running executable unless a test replaces it.
    void SetRestartLauncher(std::function<bool()> launcher) { m_restart_launcher = std::move(launcher); }

private:
    std::string m_settings_path;
    std::string m_language_value;
    std::string m_base_name;
    texts::Language m_language = texts::Language::English;
    std::function<bool()> m_restart_launcher;
};
