// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in the build's language, as the program's start installs them: the conflict
// warning's button reads "确定" in the Chinese build and "OK" in the English one.
#include "modal_watch.h"
#include "qt_translations.h"
#include "text_set.h"
#include "window_harness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>

#include <cstring>

namespace {

TEST(WindowQtTexts, ConflictWarningButtonIsInTheBuildsLanguage)
{
    ASSERT_TRUE(UseQtTranslations(QString::fromUtf8(BuildTextSet().qtLocale)));
    const bool chinese = std::strcmp(BuildTextSet().qtLocale, "zh_CN") == 0;
    WindowHarness harness;
    harness.BringLinkUp();
    QString button;
    ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
        button = box->buttons().value(0)->text();
        box->accept();
    });
    // Pitch onto yaw's channel.
    harness.Box(0)->setCurrentIndex(harness.Box(1)->currentIndex());
    ASSERT_TRUE(watch.Handled());
    EXPECT_EQ(button, QString::fromUtf8(chinese ? "确定" : "OK"));
    UseQtTranslations(kEnglishLocale);
}

}  // namespace
