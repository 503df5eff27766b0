// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_table.h"

#include <QAbstractSpinBox>

// The editor's field for a real: its text is the main window's field's text, which may be any
// text as there. Up and Down (and the wheel) step by one unit of the shown decimal, Page Up and
// Page Down by a tenth of the range, both limited to it. It holds no value of its own: it reports
// each change and is told what the main window's field then shows. Its value and range are
// there for screen readers as a spin box's.
class ParameterStepBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double value READ Value)
    Q_PROPERTY(double minimum READ Minimum)
    Q_PROPERTY(double maximum READ Maximum)
    Q_PROPERTY(double singleStep READ SingleStep)

public:
    ParameterStepBox(const gimbal::ParameterInfo& parameter, QWidget* parent = nullptr);

    // Shows the text; where the user is typing, the text caret stays where it was.
    void ShowText(const QString& text);
    double Value() const;
    double Minimum() const { return parameter_.min; }
    double Maximum() const { return parameter_.max; }
    double SingleStep() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

signals:
    // A typed text (typed true) or a step's.
    void Edited(const QString& text, bool typed);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Step(const std::string& text);

    const gimbal::ParameterInfo& parameter_;
};
