// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_only_field.h"

#include "dialog_host.h"
#include "wait_until.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace texts;

namespace {

// A read-only line edit and the field side by side, with the same text, so that they can be
// compared pixel by pixel.
struct FieldAndLineEdit {
    FieldAndLineEdit(const QString& text, int width, const QFont& font, bool opaque = false)
    {
        window.setFont(font);
        window.resize(2 * width + 20, 60);
        line_edit = new QLineEdit(&window);
        line_edit->setReadOnly(true);
        line_edit->resize(width, 22);
        line_edit->setText(text);
        // Shown with the cursor at the end, where setText leaves it: a long text shows its end.
        line_edit->setCursorPosition(text.size());
        field = new ReadOnlyField(&window);
        field->resize(width, 22);
        field->setText(text);
        for (QWidget* widget : {static_cast<QWidget*>(line_edit), static_cast<QWidget*>(field)}) {
            widget->setBackgroundRole(QPalette::Window);
            widget->setAutoFillBackground(opaque);
        }
        line_edit->move(0, 0);
        field->move(width + 10, 0);
        window.show();
    }

    QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

    QWidget window;
    QLineEdit* line_edit;
    ReadOnlyField* field;
};

TEST(ReadOnlyField, LooksLikeAReadOnlyLineEditWithTheSameText)
{
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"-123.45", 60},
        {"  1.2", 60},
        {"", 60},
        {"-32768", 40},                             // just fits or not, depending on the font
        {"+1234567.890 -11 7", 50},                 // every character of a number, too long
        {"a text far too long for the field", 50},  // shows its end, as the line edit does
        {"角度 12.5", 80},
    };
    // The default font and the window's, whose stand-in may have glyphs reaching far beyond
    // their advance.
    QWidget scratch;
    const QFont fonts[] = {QFont(), DialogHost(&scratch, Language::English).LayoutFont(),
                           DialogHost(&scratch, Language::Chinese).LayoutFont()};
    for (const QFont& font : fonts) {
        for (const auto& c : cases) {
            // Filling its own background, the field copies a frame drawn once.
            for (bool opaque : {false, true}) {
                FieldAndLineEdit pair(QString::fromUtf8(c.text), c.width, font, opaque);
                EXPECT_EQ(pair.Picture(pair.field), pair.Picture(pair.line_edit))
                    << c.text << " in " << font.toString().toStdString() << (opaque ? ", opaque" : "");
                EXPECT_EQ(pair.field->text(), QString::fromUtf8(c.text));
            }
        }
    }
}

// What the accessibility layer reads of a field: its text as a read-only text field's.
struct ReadByAccessibility {
    explicit ReadByAccessibility(QWidget* widget) : accessible(QAccessible::queryAccessibleInterface(widget)) {}

    QString Text() const
    {
        QAccessibleTextInterface* text = accessible->textInterface();
        return text == nullptr ? QStringLiteral("<no text interface>") : text->text(0, text->characterCount());
    }

    QAccessibleInterface* accessible;
};

TEST(ReadOnlyField, TakesItsTextAsALineEditDoesAndOffersItAsAReadOnlyTextField)
{
    QWidget window;
    auto* field = new ReadOnlyField(&window);
    int changes = 0;
    QObject::connect(field, &ReadOnlyField::textChanged, [&] { ++changes; });
    field->setText(QStringLiteral("10.50"));
    field->setText(QStringLiteral("-10.51"));
    field->setText(QStringLiteral("-10.51"));
    EXPECT_EQ(field->text(), QStringLiteral("-10.51"));
    EXPECT_EQ(changes, 2);

    field->setAccessibleName(QStringLiteral("Roll Angle"));
    const ReadByAccessibility read(field);
    ASSERT_NE(read.accessible, nullptr);
    EXPECT_EQ(read.accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(read.accessible->text(QAccessible::Name), QStringLiteral("Roll Angle"));
    EXPECT_EQ(read.accessible->text(QAccessible::Value), QStringLiteral("-10.51"));
    EXPECT_TRUE(read.accessible->state().readOnly);
    EXPECT_FALSE(read.accessible->state().editable);
    EXPECT_EQ(read.Text(), QStringLiteral("-10.51"));
    QAccessibleTextInterface* text = read.accessible->textInterface();
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(text->text(1, 3), QStringLiteral("10"));
    EXPECT_EQ(text->text(4, 99), QStringLiteral("51"));
    EXPECT_EQ(text->selectionCount(), 0);

    // One object per field: the window holds the field, and the field nothing more.
    const ReadByAccessibility in_window(&window);
    ASSERT_EQ(in_window.accessible->childCount(), 1);
    EXPECT_EQ(in_window.accessible->child(0), read.accessible);
    EXPECT_EQ(read.accessible->childCount(), 0);

    field->setText(QStringLiteral("7"));
    EXPECT_EQ(read.Text(), QStringLiteral("7"));
}

TEST(ReadOnlyField, EveryNewTextReachesTheScreen)
{
    QWidget window;
    // The focus, and with it a blinking cursor, stays elsewhere.
    auto* focused = new QLineEdit(&window);
    focused->setGeometry(5, 30, 70, 22);
    focused->setFocus();
    auto* field = new ReadOnlyField(&window);
    field->setGeometry(5, 5, 70, 22);
    field->setAutoFillBackground(true);
    window.resize(80, 60);
    window.show();
    const auto on_screen = [&] {
        return window.screen()->grabWindow(window.winId()).toImage().copy(field->geometry());
    };
    // Single changes, and several changes before one paint: the last text is what shows.
    const std::vector<std::vector<const char*>> bursts = {{"1.25"},   {"1.26"}, {"-100.50", "3", "-7.5"}, {""}, {"7"},
                                                          {"8", "9"}, {"10.5"}};
    for (const auto& burst : bursts) {
        for (const char* text : burst)
            field->setText(QString::fromLatin1(text));
        ServeEventsFor(std::chrono::milliseconds(20));
        const QImage shown = on_screen();
        field->repaint();  // whole, at once
        EXPECT_EQ(shown, on_screen()) << burst.back();
    }
    // A text given while the field is hidden shows when it is shown, and later texts still show.
    field->hide();
    field->setText(QStringLiteral("55.5"));
    ServeEventsFor(std::chrono::milliseconds(20));
    field->show();
    for (const char* text : {"55.5", "66.6"}) {
        field->setText(QString::fromLatin1(text));
        ServeEventsFor(std::chrono::milliseconds(20));
        const QImage shown = on_screen();
        field->repaint();
        EXPECT_EQ(shown, on_screen()) << text << " after being hidden";
    }
}

// Presses a key in whatever has the keyboard focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
}

