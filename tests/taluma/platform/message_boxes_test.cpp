// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include "modal_watch.h"
#include "wait_until.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <future>

// Opens message boxes and answers them from a ModalWatch callback, which runs while the box is up
// and clicks a button to close it. One test has a worker thread request a box and shows that the
// worker finishes before the window thread handles any events. The other asks a yes/no question
// once for each answer.
TEST(MessageBoxes, WorkerThreadPostsTheBoxAndDoesNotWaitForTheUser)
{
    QWidget window;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shownOnWindowThread = false;
    ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        shownOnWindowThread = box->thread() == window.thread();
        box->button(QMessageBox::Ok)->click();
    });

    // launch::async forces a real second thread; a deferred task would not start under wait_for.
    std::future<void> worker = std::async(std::launch::async, [&window] {
        ShowMessageBoxOnWindowThread(&window, QStringLiteral("Step Failed"), QStringLiteral("Application Error"),
                                     BoxIcon::Error);
    });
    // This thread blocks without serving events, so the box cannot appear yet. A worker that
    // waited for the user would run into the time limit.
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the worker must return without the window thread showing anything";
    EXPECT_FALSE(watch.Handled());

    // Serving events now lets the posted box open, and the callback clicks it away.
    ASSERT_TRUE(WaitUntil([&] { return watch.Handled(); }));
    EXPECT_EQ(text, QStringLiteral("Step Failed"));
    EXPECT_EQ(caption, QStringLiteral("Application Error"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(shownOnWindowThread);
}

TEST(MessageBoxes, YesNoQuestionHasNoAsDefaultAndAWarningIcon)
{
    struct Answer {
        QMessageBox::StandardButton press;
        bool expected;
    };
    // Pressing Yes as well shows that the result follows the button, not the default.
    for (const Answer answer : {Answer{QMessageBox::No, false}, Answer{QMessageBox::Yes, true}}) {
        QWidget window;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            defaultButton = box->standardButton(box->defaultButton());
            icon = box->icon();
            box->button(answer.press)->click();
        });
        EXPECT_EQ(AskYesNo(&window, QStringLiteral("Calibrate?"), QStringLiteral("Gyro")), answer.expected);
        EXPECT_EQ(defaultButton, QMessageBox::No);
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}
