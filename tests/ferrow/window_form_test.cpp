// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"
#include "ferrow_form.h"
#include "text_contrast.h"
#include "window_harness.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// Checks the window as it is built, before much has happened to it: its slots, texts, sizes,
// fonts, layouts, start state and accessible names. The slot test reads only the static
// meta-object. The others make a WindowHarness of their own, look widgets up by object name and
// compare them with literals or with the values of Expected(). kChannelRows ties together the box,
// slider and value field of a channel row, so loops over it cover the whole table.
TEST(WindowForm, SlotsAreConnectedByNameInTheirOrder)
{
    // The on_<object>_<signal> names follow Qt's rule for connecting slots by name. Renaming such
    // a slot or its widget breaks the connection without a compile error, so the names are pinned
    // here.
    const QStringList expected = {
        "my_readuart()",
        "SYS_QTimerUpDate()",
        "on_startPushButton_clicked()",
        "LangureCharLoad()",
        "on_updatePushButton_clicked()",
        "on_programPushButton_clicked()",
        "on_DefaultPushButton_clicked()",
        "on_tiltComboBox_currentIndexChanged(int)",
        "on_headingComboBox_currentIndexChanged(int)",
        "on_modeComboBox_currentIndexChanged(int)",
        "on_PWM0ComboBox_currentIndexChanged(int)",
        "on_PWM1ComboBox_currentIndexChanged(int)",
        "on_PWM2ComboBox_currentIndexChanged(int)",
        "on_modeComboBox_2_currentIndexChanged(int)",
    };
    const QMetaObject& meta = QT_Project::staticMetaObject;
    QStringList declared;
    // methodOffset() skips what the base classes declare. The meta-object keeps slots in the order
    // of their declaration, so moving one in the class fails the list comparison, and a signal
    // added to the class fails the method type check.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_EQ(method.methodType(), QMetaMethod::Slot) << method.methodSignature().constData();
        EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().constData();
        declared.append(QString::fromLatin1(method.methodSignature()));
    }
    EXPECT_EQ(declared, expected);
}

TEST(WindowForm, TitleSizeAndIcon)
{
    WindowHarness harness;
    QT_Project& window = *harness.window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("S.Bus Setting"));
    EXPECT_EQ(window.size(), QSize(970, 463));
    // The minimum and maximum share one width, which fixes it at 970, while the height can move
    // between 450 and 480.
    EXPECT_EQ(window.minimumSize(), QSize(970, 450));
    EXPECT_EQ(window.maximumSize(), QSize(970, 480));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST(WindowForm, TextsOfTheBuild)
{
    WindowHarness harness;
    const ExpectedTexts& expected = Expected();
    EXPECT_EQ(harness.ButtonText("startPushButton"), Utf8(expected.connect));
    EXPECT_EQ(harness.ButtonText("updatePushButton"), Utf8(expected.uploadParam));
    EXPECT_EQ(harness.ButtonText("programPushButton"), Utf8(expected.saveParam));
    for (const auto& [name, text] : expected.formTexts) {
        QWidget* widget = harness.Find<QWidget>(name);
        // Labels and buttons have no common base with text(), hence the two casts. Every name in
        // formTexts must belong to one or the other, since for another kind of widget the second
        // cast gives null.
        const QString shown = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QAbstractButton*>(widget)->text();
        EXPECT_EQ(shown, Utf8(text)) << name;
    }
    auto* help = harness.Find<QLabel>("label");
    EXPECT_EQ(help->text(), expected.helpText);
    EXPECT_TRUE(help->wordWrap());
    EXPECT_EQ(help->alignment(), Qt::AlignLeft | Qt::AlignTop);

    QStringList channels;
    // The items count from 1 while box indices count from 0, so index 7 stands for channel 8.
    for (int channel = 1; channel <= 18; ++channel)
        channels.append(QString::number(channel));
    for (const ChannelRow& row : kChannelRows) {
        QComboBox* box = harness.Find<QComboBox>(row.boxName);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        EXPECT_EQ(items, channels) << row.boxName;
    }
}

// A value field's paragraph is centred and its characters are SimSun at 12 points.
void ExpectCentredValueFormat(const QTextBrowser* field, const char* context)
{
    const QTextBlock block = field->document()->firstBlock();
    // The alignment can also carry vertical flags; the mask leaves the horizontal part for the
    // comparison.
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << context;
    QTextCursor cursor(block);
    // A cursor reports the format of the character before it, so at the end of the block it gives
    // that of the last character shown.
    cursor.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(cursor.charFormat().fontFamily(), QStringLiteral("SimSun")) << context;
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 12.0) << context;
}

