// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"

#include <string>

// The main window's menu: the language pop-up, whose one command (ID_LANGUAGE_SWITCH) names the
// language to switch to, the view pop-up with the live plot and the telemetry recording, and the
// help pop-up, whose one item shows the About box.

// A pop-up of the menu bar and its one item. Alt+access_key opens the pop-up in both languages:
// the English title marks that key with '&' (shown underlined, not as a character); a Chinese
// title has no Latin letter to mark, so the window gives that pop-up the key itself.
struct MenuPopupTexts {
    const char* title;
    const char* item;
    char access_key;
};

// The view pop-up: the live plot window, the recording's item, which names what it does next
// (start a recording, or stop the one running), and the status line's message history.
struct ViewMenuTexts {
    const char* title;
    const char* live_plot;
    const char* record;
    const char* stop_recording;
    char access_key;
    const char* messages;
};

struct MainMenuTexts {
    MenuPopupTexts language;  // "&Language" / "Chinese", "语言" / "英语"
    ViewMenuTexts view;
    MenuPopupTexts help;
};

// UTF-8.
MainMenuTexts MainMenu(texts::Language language);

// The view pop-up's parameter items: the whole layout on screen instead of its shown frame (a
// check item), and the parameter editor window, whose English item marks P as its key there.
struct ParameterViewTexts {
    const char* whole_window;
    const char* parameters;
};

ParameterViewTexts ParameterViewMenu(texts::Language language);

// The view pop-up's last item: a recording opened for review in a window of its own.
struct RecordingReviewMenuTexts {
    const char* open_recording;
};

RecordingReviewMenuTexts RecordingReviewMenu(texts::Language language);

// The About box: program, version, copyright, licence, the absence of warranty and where the
// licence text is. Plain text, UTF-8.
struct AboutBoxTexts {
    std::string title;
    std::string text;
};

AboutBoxTexts AboutBox(texts::Language language);
