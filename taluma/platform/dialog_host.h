// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialog_layout.h"
#include "language.h"

#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReadOnlyField;
class QTextEdit;
class QWidget;

// Creates the controls of the main dialog's layout as Qt widgets and finds them by number, as the
// dialog framework did for the window. The widgets are children of the given parent, which owns
// them; the host only keeps the index and must not outlive the parent.
//
// Widgets by kind: QPushButton (never a default button), QCheckBox, QRadioButton, QLineEdit (a
// ReadOnlyField, which is not a line edit, when read-only), QTextEdit (read-only, one line, no
// undo), editable QComboBox (nothing chosen, typed text adds no item), QLabel, QGroupBox, and for
// the custom areas a QFrame with an empty margin-less box layout into which the owner puts its
// widget. Places are dialog units of the layout converted with the base units of the layout font;
// the tab order is the order of the layout.
//
// Accessible names: buttons, check boxes and radio buttons carry their caption; a control with a
// label beside it carries the label's caption.
class DialogHost {
public:
    DialogHost(QWidget* parent, texts::Language language);

    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    texts::Language language() const { return language_; }

    // The widget of a numbered control; nullptr for a number that the layout does not have.
    QWidget* Control(int number) const;
    // The same, as its widget type; nullptr also when the control is of another kind.
    QPushButton* Button(int number) const;
    QCheckBox* CheckBox(int number) const;
    QRadioButton* RadioButton(int number) const;
    QLineEdit* Edit(int number) const;
    ReadOnlyField* Field(int number) const;
    QTextEdit* RichEdit(int number) const;
    QComboBox* ComboBox(int number) const;
    QLabel* Label(int number) const;
    QGroupBox* GroupBox(int number) const;
    QFrame* Custom(int number) const;

    // Caption of a button, check box, radio button, label or group box ("" for other controls).
    QString Caption(int number) const;
    // Sets that caption and keeps the accessible names in step: a button's own, or those of the
    // control that a label names.
    void SetCaption(int number, const QString& caption);

    // The font every control uses: the layout font, or the installed sans font standing in for it.
    const QFont& LayoutFont() const { return font_; }
    // Dialog base units of the layout font in pixels: average character width and height.
    QSize BaseUnits() const { return base_units_; }
    // A place in dialog units, in pixels.
    QRect ToPixels(const DialogRect& place) const;
    // Size of the whole layout of the language, in pixels.
    QSize LayoutPixelSize() const;

private:
    QWidget* Create(const ControlEntry& control, QWidget* parent);

    texts::Language language_;
    QFont font_;
    QSize base_units_;
    QHash<int, QWidget*> controls_;
};