TEST(WindowForm, ValueFieldsHoldACentredZero)
{
    WindowHarness harness;
    for (const ChannelRow& row : kChannelRows) {
        const char* name = row.valueName;
        auto* field = harness.Find<QTextBrowser>(name);
        EXPECT_EQ(field->toPlainText(), QStringLiteral("0")) << name;
        ExpectCentredValueFormat(field, name);
        // The widget's own font differs from the one its characters carry, SimSun at 12 points.
        // Text put in without its character format would fall back to this one, which the format
        // check above would notice.
        EXPECT_EQ(field->font().family(), Utf8("黑体")) << name;
        EXPECT_EQ(field->font().pointSize(), 11) << name;
        EXPECT_EQ(field->maximumSize(), QSize(60, 30)) << name;
    }
}

TEST(WindowForm, ValueFieldKeepsItsFormatThroughEveryNewValue)
{
    WindowHarness harness;
    auto* field = harness.Find<QTextBrowser>("textBrowser");
    // One field takes all the values in turn, so each replaces the one before. The "105" after the
    // empty text shows that the format survives even when no character was left to carry it.
    for (const char* value : {"-105", "7", "", "105", "0"}) {
        ShowFieldValue(field, QString::fromLatin1(value));
        EXPECT_EQ(field->toPlainText(), QString::fromLatin1(value));
        // An empty value has no character whose format could be read, so only its text is
        // compared.
        if (*value == '\0')
            continue;
        EXPECT_EQ(field->document()->blockCount(), 1) << value;
        ExpectCentredValueFormat(field, value);
    }
    // With an undo history, every value shown would add to it for as long as the window runs.
    EXPECT_FALSE(field->document()->isUndoAvailable());
}

TEST(WindowForm, GeometryOfThePlacedWidgets)
{
    WindowHarness harness;
    const ExpectedTexts& expected = Expected();
    // geometry() is relative to the parent widget, so a widget moved into another parent needs new
    // numbers here even if it stays in place on the screen.
    const std::pair<const char*, QRect> placed[] = {
        {"layoutWidget", QRect(21, 11, 571, 42)},
        {"label", expected.helpGeometry},
        {"DefaultPushButton", expected.defaultButtonGeometry},
        {"layoutWidget1", QRect(20, 60, 577, 381)},
        {"layoutWidget2", QRect(600, 420, 362, 22)},
    };
    for (const auto& [name, geometry] : placed)
        EXPECT_EQ(harness.Find<QWidget>(name)->geometry(), geometry) << name;

    auto* restore = harness.Find<QPushButton>("DefaultPushButton");
    EXPECT_EQ(restore->minimumSize(), QSize(1, 1));
    EXPECT_EQ(restore->maximumSize(), expected.defaultButtonMaximum);

    // A layout that sets neither spacing nor margins takes them from the widget style, and the
    // form would then change from one desktop to another.
    for (const char* name : {"horizontalLayout_6", "verticalLayout", "horizontalLayout_8"}) {
        auto* layout = harness.Find<QLayout>(name);
        EXPECT_EQ(layout->spacing(), 6) << name;
        EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0)) << name;
    }
}

