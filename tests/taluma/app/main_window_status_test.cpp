// SPDX-License-Identifier: GPL-3.0-or-later
// What the status line and the live fields say, against the simulated gimbal: "Not Connected"
// rather than a loss while no port is open, stale values greyed and described so, the history of
// the status texts with its window, long texts elided, Qt's buttons in the run's language, and the
// language switch that asks and comes back with what was open.
#include "window_fixture.h"

#include "cahf_test_image.h"
#include "message_history_window.h"
#include "modal_watch.h"
#include "simulated_gimbal.h"
#include "telemetry_text.h"
#include "text_table.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <string>
#include <vector>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Every field that shows a value the gimbal reports.
std::vector<int> LiveFields()
{
    std::vector<int> fields = {IDC_FIRMWARE_VERSION_FIELD, IDC_GIMBAL_STATE_FIELD, IDC_ERROR_CODE_FIELD,
                               IDC_CALIBRATION_CODE_FIELD};
    for (TelemetrySection section : {TelemetrySection::kCommon, TelemetrySection::kStatus, TelemetrySection::kCells})
        for (const TelemetryFieldText& field : FormatTelemetrySection(section, GimbalTelemetry{}))
            fields.push_back(field.control);
    return fields;
}

// A button's text without its mnemonic: "是(&Y)" reads "是", "&Yes" reads "Yes".
QString ButtonWords(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    return text;
}

class StatusTest : public WindowTest {
protected:
    void OpenGimbalPort()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPortOf(gimbal_.linkPath()));
        ASSERT_EQ(Caption(IDC_PORT_BUTTON), Text(IDS_CLOSE_PORT));
    }

    // Every live field's accessible description is the text; the others are named in the failure.
    void ExpectDescriptions(const QString& description)
    {
        for (int control : LiveFields())
            EXPECT_EQ(Controls().Control(control)->accessibleDescription(), description) << control;
    }

    bool HistoryHas(int text_number) const
    {
        const messages::MessageHistory& history = window_->StatusHistory();
        for (std::size_t i = 0; i < history.Size(); ++i) {
            if (history.At(i).text == Text(text_number).toStdString())
                return true;
        }
        return false;
    }

    QString Text(int number) const { return QString::fromUtf8(LookupText(number, Controls().language())); }

    SimulatedGimbal gimbal_;
};

// Before a port is opened and after "Close Port" the status line says "Not Connected" in black,
// however long nothing comes, and no loss is ever announced; a gimbal that falls silent on an open
// port still is.
TEST_F(StatusTest, NothingConnectedIsNoLossButASilentGimbalIs)
{
    for (const char* lan : {"EN", "CN"}) {
        SCOPED_TRACE(lan);
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + lan + "\r\n");
        const QString not_connected = QString::fromUtf8(std::string(lan) == "CN" ? "未连接" : "Not Connected");
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), not_connected);
        EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
        ServeEventsFor(std::chrono::milliseconds(700));
        EXPECT_EQ(FieldText(IDC_STATUS_FIELD), not_connected);
        EXPECT_FALSE(HistoryHas(IDS_COMMUNICATION_LOST));
    }

    OpenGimbalPort();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > 0; }));
    Controls().Button(IDC_PORT_BUTTON)->click();
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("未连接"));
    ServeEventsFor(std::chrono::milliseconds(700));
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("未连接"));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(0, 0, 0));
    EXPECT_FALSE(HistoryHas(IDS_COMMUNICATION_LOST));

    // Open again, and the gimbal stops answering: that is a loss.
    OpenGimbalPort();
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->LiveValuesShownCurrent(); }));
    ASSERT_TRUE(WaitUntil([&] { return FieldText(IDC_STATUS_FIELD) == QStringLiteral("通信已断开！"); }));
    EXPECT_EQ(FieldColour(IDC_STATUS_FIELD), QColor(255, 0, 255));
}

