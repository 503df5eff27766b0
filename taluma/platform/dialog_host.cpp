// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_host.h"

#include "read_only_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

using namespace texts;

namespace {

// Builds the widgets of a dialog from a table of control entries and serves them by number
// afterwards. The constructor measures the layout font first, because the base units taken from it
// turn each entry's place into pixels. It then makes the widgets in one pass and ties labels to
// their controls in a second. The lookups, captions and accessible names all go through the index
// filled in the first pass.
QFont MakeLayoutFont()
{
    QFont font(QString::fromUtf8(kLayoutFontFamily), kLayoutFontPointSize);
    // Where the layout font is not installed, font matching picks a sans font; glyphs it lacks
    // (the Chinese captions) come from a fallback font that has them.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Average width of the Latin letters, rounded, and the line height: the dialog base units that
// the dialog framework derives from its font.
QSize MeasureBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The text has 52 letters, so dividing by 26 gives twice the average, and adding one before
    // halving rounds it. A width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

// value * numerator / denominator rounded to the nearest integer (values are not negative).
int MultiplyDivide(int value, int numerator, int denominator)
{
    // Doubling both parts lets half a denominator be added in whole numbers, so halves go up: 7 *
    // 6 / 4 = 10.5 becomes (84 + 4) / 8 = 11. The doubled product must fit an int.
    return (2 * value * numerator + denominator) / (2 * denominator);
}

QString CaptionOf(const ControlEntry& control, Language language)
{
    return QString::fromUtf8(ControlCaption(control, language));
}

QTextEdit* MakeRichEdit(QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setUndoRedoEnabled(false);
    // With wrapping and both scroll bars off, a long text neither breaks into more lines nor
    // brings up a bar that takes room from it.
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(0);
    return edit;
}

QComboBox* MakeComboBox(const ControlEntry& control, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : control.items)
        list->addItem(QString::fromUtf8(item));
    // Qt makes the first item added to an empty list the current one, so the choice is cleared
    // after the loop, not before it.
    list->setCurrentIndex(-1);
    return list;
}

QFrame* MakeCustomArea(const ControlEntry& control, QWidget* parent)
{
    auto* area = new QFrame(parent);
    if (control.style & kSunken) {
        area->setFrameShape(QFrame::Panel);
        area->setFrameShadow(QFrame::Sunken);
    }
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return area;
}

}  // namespace

// font_ is declared before base_units_ in the class and must stay so, because members are
// initialised in that order and the units are measured from the font.
DialogHost::DialogHost(QWidget* parent, Language language)
    : language_(language)
    , font_(MakeLayoutFont())
    , base_units_(MeasureBaseUnits(font_))
{
    std::vector<QLabel*> labels;
    // Qt appends each new widget to the focus chain, so the order of creation here decides the tab
    // order.
    for (const ControlEntry& control : DialogControls()) {
        QWidget* widget = Create(control, parent);
        // Labels are kept aside because one without a number is not in controls_ and could not be
        // found again for the second pass.
        if (control.kind == ControlKind::Label)
            labels.push_back(static_cast<QLabel*>(widget));
        widget->setFont(font_);
        widget->setGeometry(ToPixels(ControlPlace(control, language)));
        // A widget hidden explicitly stays hidden when its parent is shown.
        if (control.style & kHidden)
            widget->hide();
        if (control.number != kNoControlNumber) {
            widget->setObjectName(QStringLiteral("control%1").arg(control.number));
            controls_.insert(control.number, widget);
        }
    }
    // A label comes before the control it names, so it is tied to it once all exist.
    std::size_t next_label = 0;
    for (const ControlEntry& control : DialogControls()) {
        if (control.kind != ControlKind::Label)
            continue;
        // Both passes visit the entries in the same order and count labels alone, so next_label
        // arrives at the widget made for this entry.
        QLabel* label = labels[next_label++];
        // This relies on the layout giving each label the number of an existing control.
        QWidget* named = Control(control.buddy);
        label->setBuddy(named);
        named->setAccessibleName(label->text());
    }
}

