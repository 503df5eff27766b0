// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app_test_support.h"
#include "dialog_host.h"
#include "read_only_field.h"
#include "main_window.h"
#include "vuzaduvizari_app.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The number of the control that holds the keyboard focus (a list's text part and a field's
// selector count as their control); 0 for anything else.
inline int FocusedControl()
{
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (name.startsWith(QStringLiteral("control")))
            return name.mid(7).toInt();
    }
    return 0;
}

// A started and shown main window in a private working directory, optionally with a settings
// file written before the start.
class WindowTest : public ::testing::Test {
protected:
    void StartWindow(const std::string& settings = "")
    {
        if (!settings.empty())
            WriteWholeFile(directory_.SettingsPath(), settings);
        app_.PrepareSettings(directory_.Path(), "/opt/gimbal/VuzaduVizaRI");
        window_ = std::make_unique<CVuzaduVizaRIDlg>(app_);
        window_->OnInitDialog();
        window_->show();
    }

    // Chooses the port list's entry for the device and presses the port button.
    void OpenPortOf(const std::string& device_path)
    {
        QComboBox* list = Controls().ComboBox(IDC_PORT_LIST);
        const int index = list->findText(QString::fromStdString(device_path), Qt::MatchExactly);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
        Controls().Button(IDC_PORT_BUTTON)->click();
    }

    const DialogHost& Controls() const { return window_->Controls(); }
    QString Caption(int control) const { return Controls().Caption(control); }
    QString FieldText(int control) const { return Controls().RichEdit(control)->toPlainText(); }
    // Text colour of the first character of a coloured field.
    QColor FieldColour(int control) const
    {
        QTextCursor cursor(Controls().RichEdit(control)->document());
        cursor.setPosition(1);
        return cursor.charFormat().foreground().color();
    }

    ScopedTestDirectory directory_;
    CVuzaduVizaRIApp app_;
    std::unique_ptr<CVuzaduVizaRIDlg> window_;
};