TEST(WindowForm, SizesAndFonts)
{
    WindowHarness harness;
    const int rowPoints = Expected().rowLabelPointSize;
    struct Case {
        const char* name;
        const char* family;  // nullptr: not named by the form
        int pointSize;
        QSize minimum;
        QSize maximum;  // (-1, -1): not limited by the form
    };
    // A size of -1 by -1 is invalid in Qt and cannot be a widget's real limit, so it can mark the
    // limits that are not checked.
    const QSize any(-1, -1);
    // QWIDGETSIZE_MAX is Qt's default maximum and means no limit in that direction. A minimum of
    // (145, 0) with a maximum of (145, QWIDGETSIZE_MAX) thus fixes the width at 145 and leaves the
    // height free.
    const Case cases[] = {
        {"comComboBox", "仿宋", 9, QSize(80, 35), any},
        {"startPushButton", "宋体", 10, QSize(50, 40), any},
        {"updatePushButton", "宋体", 10, QSize(50, 40), any},
        {"programPushButton", "宋体", 10, QSize(50, 40), any},
        {"linkStatusLineEdit", nullptr, 12, QSize(120, 30), QSize(16666, QWIDGETSIZE_MAX)},
        {"label", "宋体", 10, any, any},
        {"DefaultPushButton", "宋体", 10, any, any},
        {"label_2", "楷体", 15, any, any},
        {"label_3", "楷体", 15, any, any},
        {"tiltLabel", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"headingLabel", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"modeLabel", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"modeLabel_2", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"videoLabel", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"zoomLabel", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"zoomLabel_2", "宋体", rowPoints, QSize(145, 0), QSize(145, QWIDGETSIZE_MAX)},
        {"tiltComboBox", "仿宋", 20, QSize(70, 30), QSize(70, 30)},
        {"headingComboBox", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"modeComboBox", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"modeComboBox_2", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"PWM0ComboBox", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"PWM1ComboBox", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"PWM2ComboBox", "仿宋", 20, QSize(60, 30), QSize(70, 30)},
        {"zoomLabel_4", "宋体", 11, any, QSize(145, QWIDGETSIZE_MAX)},
        {"zoomLabel_3", "宋体", 11, any, QSize(145, QWIDGETSIZE_MAX)},
        {"zoomLabel_5", "宋体", 11, any, QSize(145, QWIDGETSIZE_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = harness.Find<QWidget>(c.name);
        // family() returns the family that was asked for, not the face the system puts in its
        // place, so the check also holds where the font is not installed.
        if (c.family != nullptr) {
            EXPECT_EQ(widget->font().family(), Utf8(c.family));
        }
        // The form's size, or smaller where a substitute face needs it for the text to fit.
        EXPECT_LE(widget->font().pointSizeF(), c.pointSize);
        // Shrinking stops at 6 points: a 15 point label may end anywhere from 6 to 15. A form size
        // below 6 would be its own floor and so have to match exactly. A font set in pixels
        // reports -1 and fails here.
        EXPECT_GE(widget->font().pointSizeF(), std::min(c.pointSize, 6));
        if (c.minimum != any) {
            EXPECT_EQ(widget->minimumSize(), c.minimum);
        }
        if (c.maximum != any) {
            EXPECT_EQ(widget->maximumSize(), c.maximum);
        }
    }

    // QSlider clamps to its range, so a channel value of 120 puts the handle at 105 while the
    // value field can still show 120.
    for (const ChannelRow& row : kChannelRows) {
        const char* name = row.sliderName;
        auto* slider = harness.Find<QSlider>(name);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal) << name;
        EXPECT_EQ(slider->minimum(), -105) << name;
        EXPECT_EQ(slider->maximum(), 105) << name;
        EXPECT_EQ(slider->value(), 0) << name;
    }
    EXPECT_EQ(harness.Find<QLabel>("tiltLabel")->alignment(), Qt::AlignCenter);
    EXPECT_EQ(harness.Find<QLabel>("zoomLabel_5")->alignment(), Qt::AlignCenter);
}

// Widgets of a layout in order, nested layouts flattened.
QStringList WidgetOrder(const QLayout* layout)
{
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item that is neither a widget nor a layout, such as a spacer, is passed over, so
        // adding one does not change the order reported.
        if (item->widget() != nullptr)
            names.append(item->widget()->objectName());
        else if (item->layout() != nullptr)
            names.append(WidgetOrder(item->layout()));
    }
    return names;
}

