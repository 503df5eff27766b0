// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <utility>
#include <vector>

// What the build under test must show, written out per language.
struct ExpectedTexts {
    const char* connect;
    const char* disconnect;
    const char* uploadParam;
    const char* saveParam;
    const char* uploading;
    const char* uploadComplete;
    const char* updating;
    const char* saveHint;
    const char* savedOk;
    const char* saveFailed;
    const char* connectionNormal;
    const char* connectionInterrupt;
    const char* warningTitle;
    const char* warningText;
    const char* linkStatusName;
    const char* notConnected;
    const char* notCurrent;
    const char* historyButton;
    const char* historyTitle;
    // Why a port could not be opened; %1 stands for the program, group or user named.
    const char* portMissing;
    const char* portBusy;
    const char* portInUse;
    const char* portNoPermission;
    const char* portStaleLock;
    const char* portBadLock;
    const char* portOpenFailed;
    const char* portNoteSystemConsole;
    const char* portNoteNoDevice;
    const char* openSystemPortQuestion;
    QString helpText;
    // Object name and text of every label and of the restore button.
    std::vector<std::pair<const char*, const char*>> formTexts;
    // Row label captions in row order (pitch, yaw, mode, tracking, step zoom, linear zoom,
    // photo/record), then roll, pitch, yaw.
    std::vector<const char*> rowCaptions;
    std::vector<const char*> attitudeCaptions;
    int rowLabelPointSize;
    QRect helpGeometry;
    QRect defaultButtonGeometry;
    QSize defaultButtonMaximum;
};

const ExpectedTexts& Expected();
