#include "read_only_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>


namespace {

// Margins a line edit keeps between its contents rectangle and its text.
constexpr int kHorizontalTextMargin = 2;

// The field's text as its value: the line edit's own interface would report the hidden display
// text, which is empty.
class ReadOnlyFieldAccessible : public QAccessibleWidget {
public:
    explicit ReadOnlyFieldAccessible(ReadOnlyField* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const ReadOnlyField*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = true;
        return state;
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReadOnlyField"))
        return new ReadOnlyFieldAccessible(static_cast<ReadOnlyField*>(object));
    return nullptr;
}

}  // namespace

ReadOnlyField::ReadOnlyField(QWidget* parent)
    : QLineEdit(parent)
{
    static const bool accessible_installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    Q_UNUSED(accessible_installed);
    setReadOnly(true);
    // What the line edit would lay out on every change: nothing. The text is drawn in paintEvent.
    setEchoMode(QLineEdit::NoEcho);
}

void ReadOnlyField::paintEvent(QPaintEvent* event)
{
    if (echoMode() != QLineEdit::NoEcho)
        return QLineEdit::paintEvent(event);

    // The steps of a line edit's own painting, with the text placed as it places a text that
    // fits, and the end of one that does not (where its cursor would be after setText).
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QMargins margins = textMargins();
    contents.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    painter.setClipRect(contents);

    const QFontMetrics metrics = fontMetrics();
    const QString shown = text();
    QTextLayout layout(shown, font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    const int line_width = contents.width() - 2 * kHorizontalTextMargin;
    const int used_width = qRound(line.naturalTextWidth()) + 1;
    const int scroll = used_width <= line_width ? 0 : used_width - line_width;
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, QPointF(contents.x() + kHorizontalTextMargin - scroll,
                                  top - (qRound(line.ascent()) - metrics.ascent())));
}

void ReadOnlyField::focusInEvent(QFocusEvent* event)
{
    setEchoMode(QLineEdit::Normal);
    QLineEdit::focusInEvent(event);
}

void ReadOnlyField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The context menu takes the focus while it offers to copy the selection.
    if (event->reason() != Qt::PopupFocusReason)
        setEchoMode(QLineEdit::NoEcho);
}
