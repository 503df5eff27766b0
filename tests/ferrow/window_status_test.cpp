// SPDX-License-Identifier: GPL-3.0-or-later
// What the status field says over a session: hovering shows its whole text, the "History" button
// lists what it said with the times, and an open channel list fits on a low screen.
#include "expected_texts.h"
#include "window_harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace sbus;

namespace {

TEST(WindowStatus, HistoryListsWhatTheStatusFieldSaid)
{
    WindowHarness harness;
    harness.Tick();
    harness.BringLinkUp();
    harness.Click("programPushButton");
    for (int tick = 0; tick < 45; ++tick)
        harness.TickAndAnswer();
    const ExpectedTexts& expected = Expected();
    auto* field = harness.Find<QLineEdit>("linkStatusLineEdit");
    EXPECT_EQ(field->toolTip(), field->text());

    harness.Click("historyPushButton");
    auto* history = harness.window->findChild<QPlainTextEdit*>(QStringLiteral("statusHistoryText"));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_TRUE(history->isReadOnly());
    const QStringList lines = history->toPlainText().split(QLatin1Char('\n'));
    QStringList texts;
    for (const QString& line : lines) {
        EXPECT_TRUE(QTime::fromString(line.left(8), QStringLiteral("hh:mm:ss")).isValid()) << line.toStdString();
        texts.append(line.mid(10));
    }
    EXPECT_EQ(texts, QStringList({Utf8(expected.notConnected), Utf8(expected.connectionInterrupt),
                                  Utf8(expected.updating), Utf8(expected.savedOk), Utf8(expected.connectionNormal)}));

    // Open, it follows what comes next.
    harness.Click("startPushButton");
    harness.Tick();
    EXPECT_TRUE(history->toPlainText().endsWith(Utf8(expected.notConnected)));
}

// All 18 channels of an open list show at once, on a screen of 1366 x 768 or lower.
TEST(WindowStatus, AnOpenChannelListFitsOnALowScreen)
{
    WindowHarness harness;
    harness.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
    harness.BringLinkUp();
    for (std::size_t row = 0; row < kChannelRows.size(); ++row) {
        SCOPED_TRACE(kChannelRows[row].boxName);
        QComboBox* box = harness.Box(row);
        box->showPopup();
        QWidget* popup = box->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(popup->frameGeometry().height(), 768);
        EXPECT_TRUE(screen.contains(popup->frameGeometry())) << popup->frameGeometry().height();
        EXPECT_EQ(box->view()->verticalScrollBar()->maximum(), 0) << "every channel shows at once";
        EXPECT_LE(box->view()->sizeHintForRow(0), 2 * QFontMetrics(QApplication::font()).height());
        box->hidePopup();
    }
}

}  // namespace