// Stale values look stale: after "Close Port" (and before any frame) every live field keeps its
// last text in the palette's disabled text colour, described as "not current", with the attitude
// view dimmed; the first frame after reopening brings them back. A silence does the same.
TEST_F(StatusTest, LiveValuesAreGreyedAndDescribedWhileNotCurrent)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ExpectDescriptions(QStringLiteral("not current"));
    EXPECT_TRUE(window_->AttitudeViewDimmed());

    OpenGimbalPort();
    ExpectDescriptions(QStringLiteral("not current"));
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > 0; }));
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return !Controls().Field(IDC_TEMPERATURE_FIELD)->text().isEmpty(); }));
    ExpectDescriptions(QString());
    EXPECT_FALSE(window_->AttitudeViewDimmed());
    QWidget* temperature = Controls().Control(IDC_TEMPERATURE_FIELD);
    const QColor normal = temperature->palette().color(QPalette::Text);
    const QColor grey = temperature->palette().color(QPalette::Disabled, QPalette::Text);
    ASSERT_NE(normal, grey);
    const QString last_temperature = Controls().Field(IDC_TEMPERATURE_FIELD)->text();

    Controls().Button(IDC_PORT_BUTTON)->click();
    ExpectDescriptions(QStringLiteral("not current"));
    EXPECT_TRUE(window_->AttitudeViewDimmed());
    EXPECT_EQ(temperature->palette().color(QPalette::Active, QPalette::Text), grey);
    EXPECT_EQ(temperature->palette().color(QPalette::Inactive, QPalette::Text), grey);
    EXPECT_EQ(FieldColour(IDC_ERROR_CODE_FIELD), window_->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(Controls().Field(IDC_TEMPERATURE_FIELD)->text(), last_temperature) << "the last value stays";
    // A screen reader hears it where it reads the field.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(temperature);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("not current"));

    OpenGimbalPort();
    ExpectDescriptions(QStringLiteral("not current"));
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->LiveValuesShownCurrent(); }));
    ExpectDescriptions(QString());
    EXPECT_EQ(temperature->palette().color(QPalette::Text), normal);
    EXPECT_EQ(FieldColour(IDC_ERROR_CODE_FIELD), QColor(0, 0, 0));
    EXPECT_FALSE(window_->AttitudeViewDimmed());

    ASSERT_TRUE(WaitUntil([&] { return !window_->LiveValuesShownCurrent(); }));
    ExpectDescriptions(QStringLiteral("not current"));
}

// The history keeps each text the status line showed with its time, at most 500; "View" >
// "Messages..." lists them as text a screen reader reads, follows new ones, copies and clears.
TEST_F(StatusTest, MessagesWindowListsCopiesAndClearsTheStatusHistory)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    window_->ShowStatus(kColourRed, IDS_DEVICE_TYPE_ERROR);
    window_->ShowStatus(kColourBlack, IDS_BLANK);  // a cleared line is no message
    window_->ShowStatus(kColourBlack, IDS_PARAMETER_UPLOAD_OK);
    const messages::MessageHistory& history = window_->StatusHistory();
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.At(0).text, "Not Connected");
    EXPECT_EQ(history.At(1).text, "Device Type Error !");
    EXPECT_EQ(history.At(1).colour, kColourRed);
    EXPECT_GT(history.At(1).time_ms, 0);

    QMenu* view = window_->MenuBar()->actions().at(1)->menu();
    QAction* messages = nullptr;
    for (QAction* action : view->actions()) {
        if (action->text() == QStringLiteral("Messages..."))
            messages = action;
    }
    ASSERT_NE(messages, nullptr);
    messages->trigger();
    MessageHistoryWindow* window = window_->MessagesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Messages"));
    const QStringList lines = window->ListText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], MessageHistoryWindow::LineOf(history.At(1)));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  Device Type Error !"))) << lines[1].toStdString();

    auto* list = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* read = accessible->textInterface();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->text(0, read->characterCount()).contains(QStringLiteral("Device Type Error !")));
    EXPECT_TRUE(accessible->state().readOnly);

    window_->ShowStatus(kColourBlack, IDS_FIRMWARE_UPGRADE_OK);
    EXPECT_TRUE(window->ListText().endsWith(QStringLiteral("  Firmware Upgrade Ok")));

    QPushButton* copy = nullptr;
    QPushButton* clear = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Copy All"))
            copy = button;
        if (button->text() == QStringLiteral("Clear"))
            clear = button;
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(clear, nullptr);
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window->ListText());
    clear->click();
    EXPECT_TRUE(history.Empty());
    EXPECT_EQ(window->ListText(), QString());

    for (int i = 0; i < 260; ++i) {
        window_->ShowStatus(kColourBlack, IDS_PARAMETER_UPLOADING);
        window_->ShowStatus(kColourBlack, IDS_PARAMETER_UPLOAD_OK);
    }
    EXPECT_EQ(history.Size(), 500u);
    EXPECT_EQ(window->ListText().split('\n').size(), 500);
}

