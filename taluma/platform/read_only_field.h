#pragma once

#include <QLineEdit>

// A read-only one-line field whose text changes many times a second. A line edit lays its text
// out again on every change, whether or not it is ever shown; this one draws its text only when
// it paints, so a change costs no more than storing the text, and a field that never shows (or
// changes again before the next paint) costs no layout at all. It looks as a read-only line edit
// and is one to its users: text() and setText() as usual, its text as its accessible value. With
// keyboard focus it works as a plain line edit again, so that its text can be selected and copied.
class ReadOnlyField : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
