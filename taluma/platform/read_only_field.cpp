// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_only_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <QVector>

#include <algorithm>
#include <utility>

// The line edit that takes the focus for a field, so that its text can be selected and copied.
class FieldSelector : public QLineEdit {
public:
    explicit FieldSelector(ReadOnlyField* field) : QLineEdit(field), field_(field) { setReadOnly(true); }

    bool Shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (shown_)
            QLineEdit::paintEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // Back from the context menu it still holds the text and its selection.
        if (!shown_) {
            shown_ = true;
            setText(field_->text());
        }
        QLineEdit::focusInEvent(event);
        field_->update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // The context menu takes the focus while it offers to copy the selection.
        if (event->reason() == Qt::PopupFocusReason)
            return;
        shown_ = false;
        clear();
        field_->update();
    }

private:
    ReadOnlyField* field_;
    bool shown_ = false;
};

namespace {

// Margins a line edit keeps between its contents rectangle and its text.
constexpr int kHorizontalTextMargin = 2;

// Digits, signs, points and spaces look the same unshaped. Other text keeps its font's shaping.
bool IsPlainNumber(const QString& text)
{
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u'-' && c != u'+' && c != u'.' && c != u' ')
            return false;
    }
    return true;
}

// What a read-only line edit offers the accessibility layer: the field's text as its value and
// through the text interface, which is what screen readers read, with no caret and no selection.
// The selector is not a second object in the tree (the field has no children there); when it
// takes the focus it is the object focused, and speaks for the field under the field's name.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadOnlyFieldAccessible(QWidget* widget, const ReadOnlyField* field)
        : QAccessibleWidget(widget, QAccessible::EditableText)
        , field_(field)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field_->text();
        if ((kind == QAccessible::Name || kind == QAccessible::Description) && widget() != field_)
            return kind == QAccessible::Name ? field_->accessibleName() : field_->accessibleDescription();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.focusable = true;
        return state;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(int start, int end) const override
    {
        const QString whole = field_->text();
        start = std::clamp(start, 0, static_cast<int>(whole.size()));
        end = std::clamp(end < 0 ? static_cast<int>(whole.size()) : end, start, static_cast<int>(whole.size()));
        return whole.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(field_->text().size()); }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

private:
    const ReadOnlyField* field_;
};

// No more often than the window repaints: a screen reader follows a value that changes a hundred
// times a second at the pace it is shown, not at the pace frames arrive.
constexpr int kPublishIntervalMilliseconds = 33;

// Gathers the fields whose text changed and passes their texts on together, once per interval:
// to the accessibility layer and to the selector of a focused field. One timer for all fields,
// running only while a change waits.
class TextPublisher : public QObject {
public:
    static TextPublisher& Instance()
    {
        // A child of the application, so that it goes before the application does.
        static QPointer<TextPublisher> instance;
        if (instance == nullptr)
            instance = new TextPublisher(QCoreApplication::instance());
        return *instance;
    }

    void Mark(ReadOnlyField* field)
    {
        fields_.push_back(field);
        if (!timer_.isActive())
            timer_.start(kPublishIntervalMilliseconds, this);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != timer_.timerId())
            return QObject::timerEvent(event);
        timer_.stop();
        const QVector<QPointer<ReadOnlyField>> fields = std::exchange(fields_, {});
        for (ReadOnlyField* field : fields) {
            if (field != nullptr)
                field->PublishText();
        }
    }

private:
    using QObject::QObject;

    QVector<QPointer<ReadOnlyField>> fields_;
    QBasicTimer timer_;
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReadOnlyField")) {
        auto* field = static_cast<ReadOnlyField*>(object);
        return new ReadOnlyFieldAccessible(field, field);
    }
    // The selector is asked for while its line edit is still being built, when an assistive tool
    // already listens: it is known by its parent then, not by its own type.
    if (className == QLatin1String("QLineEdit")) {
        if (auto* field = qobject_cast<ReadOnlyField*>(object->parent()))
            return new ReadOnlyFieldAccessible(static_cast<QWidget*>(object), field);
    }
    return nullptr;
}

}  // namespace

ReadOnlyField::ReadOnlyField(QWidget* parent) : QWidget(parent)
{
    // Before the selector is made: a line edit announces its state as it is set up, and the
    // accessibility layer keeps the interface it found then.
    static const bool accessible_installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    Q_UNUSED(accessible_installed);
    // The selector, made just after the field, has the field's place in the tab order.
    selector_ = new FieldSelector(this);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(selector_);
}