// Ctrl+C in whatever has the keyboard focus; what reached the clipboard.
QString CopyFromFocus()
{
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    return QApplication::clipboard()->text();
}

TEST(ReadOnlyField, TakesItsPlaceInTheTabOrderAndItsTextCanBeCopiedWhileFocused)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new ReadOnlyField(&window);
    auto* after = new QLineEdit(&window);
    field->setGeometry(0, 30, 80, 22);
    after->move(0, 60);
    field->setText(QStringLiteral("  1.2"));
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return before->hasFocus(); }));

    // Tab from the field before: the field has the focus, with its whole text selected, and
    // what takes it speaks for the field.
    field->setAccessibleName(QStringLiteral("FIRM VER"));
    field->setAccessibleDescription(QStringLiteral("not current"));
    Press(Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(CopyFromFocus(), QStringLiteral("  1.2"));
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("FIRM VER"));
    EXPECT_EQ(focused->text(QAccessible::Description), QStringLiteral("not current"));
    EXPECT_EQ(focused->text(QAccessible::Value), QStringLiteral("  1.2"));
    EXPECT_TRUE(focused->state().readOnly);

    // A new text while focused is shown, and copied, once it is passed on.
    field->setText(QStringLiteral("-3.75"));
    ASSERT_TRUE(WaitUntil([&] {
        return ReadByAccessibility(QApplication::focusWidget()).Text() == QStringLiteral("-3.75") &&
               static_cast<QLineEdit*>(QApplication::focusWidget())->text() == QStringLiteral("-3.75");
    }));
    Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    EXPECT_EQ(CopyFromFocus(), QStringLiteral("-3.75"));

    // On to the next field and back again.
    Press(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(field->hasFocus());
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
}

// What a screen reader hears of a focused field is what its selector shows: the latest text, at
// the pace the window repaints, not once per frame.
TEST(ReadOnlyField, PassesItsLatestTextToTheFocusedSelectorOncePerBurst)
{
    // Outlives the window: the selector clears its text when the window goes.
    std::vector<QString> shown;
    QWidget window;
    auto* field = new ReadOnlyField(&window);
    field->setText(QStringLiteral("0"));
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
    auto* selector = static_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_EQ(selector->text(), QStringLiteral("0"));
    QObject::connect(selector, &QLineEdit::textChanged, [&](const QString& text) { shown.push_back(text); });

    for (int value = 1; value <= 20; ++value)
        field->setText(QString::number(value));
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }));
    ServeEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("20")});
    EXPECT_EQ(ReadByAccessibility(selector).Text(), QStringLiteral("20"));
}

TEST(ReadOnlyField, LooksFocusedAsAReadOnlyLineEditWithTheFocusAndTheSameSelection)
{
    FieldAndLineEdit pair(QStringLiteral("12.50"), 60, QFont());
    QApplication::setActiveWindow(&pair.window);
    pair.line_edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return pair.line_edit->hasFocus(); }));
    pair.line_edit->setSelection(1, 2);
    const QImage focused_line_edit = pair.Picture(pair.line_edit);

    pair.field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return pair.field->hasFocus(); }));
    static_cast<QLineEdit*>(QApplication::focusWidget())->setSelection(1, 2);
    EXPECT_EQ(pair.Picture(pair.field), focused_line_edit);
}

}  // namespace
