// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"
#include "wait_until.h"

#include <QCloseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

// Counts the close events it gets, and accepts them or not.
class RecordingWindow : public QWidget {
public:
    explicit RecordingWindow(bool accepts) : accepts_(accepts) {}
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        event->setAccepted(accepts_);
    }

private:
    bool accepts_;
};

bool DefaultDisposition(int signal)
{
    struct sigaction now {};
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

TEST(TerminationSignals, EachSignalClosesTheWindowThroughItsOwnClosePath)
{
    for (const int signal : kTerminationSignals) {
        SCOPED_TRACE(strsignal(signal));
        RecordingWindow window(true);
        window.show();
        CloseOnTerminationSignals(&window);
        raise(signal);
        EXPECT_TRUE(WaitUntil([&window] { return !window.isVisible(); }));
        EXPECT_EQ(window.closeEvents, 1);
    }
}

// A window that stays open leaves the next signal its default effect, so the program can still be
// ended; and once the window is gone, every signal has its default effect again.
TEST(TerminationSignals, SignalsHaveTheirDefaultEffectAfterTheFirstAndOnceTheWindowIsGone)
{
    {
        RecordingWindow window(false);
        window.show();
        CloseOnTerminationSignals(&window);
        for (const int signal : kTerminationSignals)
            EXPECT_FALSE(DefaultDisposition(signal)) << strsignal(signal);
        raise(SIGHUP);
        EXPECT_TRUE(WaitUntil([&window] { return window.closeEvents == 1; }));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(DefaultDisposition(SIGHUP));
    }
    for (const int signal : kTerminationSignals)
        EXPECT_TRUE(DefaultDisposition(signal)) << strsignal(signal);
}

}  // namespace