QWidget* DialogHost::Create(const ControlEntry& control, QWidget* parent)
{
    const QString caption = CaptionOf(control, language_);
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(caption, parent);
        // Inside a QDialog a push button starts out as auto-default, and Enter could then press
        // it.
        button->setAutoDefault(false);
        button->setAccessibleName(caption);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(caption, parent);
        // Right-to-left layout puts the box at the right end with the caption to its left.
        if (control.style & kTextLeft)
            box->setLayoutDirection(Qt::RightToLeft);
        box->setAccessibleName(caption);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        radio->setAccessibleName(caption);
        return radio;
    }
    case ControlKind::Edit: {
        // The two sorts of edit are unrelated types: Edit finds the writable one, Field the
        // read-only one, and each returns nullptr for the other.
        if (!(control.style & kReadOnly))
            return new QLineEdit(parent);
        // Read-only fields change with every frame. Filling their own background (in the colour
        // of the window behind them) makes them opaque, so a new text repaints the field alone,
        // not the group box and labels around it.
        auto* field = new ReadOnlyField(parent);
        field->setBackgroundRole(QPalette::Window);
        field->setAutoFillBackground(true);
        return field;
    }
    case ControlKind::RichEdit:
        return MakeRichEdit(parent);
    case ControlKind::ComboBox:
        return MakeComboBox(control, parent);
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(caption, parent);
    case ControlKind::Custom:
        return MakeCustomArea(control, parent);
    }
    // A new ControlKind needs a case above, since the constructor uses the returned widget at
    // once.
    return nullptr;
}

QWidget* DialogHost::Control(int number) const
{
    // The typed lookups below build on this: qobject_cast passes a nullptr through, so an unknown
    // number needs no test of its own there.
    return controls_.value(number, nullptr);
}

QPushButton* DialogHost::Button(int number) const
{
    return qobject_cast<QPushButton*>(Control(number));
}
QCheckBox* DialogHost::CheckBox(int number) const
{
    return qobject_cast<QCheckBox*>(Control(number));
}
QRadioButton* DialogHost::RadioButton(int number) const
{
    return qobject_cast<QRadioButton*>(Control(number));
}
QLineEdit* DialogHost::Edit(int number) const
{
    return qobject_cast<QLineEdit*>(Control(number));
}
ReadOnlyField* DialogHost::Field(int number) const
{
    return qobject_cast<ReadOnlyField*>(Control(number));
}
QTextEdit* DialogHost::RichEdit(int number) const
{
    return qobject_cast<QTextEdit*>(Control(number));
}
QComboBox* DialogHost::ComboBox(int number) const
{
    return qobject_cast<QComboBox*>(Control(number));
}
QLabel* DialogHost::Label(int number) const
{
    return qobject_cast<QLabel*>(Control(number));
}
QGroupBox* DialogHost::GroupBox(int number) const
{
    return qobject_cast<QGroupBox*>(Control(number));
}

QFrame* DialogHost::Custom(int number) const
{
    // QLabel and QTextEdit are QFrames too, so the cast alone would let them through; the kind in
    // the layout decides.
    const ControlEntry* control = FindControl(number);
    if (control == nullptr || control->kind != ControlKind::Custom)
        return nullptr;
    return qobject_cast<QFrame*>(Control(number));
}

QString DialogHost::Caption(int number) const
{
    QWidget* widget = Control(number);
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one
    // cast serves all three.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    return QString();
}

void DialogHost::SetCaption(int number, const QString& caption)
{
    QWidget* widget = Control(number);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
        button->setAccessibleName(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(caption);
        // The label's layout entry gives the number of the control that took its accessible name
        // from this label.
        if (QWidget* named = Control(FindControl(number)->buddy))
            named->setAccessibleName(caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(caption);
    }
}

// Each edge is converted, not the size: controls that meet in dialog units meet in pixels, where
// rounding a place and a size apart could lay one a pixel over the next.
QRect DialogHost::ToPixels(const DialogRect& place) const
{
    // With a base width of 6, a control at x 5 and 5 wide runs from 8 (7.5 rounded) to 15, so it
    // is 7 pixels wide. Its width converted alone would be 8 and overlap a neighbour starting at x
    // 10, which is pixel 15.
    const int left = MultiplyDivide(place.x, base_units_.width(), 4);
    const int top = MultiplyDivide(place.y, base_units_.height(), 8);
    const int right = MultiplyDivide(place.x + place.width, base_units_.width(), 4);
    const int bottom = MultiplyDivide(place.y + place.height, base_units_.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogHost::LayoutPixelSize() const
{
    const DialogSize size = DialogLayoutSize(language_);
    // Measured from the origin, the far edges are rounded just like those of a control that
    // reaches the end of the layout.
    return ToPixels({0, 0, size.width, size.height}).size();
}