TEST(WindowForm, WidgetTree)
{
    WindowHarness harness;
    // Rows with a legend list it just before its slider. The flattened order cannot tell whether
    // it stands beside or above the slider, so the positions are compared separately at the end.
    const std::pair<const char*, QStringList> layouts[] = {
        {"horizontalLayout_6",
         {"comComboBox", "startPushButton", "updatePushButton", "programPushButton", "linkStatusLineEdit"}},
        {"horizontalLayout", {"tiltLabel", "tiltComboBox", "horizontalSlider", "textBrowser"}},
        {"horizontalLayout_2", {"headingLabel", "headingComboBox", "horizontalSlider_2", "textBrowser_2"}},
        {"horizontalLayout_3", {"modeLabel", "modeComboBox", "label_7", "horizontalSlider_3", "textBrowser_3"}},
        {"horizontalLayout_10", {"modeLabel_2", "modeComboBox_2", "label_8", "horizontalSlider_7", "textBrowser_7"}},
        {"horizontalLayout_4", {"videoLabel", "PWM0ComboBox", "label_6", "horizontalSlider_4", "textBrowser_4"}},
        {"horizontalLayout_5", {"zoomLabel", "PWM1ComboBox", "label_5", "horizontalSlider_5", "textBrowser_5"}},
        {"horizontalLayout_7", {"zoomLabel_2", "PWM2ComboBox", "label_4", "horizontalSlider_6", "textBrowser_6"}},
        {"horizontalLayout_8", {"zoomLabel_4", "lineEdit", "zoomLabel_3", "lineEdit_2", "zoomLabel_5", "lineEdit_3"}},
    };
    for (const auto& [name, widgets] : layouts)
        EXPECT_EQ(WidgetOrder(harness.Find<QLayout>(name)), widgets) << name;

    // The table: headers and rows in their order.
    const QLayout* table = harness.Find<QLayout>("verticalLayout");
    QStringList entries;
    // The table is read one level deep, so a row shows up as its layout's name and not as its
    // widgets. Each item has to be a widget or a layout, because a spacer would return null for
    // both.
    for (int i = 0; i < table->count(); ++i) {
        QLayoutItem* item = table->itemAt(i);
        entries.append(item->widget() != nullptr ? item->widget()->objectName() : item->layout()->objectName());
    }
    EXPECT_EQ(entries, QStringList({"label_2", "horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                                    "horizontalLayout_10", "label_3", "horizontalLayout_4", "horizontalLayout_5",
                                    "horizontalLayout_7"}));

    // Each legend sits above its slider.
    harness.window->show();
    const std::pair<const char*, const char*> legends[] = {
        {"label_7", "horizontalSlider_3"}, {"label_8", "horizontalSlider_7"}, {"label_6", "horizontalSlider_4"},
        {"label_5", "horizontalSlider_5"}, {"label_4", "horizontalSlider_6"},
    };
    for (const auto& [legend, slider] : legends) {
        // A legend and its slider need not share a parent, so both tops are mapped to the window
        // before they are compared. The y axis points down, which makes the smaller value the
        // higher one. The window must be shown first, as that is when the layouts place their
        // widgets.
        const int legendTop = harness.Find<QWidget>(legend)->mapTo(harness.window.get(), QPoint()).y();
        const int sliderTop = harness.Find<QWidget>(slider)->mapTo(harness.window.get(), QPoint()).y();
        EXPECT_LT(legendTop, sliderTop) << legend;
    }
}

TEST(WindowForm, StartState)
{
    WindowHarness harness;
    EXPECT_TRUE(harness.Find<QWidget>("comComboBox")->isEnabled());
    EXPECT_FALSE(harness.Find<QWidget>("updatePushButton")->isEnabled());
    EXPECT_FALSE(harness.Find<QWidget>("programPushButton")->isEnabled());
    EXPECT_TRUE(harness.Find<QWidget>("DefaultPushButton")->isEnabled());
    // Index 0 reads as channel 1 in every row, so the boxes do not yet show a usable assignment;
    // they stay disabled until there is a connection.
    for (std::size_t row = 0; row < kChannelRows.size(); ++row) {
        EXPECT_FALSE(harness.Box(row)->isEnabled()) << kChannelRows[row].boxName;
        EXPECT_EQ(harness.Box(row)->currentIndex(), 0) << kChannelRows[row].boxName;
    }
    for (const char* name : {"lineEdit", "lineEdit_2", "lineEdit_3"})
        EXPECT_EQ(harness.Find<QLineEdit>(name)->text(), QStringLiteral("N/A")) << name;

    // Nothing was ever connected, so nothing is lost: the field's own colour, no alarm.
    harness.Tick();
    EXPECT_EQ(harness.StatusStyle(), QString());
    EXPECT_EQ(harness.Status(), Utf8(Expected().notConnected));
}

