// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"
#include "window_harness.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// Pixels a control leaves for one line of text, from the style's frame and margin metrics.
int Room(const QWidget* control)
{
    const QStyle* style = control->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin();
    if (qobject_cast<const QPushButton*>(control) != nullptr)
        return control->width() - 2 * frame - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    // QLineEdit keeps 2 pixels free on either side of its text, inside the frame.
    return control->width() - 2 * frame - 2 * 2;
}

double Width(const QWidget* control, const QString& text)
{
    return QFontMetricsF(control->font()).horizontalAdvance(text);
}

void LayOut(QWidget* window)
{
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->activate();
}

// Every visible caption, button text and field text, and every text the program can put into a
// control, fits in one line of that control, with the button showing either of its texts.
TEST(WindowTextFit, EveryTextFitsItsControlWhileDisconnectedAndConnected)
{
    WindowHarness harness;
    QWidget* window = harness.window.get();
    window->show();
    const ExpectedTexts& expected = Expected();
    const QStringList messages = {Utf8(expected.connectionInterrupt),
                                  Utf8(expected.notConnected),
                                  Utf8(expected.connectionNormal),
                                  Utf8(expected.uploading),
                                  Utf8(expected.uploadComplete),
                                  Utf8(expected.updating),
                                  Utf8(expected.saveHint),
                                  Utf8(expected.savedOk),
                                  Utf8(expected.saveFailed)};
    // Why a connect failed, with the longest details they are made for: a program name as long as
    // the system keeps them, the usual serial group, a longish user name.
    const QStringList portCauses = {Utf8(expected.portMissing),
                                    Utf8(expected.portBusy).arg(QStringLiteral("gnome-terminal-")),
                                    Utf8(expected.portInUse),
                                    Utf8(expected.portNoPermission).arg(QStringLiteral("dialout")),
                                    Utf8(expected.portStaleLock).arg(QStringLiteral("photographer")),
                                    Utf8(expected.portOpenFailed)};
    const QStringList statusTexts = messages + portCauses;
    auto* help = harness.Find<QLabel>("label");

    for (bool connected : {false, true}) {
        if (connected)
            harness.ConnectToGimbal();
        LayOut(window);
        ASSERT_EQ(harness.ButtonText("startPushButton"), Utf8(connected ? expected.disconnect : expected.connect));
        int checked = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control == help)
                continue;
            QStringList texts;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                texts = QStringList{label->text()};
            else if (const auto* button = qobject_cast<const QPushButton*>(control))
                texts = QStringList{button->text()};
            else if (control->objectName() == QLatin1String("linkStatusLineEdit"))
                texts = statusTexts;
            else if (qobject_cast<const QLineEdit*>(control) != nullptr)
                texts = QStringList{QStringLiteral("N/A"), QStringLiteral("655.35")};  // roll, pitch, yaw
            for (const QString& text : texts) {
                EXPECT_LE(Width(control, text), Room(control))
                    << control->objectName().toStdString() << " \"" << text.toStdString() << "\" at "
                    << control->font().pointSizeF() << " pt, " << (connected ? "connected" : "disconnected");
                ++checked;
            }
        }
        EXPECT_GE(checked, 30);
    }

    // The help text wraps inside its box and ends above the button that covers the box's foot.
    const QRectF needed = QFontMetricsF(help->font())
                              .boundingRect(QRectF(0, 0, help->contentsRect().width(), 100000),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, help->text());
    EXPECT_LE(help->y() + needed.height(), harness.Find<QPushButton>("DefaultPushButton")->y());
}

}  // namespace
