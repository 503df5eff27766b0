// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "filled_text.h"
#include "live_plot_window.h"
#include "message_boxes.h"
#include "modal_watch.h"
#include "port_open_failure_text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>

#include <cerrno>
#include <string>
#include <vector>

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
    if (const auto* box = qobject_cast<const QAbstractButton*>(control)) {  // check box or radio button
        const int icon = box->icon().isNull() ? 0 : box->iconSize().width() + 4;
        return control->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control) - icon;
    }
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
        ASSERT_EQ(bar->actions().size(), 3);
        for (QAction* popup : bar->actions()) {
            const QRect place = bar->actionGeometry(popup);
            EXPECT_FALSE(place.isEmpty()) << popup->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(place)) << popup->text().toStdString();
        }
        window_.reset();
    }
}

// The count of changes not yet on the gimbal, at its largest, fits in one line beneath the
// parameter buttons: inside their frame, on screen and clear of every other control, in both
// languages.
TEST_F(WindowTest, UnsentChangesCountFitsItsPlace)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        const auto* count = window_->findChild<QLabel*>(QStringLiteral("unsentChanges"));
        ASSERT_NE(count, nullptr);
        const QString widest = QString::fromStdString(
            FillText(window_->Text(IDS_UNSENT_CHANGES_COUNT).toStdString(), {std::to_string(kParameterCount)}));
        EXPECT_LE(QFontMetricsF(count->font()).horizontalAdvance(widest), Room(count)) << widest.toStdString();
        EXPECT_GE(count->height(), QFontMetrics(count->font()).height());
        QWidget* client = Controls().Control(IDC_SHOWN_FRAME)->parentWidget();
        const QRect place = count->geometry();
        EXPECT_TRUE(client->rect().contains(place));
        const QRect buttons = Controls().Control(IDC_SAVE_TO_FLASH_BUTTON)->geometry();
        int frames = 0;
        for (QWidget* other : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == count || other->isHidden())
                continue;
            if (qobject_cast<QGroupBox*>(other) != nullptr) {
                if (other->geometry().contains(buttons)) {
                    EXPECT_TRUE(other->geometry().contains(place)) << "inside the parameter buttons' frame";
                    ++frames;
                }
                continue;
            }
            EXPECT_FALSE(other->geometry().intersects(place)) << other->objectName().toStdString();
        }
        EXPECT_EQ(frames, 1);
        window_.reset();
    }
}

// The live plot window stands whole on the screen, and each of its captions fits its control in
// one line, both captions of the pause button included, in both languages.
TEST_F(WindowTest, LivePlotWindowFitsTheScreenAndEachCaptionItsControl)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        window_->OnLivePlot();
        LivePlotWindow* plot = window_->LivePlot();
        ASSERT_NE(plot, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return plot->isVisible(); }));
        EXPECT_TRUE(plot->screen()->availableGeometry().contains(plot->frameGeometry()))
            << plot->frameGeometry().width() << "x" << plot->frameGeometry().height() << "+"
            << plot->frameGeometry().x() << "+" << plot->frameGeometry().y();
        int checked = 0;
        for (QWidget* control : plot->findChildren<QWidget*>()) {
            const QString caption = CaptionOf(control);
            if (!control->isVisible() || caption.trimmed().isEmpty())
                continue;
            QStringList texts = {caption};
            if (control->objectName() == QStringLiteral("pauseButton"))
                texts = QStringList{window_->Text(IDS_PLOT_PAUSE), window_->Text(IDS_PLOT_RESUME)};
            for (const QString& text : texts) {
                EXPECT_LE(QFontMetricsF(control->font()).horizontalAdvance(text), Room(control))
                    << text.toStdString() << " (" << control->metaObject()->className() << ")";
                ++checked;
            }
        }
        // The controls' row, twenty signals in eight groups.
        EXPECT_GE(checked, 6 + 20 + 8);
        window_.reset();
    }
}

// The status texts of a port that has gone and come back, and of a file that cannot be written,
// fit the status line in both languages.
TEST_F(WindowTest, PortStatusTextsFitTheStatusLine)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        const QTextEdit* status = Controls().RichEdit(IDC_STATUS_FIELD);
        for (int text :
             {IDS_PORT_LOST_WAITING, IDS_PORT_RECONNECTED, IDS_RECORDING_WRITE_FAILED, IDS_PLOT_FILE_WRITE_FAILED}) {
            window_->ShowStatus(0x000000, text);
            EXPECT_LE(status->document()->idealWidth(), status->viewport()->width())
                << window_->Text(text).toStdString();
        }
        window_.reset();
    }
}

// What a download reports of the window's values and of values the gimbal holds out of range fits
// the status line in both languages, with as many as there are parameters.
TEST_F(WindowTest, DownloadStatusTextsFitTheStatusLine)
{
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        const QTextEdit* status = Controls().RichEdit(IDC_STATUS_FIELD);
        for (int text : {IDS_DOWNLOAD_KEPT_UNSENT_CHANGES, IDS_DOWNLOAD_OUT_OF_RANGE}) {
            const std::string shown = FillText(window_->Text(text).toStdString(), {std::to_string(kParameterCount)});
            window_->WriteColouredField(IDC_STATUS_FIELD, 0x0000FF, shown);
            EXPECT_LE(status->document()->idealWidth(), status->viewport()->width()) << shown;
        }
        window_.reset();
    }
}

// Every cause beneath "Port Open Failed !" shows line by line as written, none wrapped, and the
// box stays on the screen, in both languages.
TEST_F(WindowTest, PortOpenFailureBoxesShowEachLineWhole)
{
    // Filled in as DiagnoseOpenFailure would, with details as long as they come in practice.
    PortDiagnosis diagnoses[7];
    diagnoses[0].problem = PortProblem::Missing;
    diagnoses[1].problem = PortProblem::Busy;
    diagnoses[1].holder = "gnome-terminal- (pid 4194304)";  // the longest name and number there are
    diagnoses[2].problem = PortProblem::Busy;
    diagnoses[3].problem = PortProblem::NoPermission;
    diagnoses[3].group = "dialout";
    diagnoses[4].problem = PortProblem::NoPermission;
    diagnoses[5].problem = PortProblem::StaleLock;
    diagnoses[5].lockFile = "/var/lock/LCK..ttyUSB10";
    diagnoses[5].lockOwner = "photographer";
    diagnoses[6].problem = PortProblem::Failed;
    diagnoses[6].error = ENAMETOOLONG;
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        StartWindow(std::string("[Setting]\r\nLAN=") + language + "\r\n");
        for (const PortDiagnosis& diagnosis : diagnoses) {
            const QString text = QString::fromStdString(PortOpenFailureText(diagnosis, app_.TextLanguage()));
            SCOPED_TRACE(text.toStdString());
            ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                for (const QString& line : text.split(QLatin1Char('\n')))
                    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(line), label->contentsRect().width())
                        << line.toStdString();
                EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()));
                box->accept();
            });
            ShowMessageBox(window_.get(), text, window_->windowTitle(), BoxIcon::None);
            EXPECT_TRUE(watch.Handled());
        }
        window_.reset();
    }
}

}  // namespace
