// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channel_rows.h"
#include "sbus_protocol.h"

#include <array>
#include <cstddef>

// Entries of the window's text table, filled once at start-up.
enum class TextEntry : std::size_t {
    Connect,
    Disconnect,
    UploadParam,
    SaveParam,
    Uploading,
    UploadComplete,
    Updating,
    SaveHint,
    SavedOk,
    SaveFailed,
    Count,
};

struct Geometry {
    int x;
    int y;
    int width;
    int height;
};

struct Extent {
    int width;
    int height;
};

// Everything one build shows, plus the few places where the Chinese form is laid out
// differently. Strings are UTF-8.
struct TextSet {
    std::array<const char*, static_cast<std::size_t>(TextEntry::Count)> table;

    // Form texts
    const char* helpText;
    const char* defaultButton;
    const char* gimbalHeader;
    const char* cameraHeader;
    std::array<const char*, sbus::kChannelRowCount> rowCaptions;  // in the order of kChannelRows
    std::array<const char*, sbus::kChannelRowCount> legends;      // nullptr where a row has no legend
    const char* rollCaption;
    const char* pitchCaption;
    const char* yawCaption;

    // Fixed texts
    const char* connectionInterrupt;
    const char* connectionNormal;
    const char* warningTitle;
    const char* warningText;
    const char* linkStatusName;  // accessible name of the status field
    const char* notConnected;    // the status field while no port is open: nothing was lost
    const char* notCurrent;      // accessible description of a live field showing an old value
    const char* historyButton;   // the button beside the status field, and its window's title
    const char* historyTitle;

    // Why a port could not be opened, shown in the status field. %1 is the detail named.
    const char* portMissing;
    const char* portBusy;          // %1: the program holding it
    const char* portInUse;         // busy, by a holder that cannot be named
    const char* portNoPermission;  // %1: the group to join
    const char* portStaleLock;     // %1: the user owning the lock file
    const char* portBadLock;       // %1: the user owning a lock file that is no lock
    const char* portOpenFailed;

    // The system's own ports: the note after the entry, and the question before connecting to
    // one (%1 the port's name, %2 its note).
    const char* portNoteSystemConsole;
    const char* portNoteNoDevice;
    const char* openSystemPortQuestion;

    // Form differences
    int rowLabelPointSize;
    Geometry helpGeometry;
    Geometry defaultButtonGeometry;
    Extent defaultButtonMaximum;

    // The locale of Qt's own texts (message-box buttons) in this build.
    const char* qtLocale;
};

const TextSet& EnglishTextSet();
const TextSet& ChineseTextSet();

// The text set this build was made with.
const TextSet& BuildTextSet();

// The text of a status message: the connection-normal text or a table entry.
const char* StatusMessageText(const TextSet& texts, sbus::StatusMessage message);
