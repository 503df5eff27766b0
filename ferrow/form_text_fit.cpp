// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_text_fit.h"

#include "port_cause_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

using namespace sbus;

namespace {

// Smallest point size the fitting goes down to; below it a caption is unreadable anyway.
constexpr double kSmallestPointSize = 6.0;
// Sizes go down from the control's own: a 9 point font is tried at 8.5, 8.0 and so on to 6.0, the
// last one allowed.
constexpr double kPointStep = 0.5;
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;

// Gives the children's layouts their new geometry at once. After a text change they would
// otherwise be recomputed only when the event loop runs, and TextRoom would measure old widths.
void ActivateLayouts(QWidget* window)
{
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->layout() != nullptr)
            child->layout()->activate();
    }
}

// One font has to do for every text in the list, so the widest decides. A text exactly as wide as
// the room fits, and so does an empty list.
bool FitsOneLine(const QFont& font, const QStringList& texts, int room)
{
    const QFontMetricsF metrics(font);
    return std::all_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return metrics.horizontalAdvance(text) <= room; });
}

bool FitsWrapped(const QFont& font, const QString& text, const QSize& box)
{
    // The height of 100000 is practically no limit, so the text wraps at the box's width and the
    // result tells the height it really needs.
    const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, box.width(), 100000),
                                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.height() <= box.height();
}

// A font that already fits is not set again. Otherwise the first smaller size that fits is set, or
// the last one tried when none does.
template <typename Fits>
void ShrinkUntil(QWidget* control, Fits fits)
{
    QFont font = control->font();
    if (fits(font))
        return;
    double size = font.pointSizeF();
    // A font sized in pixels reports a point size of -1, so the loop does not run and its size
    // stays.
    while (size - kPointStep >= kSmallestPointSize) {
        size -= kPointStep;
        font.setPointSizeF(size);
        if (fits(font))
            break;
    }
    control->setFont(font);
}

// Looks the text up in the context QT_Project; without an installed translation the text itself
// comes back.
QString Text(const char* utf8)
{
    return QCoreApplication::translate("QT_Project", utf8);
}

}  // namespace

// Reads the present geometry, so pending layouts must be activated first.
int TextRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const QStyle* style = button->style();
        // The frame counts on both sides, the button margin once, being the total for both: a
        // width of 80 with frame 2 and margin 6 leaves 70.
        return button->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) -
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        // The style takes the line width off the field's rectangle, so a frameless field has to
        // pass 0.
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        return contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
    }
    return 0;
}

QStringList TextsOfControl(const QWidget* control, const FerrowForm& form, const TextSet& texts)
{
    auto entry = [&texts](TextEntry which) { return QString::fromUtf8(texts.table[static_cast<std::size_t>(which)]); };
    // The form's known controls are matched by pointer before the general casts below, which would
    // give the connect button only the text it shows now.
    if (control == form.startPushButton)
        return {entry(TextEntry::Connect), entry(TextEntry::Disconnect)};
    if (control == form.updatePushButton)
        return {entry(TextEntry::UploadParam)};
    if (control == form.programPushButton)
        return {entry(TextEntry::SaveParam)};
    if (control == form.linkStatusLineEdit) {
        QStringList shown = {QString::fromUtf8(texts.connectionInterrupt), QString::fromUtf8(texts.notConnected)};
        for (StatusMessage message :
             {StatusMessage::ConnectionNormal, StatusMessage::Uploading, StatusMessage::UploadComplete,
              StatusMessage::Updating, StatusMessage::SaveHint, StatusMessage::SavedOk, StatusMessage::SaveFailed})
            shown.append(QString::fromUtf8(StatusMessageText(texts, message)));
        return shown + ShownPortCauseTexts(texts);
    }
    // Roll, pitch and yaw: "N/A" or a value from 0.00 to 655.35.
    if (control == form.lineEdit || control == form.lineEdit_2 || control == form.lineEdit_3)
        return {QStringLiteral("N/A"), QStringLiteral("655.35")};
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->text()};
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return {button->text()};
    return {};
}

void FitFormTexts(QWidget* window, const FerrowForm& form, const TextSet& texts)
{
    // The top bar is laid out for the longer of the connect button's two texts, the narrowest
    // room the status field ever gets.
    const QString shownOnButton = form.startPushButton->text();
    const QStringList buttonTexts = TextsOfControl(form.startPushButton, form, texts);
    form.startPushButton->setText(
        *std::max_element(buttonTexts.begin(), buttonTexts.end(), [&](const QString& a, const QString& b) {
            const QFontMetricsF metrics(form.startPushButton->font());
            return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
        }));
    ActivateLayouts(window);
    // The help text wraps, so it is kept out of the one-line loop and fitted on its own
    // afterwards.
    QLabel* help = window->findChild<QLabel*>(QStringLiteral("label"));
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const int room = TextRoom(control);
        if (control == help || room <= 0)
            continue;
        // A button in a layout is as wide as its text asks for.
        if (qobject_cast<QPushButton*>(control) != nullptr && control->parentWidget()->layout() != nullptr)
            continue;
        const QStringList shown = TextsOfControl(control, form, texts);
        if (shown.isEmpty())
            continue;
        ShrinkUntil(control, [&](const QFont& font) { return FitsOneLine(font, shown, room); });
    }
    if (help != nullptr) {
        // The button sits over the box's lower end: the text must end above it.
        const int above = form.DefaultPushButton->y() - help->y();
        // With 120 pixels of contents but the button 80 below the label's top, the text gets 80.
        const QSize box(help->contentsRect().width(), std::min(help->contentsRect().height(), above));
        const QString text = Text(texts.helpText);
        ShrinkUntil(help, [&](const QFont& font) { return FitsWrapped(font, text, box); });
    }
    // The longer text was only for measuring; the layouts are then settled for the text really
    // shown.
    form.startPushButton->setText(shownOnButton);
    ActivateLayouts(window);
}
