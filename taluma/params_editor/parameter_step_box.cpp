// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_step_box.h"

#include "parameter_editing_rules.h"
#include "parameter_text.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace gimbal;

// Edits one real parameter as free text and reports each change through Edited, keeping nothing
// but the text in its line edit. Typing arrives by the line edit's textEdited, while arrows and
// page keys compute a new text from the current one and pass through Step. ShowText is the way
// back in and emits nothing. The parameter is held by reference and must outlive the box.
ParameterStepBox::ParameterStepBox(const ParameterInfo& parameter, QWidget* parent)
    : QAbstractSpinBox(parent)
    , parameter_(parameter)
{
    setAccelerated(false);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { emit Edited(text, true); });
}

void ParameterStepBox::ShowText(const QString& text)
{
    // Setting an equal text again would needlessly drop the selection and move the caret.
    if (lineEdit()->text() == text)
        return;
    const int caret = lineEdit()->cursorPosition();
    lineEdit()->setText(text);
    // A caret at 6 goes to 4 when the new text has four characters.
    lineEdit()->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
}

double ParameterStepBox::Value() const
{
    return ParseNumber(lineEdit()->text().toStdString());
}

double ParameterStepBox::SingleStep() const
{
    return ValueStep(parameter_);
}

void ParameterStepBox::stepBy(int steps)
{
    Step(SteppedValueText(parameter_, lineEdit()->text().toStdString(), steps));
}

void ParameterStepBox::Step(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    // setText does not raise textEdited, so the step is reported by hand, once, as not typed.
    lineEdit()->setText(shown);
    emit Edited(shown, false);
}

// Any text is taken, as the main window's field takes it; it reads as far as it is a number.
QValidator::State ParameterStepBox::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled ParameterStepBox::stepEnabled() const
{
    // With a range of 0 to 10, a text reading 10 or 12 allows only the step down.
    const double value = Value();
    StepEnabled enabled = StepNone;
    if (value < parameter_.max)
        enabled |= StepUpEnabled;
    if (value > parameter_.min)
        enabled |= StepDownEnabled;
    return enabled;
}

void ParameterStepBox::keyPressEvent(QKeyEvent* event)
{
    // The base class would turn a page key into stepBy with ten steps; here it is a page of its
    // own size.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        Step(PagedValueText(parameter_, lineEdit()->text().toStdString(), event->key() == Qt::Key_PageUp ? 1 : -1));
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

// Undo and redo belong to the parameters' history, not to the text of this one field.
bool ParameterStepBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Left unclaimed, the key press goes on to be matched as a shortcut instead of being taken
        // by the line edit.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return false;
        }
    }
    return QAbstractSpinBox::event(event);
}