// A text too wide for the status line is shown as its start and "…", cut between characters,
// never inside one; the document keeps it whole for screen readers and copies, and the tool tip
// shows it whole.
TEST_F(StatusTest, LongTextIsElidedAtACharacterBoundaryAndShownWholeOnHover)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    EXPECT_EQ(window_->StatusLineShown(), QStringLiteral("Not Connected"));
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(), QStringLiteral("Not Connected"));

    // Letters with combining accents, and letters outside the basic plane (surrogate pairs).
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QString::fromUtf8("e\u0301 \U0002000B ");
    window_->WriteColouredField(IDC_STATUS_FIELD, kColourRed, text.toStdString());
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), text);
    EXPECT_EQ(Controls().RichEdit(IDC_STATUS_FIELD)->toolTip(), text);
    const QString shown = window_->StatusLineShown();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString kept = shown.chopped(1);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(text.startsWith(kept));
    EXPECT_FALSE(text.at(kept.size()).isMark()) << "an accent parted from its letter";
    EXPECT_FALSE(text.at(kept.size()).isLowSurrogate()) << "a letter cut in half";

    window_->ShowStatus(kColourBlack, IDS_PARAMETER_UPLOAD_OK);
    EXPECT_EQ(window_->StatusLineShown(), QStringLiteral("Parameter Upload Ok"));
}

// Qt's own texts follow the run's language: the close question's buttons read "是" and "否" in
// Chinese and stay "Yes" and "No" in English.
TEST_F(StatusTest, QuestionButtonsFollowTheLanguage)
{
    const struct {
        const char* lan;
        const char* yes;
        const char* no;
    } cases[] = {{"CN", "是", "否"}, {"EN", "Yes", "No"}, {"CN", "是", "否"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lan);
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + c.lan + "\r\n");
        OpenGimbalPort();
        ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > 0; }));
        QLineEdit* field = Controls().Edit(IDC_ROLL_KP_FIELD);
        field->setText(field->text() == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7"));
        QString yes, no;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            yes = ButtonWords(box->button(QMessageBox::Yes));
            no = ButtonWords(box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        window_->close();
        ASSERT_TRUE(watch.Handled());
        EXPECT_EQ(yes, QString::fromUtf8(c.yes));
        EXPECT_EQ(no, QString::fromUtf8(c.no));
        EXPECT_TRUE(window_->isVisible());
        Controls().Button(IDC_PORT_BUTTON)->click();
    }
}

// With a port open the language switch asks first, and No changes nothing. Yes restarts; the new
// copy opens the same device again, and the plot window and the image that were open.
TEST_F(StatusTest, LanguageSwitchWithAPortOpenAsksAndTheNewCopyReopensWhatWasOpen)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    OpenGimbalPort();
    window_->OnLivePlot();
    const std::string image = directory_.Path() + "/image.cahf";
    ASSERT_TRUE(WriteCahfTestImage(image, 1, 23));
    window_->ChooseFirmware(QString::fromStdString(image));
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
            question = box->windowTitle() + "|" + box->text();
            box->button(answer)->click();
        });
        window_->SwitchLanguage();
        ASSERT_TRUE(watch.Handled());
        EXPECT_EQ(question, QStringLiteral("Switch Language|The Program Restarts In The Other Language And Closes The "
                                           "Port Meanwhile.\nSwitch Now ?"));
        EXPECT_EQ(window_->m_restart, answer == QMessageBox::Yes);
    }
    ASSERT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
    window_.reset();

    // The copy the restart starts.
    CVuzaduVizaRIApp restarted;
    restarted.PrepareSettings(directory_.Path(), "/opt/gimbal/VuzaduVizaRI");
    ASSERT_EQ(restarted.TextLanguage(), Language::Chinese);
    window_ = std::make_unique<CVuzaduVizaRIDlg>(restarted);
    window_->OnInitDialog();
    window_->show();
    ASSERT_TRUE(WaitUntil([&] { return Caption(IDC_PORT_BUTTON) == QStringLiteral("停止调试"); }));
    ASSERT_NE(window_->LivePlot(), nullptr);
    EXPECT_TRUE(window_->LivePlot()->isVisible());
    EXPECT_EQ(window_->FirmwarePath(), image);
    ASSERT_TRUE(gimbal_.ServeUntil([&] { return window_->Session().DownloadsCompleted() > 0; }));

    // Only once: a later start opens nothing by itself.
    const std::string settings = ReadWholeFile(directory_.SettingsPath());
    EXPECT_NE(settings.find("REOPENPORT=0\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("REOPENPLOT=0\r\n"), std::string::npos) << settings;
    window_.reset();  // before the application object it was made with
}

// Without a port open the switch asks nothing and the new copy opens nothing.
TEST_F(StatusTest, LanguageSwitchWithoutAPortAsksNothing)
{
    StartWindow("[Setting]\r\nLAN=CN\r\n");
    window_->SwitchLanguage();
    EXPECT_TRUE(window_->m_restart);
    ASSERT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
    window_.reset();
    StartWindow();
    ServeEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Caption(IDC_PORT_BUTTON), QStringLiteral("Open Port"));
    EXPECT_EQ(window_->LivePlot(), nullptr);
}

}  // namespace
