// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channel_rows.h"
#include "text_set.h"

#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextBrowser;
class QWidget;

struct ChannelRowWidgets {
    QComboBox* box;
    QSlider* slider;
    QTextBrowser* value;
};

// The window's widget tree. The widgets belong to the window; this only points at them.
struct FerrowForm {
    QComboBox* comComboBox;
    QPushButton* startPushButton;
    QPushButton* updatePushButton;
    QPushButton* programPushButton;
    QLineEdit* linkStatusLineEdit;
    QPushButton* DefaultPushButton;
    QPushButton* historyPushButton;                              // opens the status field's history
    std::array<ChannelRowWidgets, sbus::kChannelRowCount> rows;  // in the order of kChannelRows
    QLineEdit* lineEdit;                                         // roll
    QLineEdit* lineEdit_2;                                       // pitch
    QLineEdit* lineEdit_3;                                       // yaw
};

// Creates the widget tree inside window with the texts of the build, the seven channel boxes
// filled with "1" to "18". The texts of the connect, upload and save buttons come from the
// window's text table.
FerrowForm BuildFerrowForm(QWidget* window, const TextSet& texts);

// A value field's content: the text centred in the field's own font.
void ShowFieldValue(QTextBrowser* field, const QString& text);
