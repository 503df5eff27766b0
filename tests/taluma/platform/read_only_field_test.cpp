#include "read_only_field.h"

#include "dialog_host.h"
#include "wait_until.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A read-only line edit and the field side by side, with the same text, so that they can be
// compared pixel by pixel.
struct FieldAndLineEdit {
    FieldAndLineEdit(const QString& text, int width, const QFont& font)
    {
        window.setFont(font);
        window.resize(2 * width + 20, 60);
        line_edit = new QLineEdit(&window);
        line_edit->setReadOnly(true);
        field = new ReadOnlyField(&window);
        for (QLineEdit* edit : {line_edit, static_cast<QLineEdit*>(field)}) {
            edit->resize(width, 22);
            edit->setText(text);
            // Shown with the cursor at the end, where setText leaves it: a long text shows its end.
            edit->setCursorPosition(text.size());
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
            FieldAndLineEdit pair(QString::fromUtf8(c.text), c.width, font);
            EXPECT_EQ(pair.Picture(pair.field), pair.Picture(pair.line_edit)) << c.text << " in " << font.toString().toStdString();
            EXPECT_EQ(pair.field->text(), QString::fromUtf8(c.text));
        }
    }
}

TEST(ReadOnlyField, TakesItsTextAsALineEditDoesAndReportsItAsItsAccessibleValue)
{
    ReadOnlyField field;
    EXPECT_TRUE(field.isReadOnly());
    int changes = 0;
    QObject::connect(&field, &QLineEdit::textChanged, [&] { ++changes; });
    field.setText(QStringLiteral("10.50"));
    field.setText(QStringLiteral("10.51"));
    EXPECT_EQ(field.text(), QStringLiteral("10.51"));
    EXPECT_EQ(changes, 2);

    field.setAccessibleName(QStringLiteral("Roll Angle"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("10.51"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Roll Angle"));
    EXPECT_TRUE(accessible->state().readOnly);
}

TEST(ReadOnlyField, TextCanBeSelectedAndCopiedWhileItHasTheFocus)
{
    QWidget window;
    auto* field = new ReadOnlyField(&window);
    field->resize(80, 22);
    field->setText(QStringLiteral("  1.2"));
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));

    QApplication::clipboard()->clear();
    field->selectAll();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(field, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("  1.2"));
}

}  // namespace