TEST(WindowForm, StatusColoursStayLegibleOnADarkPalette)
{
    // A dark desktop scheme, as qt5ct's dark one gives: light text on dark fields.
    const QPalette light = QApplication::palette();
    // Starting from a copy keeps the roles that are not set below as they were.
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The palette belongs to the whole application and is set before the window exists, so the
    // window is built under it. The inner scope destroys the window again before the old palette
    // returns.
    QApplication::setPalette(dark);
    {
        WindowHarness harness;
        harness.ConnectToGimbal();
        // A tick that gets no answer after connecting brings up the alarm colour, which is the one
        // tested here.
        harness.TickWithoutAnswer();
        const QString style = harness.StatusStyle();
        EXPECT_TRUE(style.startsWith(QStringLiteral("color:#"))) << style.toStdString();
        // Dropping the six characters of "color:" leaves the "#..." form that QColor parses, so
        // the style must hold nothing after the colour.
        const QColor shown(style.mid(6));
        // A line edit paints its text on the Base colour, so the contrast is measured against that
        // role and not against Window.
        EXPECT_GE(ContrastRatio(shown, dark.color(QPalette::Base)), kLegibleContrast);
        // The lightness may be adapted to the background, but the hue has to stay that of red,
        // which is 0. A grey has hue -1 and would fail.
        EXPECT_EQ(shown.hslHue(), QColor(Qt::red).hslHue());
    }
    // Later tests in the same process would otherwise run with the dark palette. The checks above
    // are EXPECTs, which carry on after a failure; an ASSERT would return before this line.
    QApplication::setPalette(light);
}

// Every accessible element below root whose name is the given text.
void CollectByName(QAccessibleInterface* root, const QString& name, QAccessible::Text text,
                   std::vector<QAccessibleInterface*>& found)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // An accessible interface may return null for a child index, so such children are skipped.
        if (child == nullptr)
            continue;
        if (child->text(text) == name)
            found.push_back(child);
        // The search goes on below a match as well, so a text that occurs at several levels is
        // found each time. The root itself is not compared.
        CollectByName(child, name, text, found);
    }
}

QStringList ObjectNamesByAccessibleText(QWidget* window, const QString& name,
                                        QAccessible::Text text = QAccessible::Name)
{
    std::vector<QAccessibleInterface*> found;
    CollectByName(QAccessible::queryAccessibleInterface(window), name, text, found);
    QStringList names;
    for (QAccessibleInterface* element : found)
        names.append(element->object()->objectName());
    // Sorting makes the result independent of the order of the accessible tree. Duplicates stay
    // in, so a comparison with a one-name list also proves that no second element has the text.
    names.sort();
    return names;
}

TEST(WindowForm, AccessibleNames)
{
    WindowHarness harness;
    harness.window->show();
    QWidget* window = harness.window.get();
    const ExpectedTexts& expected = Expected();

    // The restore button's text is taken from the first entry of formTexts, so that entry must
    // remain the button's.
    const std::pair<const char*, const char*> buttons[] = {
        {expected.connect, "startPushButton"},
        {expected.uploadParam, "updatePushButton"},
        {expected.saveParam, "programPushButton"},
        {expected.formTexts.front().second, "DefaultPushButton"},
    };
    for (const auto& [text, name] : buttons)
        EXPECT_EQ(ObjectNamesByAccessibleText(window, Utf8(text)), QStringList({name})) << text;
    EXPECT_EQ(ObjectNamesByAccessibleText(window, Utf8(expected.linkStatusName)), QStringList({"linkStatusLineEdit"}));

    // Row captions: the value field by name; the channel box, whose accessible name on Linux is
    // its current channel, by its description; both carry the caption as their widget's
    // accessible name.
    for (std::size_t row = 0; row < kChannelRows.size(); ++row) {
        // rowCaptions and kChannelRows are matched by index and must keep the same order of rows.
        const QString caption = Utf8(expected.rowCaptions[row]);
        SCOPED_TRACE(expected.rowCaptions[row]);
        // The caption's own label has the same accessible name as the value field, so the field
        // only has to be among the matches. The description must belong to the box alone.
        EXPECT_TRUE(ObjectNamesByAccessibleText(window, caption).contains(kChannelRows[row].valueName));
        EXPECT_EQ(ObjectNamesByAccessibleText(window, caption, QAccessible::Description),
                  QStringList({kChannelRows[row].boxName}));
        EXPECT_EQ(harness.Box(row)->accessibleName(), caption);
        EXPECT_EQ(harness.Find<QWidget>(kChannelRows[row].valueName)->accessibleName(), caption);
    }
    const char* attitudeFields[] = {"lineEdit", "lineEdit_2", "lineEdit_3"};
    // The captions pair with the fields by index, and as in the rows above the caption labels may
    // match too.
    for (std::size_t i = 0; i < 3; ++i) {
        const QStringList found = ObjectNamesByAccessibleText(window, Utf8(expected.attitudeCaptions[i]));
        EXPECT_TRUE(found.contains(attitudeFields[i])) << expected.attitudeCaptions[i];
    }
}

}  // namespace
