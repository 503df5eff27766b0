// SPDX-License-Identifier: GPL-3.0-or-later
#include "vexo_progress_bar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace {

const QColor kBackground(230, 230, 230);
const QColor kProgress(6, 176, 37);

// A read-only progress indicator whose value is the bar's position.
class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(CVexoProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes, the value interface sits at its own address
        // inside the object, and a plain void* of this would point to the wrong part.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Passed on unlimited, so it can lie above the stated maximum of 100.
    QVariant currentValue() const override { return Bar()->Position(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast holds because the constructor accepts nothing but a CVexoProgressBar.
    CVexoProgressBar* Bar() const { return static_cast<CVexoProgressBar*>(widget()); }
};

QAccessibleInterface* MakeProgressBarAccessible(const QString& class_name, QObject* object)
{
    // Qt offers objects of other classes here too; null leaves them to the other factories.
    if (class_name == QLatin1String(CVexoProgressBar::staticMetaObject.className()) && object->isWidgetType())
        return new ProgressBarAccessible(static_cast<CVexoProgressBar*>(object));
    return nullptr;
}

}  // namespace

CVexoProgressBar::CVexoProgressBar(QWidget* parent) : QWidget(parent)
{
    static std::once_flag registered;
    // The factory serves the whole process, so the first bar registers it and later bars skip
    // this.
    std::call_once(registered, [] { QAccessible::installFactory(MakeProgressBarAccessible); });
}

void CVexoProgressBar::SetPosition(std::int32_t position)
{
    if (!isVisible() || position == m_position)
        return;
    // Stored before the event is sent, since a screen reader may answer it by asking for
    // currentValue().
    m_position = position;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, m_position);
        QAccessible::updateAccessibility(&changed);
    }
}

int CVexoProgressBar::FillWidth(int width, std::int32_t position)
{
    // Multiplied in 64 bits, as width times an unlimited position can exceed an int. Width 250 at
    // position 33 gives 8250 / 100 = 82.
    return static_cast<int>(static_cast<std::int64_t>(width) * position / 100);
}

// Drawn off screen and copied in one step, so the bar never shows half a repaint.
void CVexoProgressBar::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(kBackground);
    // Keeps the fill inside the bar: at width 200, position 150 gives 300 and is cut to 200, and a
    // negative position gives 0.
    const int fill = std::clamp(FillWidth(width(), m_position), 0, width());
    // This painter is a temporary that ends with the statement, so the image is finished before it
    // is copied to the widget.
    QPainter(&image).fillRect(0, 0, fill, height(), kProgress);
    QPainter(this).drawImage(0, 0, image);
}
