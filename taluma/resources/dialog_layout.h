// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_ids.h"
#include "language.h"

#include <span>

// Dialog layout IDD_VUZADUVIZARI_DIALOG: every control of the main window with its number, kind,
// place and captions. English and Chinese have the same controls and the same arrangement; the
// Chinese layout is narrower. Only the controls inside the invisible group box IDC_SHOWN_FRAME are
// ever on screen; the others lie beyond it and exist all the same.

// Number of labels and group boxes that the program never addresses.
inline constexpr int kNoControlNumber = 0;

inline constexpr const char* kLayoutFontFamily = "Microsoft Sans Serif";
inline constexpr int kLayoutFontPointSize = 10;

enum class ControlKind {
    PushButton,
    CheckBox,
    RadioButton,  // automatic: the radio buttons of the layout exclude each other
    Edit,         // one line, border, horizontal scrolling
    RichEdit,     // one line of coloured text
    ComboBox,     // drop-down list with an editable text part
    Label,
    GroupBox,
    Custom,  // an area that its owner fills: 3D view, lamp, progress bar
};

enum class ControlGroup {
    None,
    Parameter,
    Gimbal,
    Sensor,
    GimbalAngle,
    Camera,
    RollParameter,
    PitchParameter,
    YawParameter,
    TemperatureControl,
    SensorParameter,
    MotorParameter,
    Cells,
};

// Style bits of ControlEntry::style.
inline constexpr unsigned kReadOnly = 1u << 0;  // shows what the program writes; no typing
inline constexpr unsigned kHidden = 1u << 1;    // exists but is never drawn
inline constexpr unsigned kSorted = 1u << 2;    // list kept in case-insensitive alphabetical order
inline constexpr unsigned kTextLeft = 1u << 3;  // check box with its caption left of the box
inline constexpr unsigned kSunken = 1u << 4;    // sunken edge

// In dialog units: horizontally a quarter, vertically an eighth of the layout font's base units.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

struct DialogSize {
    int width;
    int height;
};

struct ControlEntry {
    int number;  // kNoControlNumber for the unnumbered labels and group boxes
    ControlKind kind;
    ControlGroup group;
    DialogRect place;  // in the English layout; ControlPlace gives it in either language
    const char* english;
    const char* chinese;
    int buddy;  // a label: the number of the control it names; otherwise kNoControlNumber
    unsigned style;
    std::span<const char* const> items;  // a list's fixed items
};

// Every control, in tab order; group boxes come before the controls inside them.
std::span<const ControlEntry> DialogControls();

// The entry of a numbered control, or nullptr.
const ControlEntry* FindControl(int number);

// The label that names the control (its buddy is the control), or nullptr.
const ControlEntry* LabelOf(int number);

// Caption in the language (UTF-8); "" for controls without one.
const char* ControlCaption(const ControlEntry& control, texts::Language language);

// Place of the control in the layout of the language.
DialogRect ControlPlace(const ControlEntry& control, texts::Language language);

// Size of the whole dialog: 523 × 565 in English, 456 × 556 in Chinese.
DialogSize DialogLayoutSize(texts::Language language);
