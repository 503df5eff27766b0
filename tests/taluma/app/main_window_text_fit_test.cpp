// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Pixels a control leaves for one line of its caption, from the style's metrics.
int Room(const QWidget* control)
{
    const QStyle* style = control->style();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin();
    if (qobject_cast<const QPushButton*>(control) != nullptr)
        return control->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control) -
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
    if (qobject_cast<const QAbstractButton*>(control) != nullptr)  // check box or radio button
        return control->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    return control->width();  // a group box's title
}

QString CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// Every caption on screen (the controls of the shown frame), and both captions of the port button,
// fits its control in one line, in both languages.
TEST_F(WindowTest, EveryCaptionOnScreenFitsItsControl)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        QWidget* client = Controls().Control(IDC_SHOWN_FRAME)->parentWidget();
        const QRect onScreen = client->rect();
        int checked = 0;
        for (QWidget* control : client->findChildren<QWidget*>()) {
            const QRect place(control->mapTo(client, QPoint(0, 0)), control->size());
            const QString caption = CaptionOf(control);
            if (!control->isVisible() || caption.trimmed().isEmpty() || !onScreen.contains(place))
                continue;
            QStringList texts = {caption};
            if (control == Controls().Button(IDC_PORT_BUTTON))
                texts = QStringList{window_->Text(IDS_OPEN_PORT), window_->Text(IDS_CLOSE_PORT)};
            for (const QString& text : texts) {
                EXPECT_LE(QFontMetricsF(control->font()).horizontalAdvance(text), Room(control))
                    << text.toStdString() << " (" << control->metaObject()->className() << ")";
                ++checked;
            }
        }
        EXPECT_GE(checked, 30);
        window_.reset();
    }
}

// Every pop-up title stands whole in the menu bar, none pushed behind its extension button, in
// both languages: the window is no wider than the shown frame.
TEST_F(WindowTest, EveryMenuTitleFitsTheMenuBar)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        const QMenuBar* bar = window_->MenuBar();
        ASSERT_EQ(bar->actions().size(), 2);
        for (QAction* popup : bar->actions()) {
            const QRect place = bar->actionGeometry(popup);
            EXPECT_FALSE(place.isEmpty()) << popup->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(place)) << popup->text().toStdString();
        }
        window_.reset();
    }
}

}  // namespace