void ReadOnlyField::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // No assistive tool listens and nobody looks at the selector: nothing to pass on.
    if (!publish_pending_ && (selector_->Shown() || QAccessible::isActive())) {
        publish_pending_ = true;
        TextPublisher::Instance().Mark(this);
    }
    // Texts come faster than the window repaints; the first change after a paint marks the field
    // dirty, and the paint that follows shows the latest text.
    if (!repaint_pending_) {
        repaint_pending_ = true;
        update();
    }
    emit textChanged(text_);
}

void ReadOnlyField::PublishText()
{
    publish_pending_ = false;
    if (selector_->Shown()) {
        // The selector, a line edit, announces its new text itself.
        selector_->setText(text_);
    } else if (QAccessible::isActive() && published_text_ != text_) {
        QAccessibleTextUpdateEvent event(this, 0, published_text_, text_);
        QAccessible::updateAccessibility(&event);
    }
    published_text_ = text_;
}

void ReadOnlyField::resizeEvent(QResizeEvent*)
{
    selector_->setGeometry(rect());
}

void ReadOnlyField::paintEvent(QPaintEvent*)
{
    repaint_pending_ = false;
    // The selector, lying over the field, shows it while focused.
    if (selector_->Shown())
        return;
    QPainter painter(this);
    // The frame and text of a read-only line edit, the text placed as a line edit places a text
    // that fits, and the end of one that does not (where its cursor would be after setText).
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = contentsRect();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    DrawPanel(painter, panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QFontMetrics metrics = fontMetrics();
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    const int line_width = contents.width() - 2 * kHorizontalTextMargin;
    painter.setPen(palette().color(QPalette::Text));
    // Right to left, a sign may move to the number's other end.
    if (layoutDirection() == Qt::LeftToRight && IsPlainNumber(text_) &&
        DrawNumber(painter, contents.x() + kHorizontalTextMargin, top + metrics.ascent(), line_width))
        return;
    QTextLayout layout(text_, font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const int used_width = qRound(line.naturalTextWidth()) + 1;
    const int scroll = used_width <= line_width ? 0 : used_width - line_width;
    layout.draw(&painter, QPointF(contents.x() + kHorizontalTextMargin - scroll,
                                  top - (qRound(line.ascent()) - metrics.ascent())));
}

// A number is placed glyph by glyph from the font's advances, as a line edit places it unshaped
// (digits, signs and points have no ligatures, and their pixels are the same), without laying the
// text out: that was most of the cost of painting a field. False, with nothing drawn, when the
// font lacks one of the characters: a layout takes it from another font.
bool ReadOnlyField::DrawNumber(QPainter& painter, int left, int baseline, int line_width)
{
    if (number_font_key_ != font() || !number_font_.isValid()) {
        number_font_key_ = font();
        number_font_ = QRawFont::fromFont(number_font_key_);
    }
    const QVector<quint32> glyphs = number_font_.glyphIndexesForString(text_);
    if (glyphs.size() != text_.size() || glyphs.contains(0))
        return false;
    const QVector<QPointF> advances =
        number_font_.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances | QRawFont::KernedAdvances);
    QVector<QPointF> positions(glyphs.size());
    qreal x = 0;
    for (int index = 0; index < glyphs.size(); ++index) {
        positions[index] = QPointF(x, 0);
        x += advances[index].x();
    }
    const int used_width = qRound(x) + 1;
    const int scroll = used_width <= line_width ? 0 : used_width - line_width;
    QGlyphRun run;
    run.setRawFont(number_font_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(left - scroll, baseline), run);
    return true;
}

// The frame of an opaque field changes only with its size, palette, style and state: it is drawn
// once on the field's background and then copied, which costs far less than drawing its smoothed
// outline on every paint. A see-through field is drawn over whatever lies behind it.
void ReadOnlyField::DrawPanel(QPainter& painter, const QStyleOptionFrame& panel)
{
    const QBrush background = palette().brush(backgroundRole());
    if (!autoFillBackground() || !background.isOpaque()) {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        return;
    }
    const PanelKey key{size(), devicePixelRatioF(), palette().cacheKey(), style(), panel.state};
    if (panel_.isNull() || !(key == panel_key_)) {
        panel_ = QPixmap(size() * key.ratio);
        panel_.setDevicePixelRatio(key.ratio);
        QPainter picture_painter(&panel_);
        picture_painter.fillRect(rect(), background);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &picture_painter, this);
        panel_key_ = key;
    }
    painter.drawPixmap(0, 0, panel_);
}
