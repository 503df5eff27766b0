// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_project.h"

#include "channel_conflict.h"
#include "form_text_fit.h"
#include "port_box.h"
#include "port_return.h"
#include "serial_line.h"
#include "stale_fields.h"
#include "status_history_window.h"
#include "text_contrast.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>

#include <span>

using namespace sbus;

namespace {

constexpr int kTickMilliseconds = 50;
// The gimbal answers within a few milliseconds; a tick's own changes wait no longer than this for
// its answer.
constexpr std::chrono::milliseconds kLongestAnswerWait(20);

const char kWindowTitle[] = "S.Bus Setting";
const char kNoAttitude[] = "N/A";
// The status field's text colours, by their style-sheet names.
const char kLinkDownColour[] = "red";
const char kLinkUpColour[] = "green";

QString TranslatedText(const char* text)
{
    return QCoreApplication::translate("QT_Project", text);
}

std::size_t RowOf(GimbalFunction function)
{
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        if (kChannelRows[row].function == function)
            return row;
    }
    return 0;
}

QString AttitudeText(std::uint16_t hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

void SetTextIfChanged(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

void SetToolTipIfChanged(QWidget* widget, const QString& text)
{
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}

}  // namespace

QT_Project::QT_Project(QWidget* parent)
    : QWidget(parent)
    , m_texts(BuildTextSet())
    , m_form(BuildFerrowForm(this, m_texts))
{
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    LangureCharLoad();
    FitFormTexts(this, m_form, m_texts);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    connect(m_tickTimer, &QTimer::timeout, this, &QT_Project::SYS_QTimerUpDate);
    m_paintHold = new AnswerPaintHold(this, kLongestAnswerWait);

    // Only ports that look free now are offered; the first tick adds the others. None is opened:
    // an open raises the modem lines, rewrites the line settings and drops the queued data of
    // another program's line.
    FollowChoiceWithToolTip(m_form.comComboBox);
    for (const host::SerialPortEntry& port : m_portWatch.Ports()) {
        if (host::LookAtPort(port.devicePath).problem == host::PortProblem::None)
            m_shownPorts.push_back(port);
    }
    ShowPorts(m_form.comComboBox, m_shownPorts, m_texts);
    connect(m_form.comComboBox, QOverload<int>::of(&QComboBox::activated), this, [this] { ForgetOnUserAction(); });

    connect(m_form.historyPushButton, &QPushButton::clicked, this, &QT_Project::ShowHistory);

    EnableConnectedControls(false);
    const QString noAttitude = QString::fromLatin1(kNoAttitude);
    for (QLineEdit* field : {m_form.lineEdit, m_form.lineEdit_2, m_form.lineEdit_3})
        field->setText(noAttitude);
    ResetDisplay();
    for (const ChannelRowWidgets& row : m_form.rows)
        row.box->setCurrentIndex(0);
    m_tickTimer->start(kTickMilliseconds);
}

QT_Project::~QT_Project()
{
    delete m_port;
}

void QT_Project::closeEvent(QCloseEvent* event)
{
    // The port goes now rather than when the event loop next turns: after the last window the loop
    // ends, and a deletion left for it would never come, leaving the lock file behind.
    m_returnIdentity.clear();
    if (IsConnected()) {
        SerialLine* port = m_port;
        Disconnect();
        delete port;
    }
    QWidget::closeEvent(event);
}

void QT_Project::my_readuart()
{
    if (m_port == nullptr)
        return;
    const QByteArray received = m_port->ReadAll();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(received.constData()),
                                 static_cast<std::size_t>(received.size()));
    const SbusFeedResult fed = m_link.FeedSbusBytes(bytes);
    if (fed.validFrames > 0)
        ShowLiveFieldsStale(false);
    if (fed.matchedFrames > 0)
        ShowAttitude();
    if (fed.validFrames > 0)
        m_paintHold->Release();
}

void QT_Project::SYS_QTimerUpDate()
{
    if (!IsConnected()) {
        RefreshPortList();
        ForgetPortProblemIfChanged();
        ReconnectIfReturned();
    } else {
        // A port dropped here stays alive until the event loop deletes it. A port that failed to
        // open counts as one in error.
        SerialLine* port = m_port;
        if (!port->IsOpen()) {
            if (port->Lost()) {
                m_returnIdentity = m_connectedIdentity;
                m_returnAwaitsGone = false;
            }
            // A port that never opened lost nothing; its cause is shown instead.
            m_connectionLost = port->Lost();
            Disconnect();
        }
        // The frame is counted either way. It is sent whole or not at all: while the last one
        // has not left, a device that stopped reading would otherwise collect an endless queue.
        const SbusFrame frame = m_link.BuildSbusFrame();
        port->WriteFrame(frame);
    }

    if (!IsConnected() || m_link.silenceTicks() > SbusLink::kSilenceLimit) {
        // Nothing connected is not a loss: only a connection without frames is shown as one.
        if (m_portProblem.has_value() && !IsConnected())
            ShowStatusText(m_portProblem->text.shown, kLinkDownColour, m_portProblem->text.whole);
        else if (!IsConnected() && !m_connectionLost)
            ShowStatusText(QString::fromUtf8(m_texts.notConnected), nullptr);
        else
            ShowStatusText(QString::fromUtf8(m_texts.connectionInterrupt), kLinkDownColour);
        ResetDisplay();
        return;
    }
    ShowLiveFieldsStale(false);
    ShowStatusMessage();
    LoadBoxesIfPending();
    ShowLiveValues();
    m_paintHold->Hold();
}

void QT_Project::on_startPushButton_clicked()
{
    ForgetOnUserAction();
    if (IsConnected())
        Disconnect();
    else if (MayConnectToChosenPort())
        Connect();
}

// The system's console or a UART with no chip is connected to only when the user says so:
// connecting would set the console's line to 115200 raw and send it a frame every 50 ms.
bool QT_Project::MayConnectToChosenPort()
{
    const host::PortNote note = ChosenNote(m_form.comComboBox);
    if (note == host::PortNote::None)
        return true;
    const QString question =
        QString::fromUtf8(m_texts.openSystemPortQuestion)
            .arg(ChosenName(m_form.comComboBox),
                 QString::fromUtf8(note == host::PortNote::SystemConsole ? m_texts.portNoteSystemConsole
                                                                         : m_texts.portNoteNoDevice));
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void QT_Project::LangureCharLoad()
{
    m_textTable.clear();
    for (const char* text : m_texts.table)
        m_textTable.append(QString::fromUtf8(text));
    m_form.startPushButton->setText(TableText(TextEntry::Connect));
    m_form.updatePushButton->setText(TableText(TextEntry::UploadParam));
    m_form.programPushButton->setText(TableText(TextEntry::SaveParam));
}

void QT_Project::on_updatePushButton_clicked()
{
    // The conflict rule has kept the boxes distinct; a box without selection sends 0.
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        const int channel = m_form.rows[row].box->currentText().toInt(nullptr, 10);
        m_link.setOutgoingChannel(kChannelRows[row].function, static_cast<std::uint8_t>(channel));
    }
    m_link.setCurrentCommand(ToolCommand::WriteMapLow);
}

void QT_Project::on_programPushButton_clicked()
{
    m_link.requestSave();
}

void QT_Project::on_DefaultPushButton_clicked()
{
    // The boxes follow from the read-back after the write.
    m_link.setCurrentCommand(ToolCommand::WriteMapLow);
    for (const ChannelRow& row : kChannelRows)
        m_link.setOutgoingChannel(row.function, row.defaultChannel);
}

void QT_Project::on_tiltComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::Pitch, index);
}

void QT_Project::on_headingComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::Yaw, index);
}

void QT_Project::on_modeComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::Mode, index);
}

void QT_Project::on_PWM0ComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::StepZoom, index);
}

void QT_Project::on_PWM1ComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::LinearZoom, index);
}

void QT_Project::on_PWM2ComboBox_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::PhotoRecord, index);
}

void QT_Project::on_modeComboBox_2_currentIndexChanged(int index)
{
    ApplyConflictRule(GimbalFunction::Tracking, index);
}

QString QT_Project::TableText(TextEntry entry) const
{
    return m_textTable.value(static_cast<int>(entry));
}

// The state is a flag that the button's text follows, never read back from the text: desktops
// that add keyboard accelerators put an "&" into button texts on their own.
bool QT_Project::IsConnected() const
{
    return m_connected;
}

// A failed open leaves the port closed, and the next tick disconnects; its cause is shown then.
host::PortDiagnosis QT_Project::Connect()
{
    const QString devicePath = ChosenDevicePath(m_form.comComboBox);
    m_port = new SerialLine(devicePath);
    const host::PortDiagnosis problem = m_port->Problem();
    if (problem.problem != host::PortProblem::None)
        ShowPortProblem(devicePath, problem);
    else
        m_portProblem.reset();
    m_connectedIdentity = ChosenIdentity(m_form.comComboBox);
    connect(m_port, &SerialLine::readyRead, this, &QT_Project::my_readuart);

    m_connected = true;
    m_form.startPushButton->setText(TableText(TextEntry::Disconnect));
    EnableConnectedControls(true);
    m_link.setCurrentCommand(ToolCommand::ReadMapLow);
    m_flags.boxLoadArmed = true;
    return problem;
}

void QT_Project::Disconnect()
{
    m_port->disconnect(this);
    m_port->deleteLater();
    m_port = nullptr;

    m_connected = false;
    m_form.startPushButton->setText(TableText(TextEntry::Connect));
    EnableConnectedControls(false);
    ShowLiveFieldsStale(true);
}

void QT_Project::EnableConnectedControls(bool connected)
{
    m_form.comComboBox->setEnabled(!connected);
    m_form.updatePushButton->setEnabled(connected);
    m_form.programPushButton->setEnabled(connected);
    for (const ChannelRowWidgets& row : m_form.rows)
        row.box->setEnabled(connected);
}

void QT_Project::RefreshPortList()
{
    m_portWatch.Refresh();
    if (m_portWatch.Ports() == m_shownPorts)
        return;
    m_shownPorts = m_portWatch.Ports();
    ShowPorts(m_form.comComboBox, m_shownPorts, m_texts);
}

void QT_Project::ReconnectIfReturned()
{
    if (m_returnIdentity.isEmpty())
        return;
    const int entry =
        host::FindReturnedPort({}, m_shownPorts, m_returnIdentity.toStdString(), host::SameDevice::ByIdentity);
    const bool looksUsable =
        entry >= 0 &&
        host::LookAtPort(DevicePathAt(m_form.comComboBox, entry).toStdString()).problem == host::PortProblem::None;
    if (!looksUsable) {
        m_returnAwaitsGone = false;
        return;
    }
    if (m_returnAwaitsGone)
        return;
    m_form.comComboBox->setCurrentIndex(entry);
    if (Connect().problem == host::PortProblem::None)
        m_returnIdentity.clear();
    else
        m_returnAwaitsGone = true;
}

void QT_Project::ShowPortProblem(const QString& devicePath, const host::PortDiagnosis& problem)
{
    m_portProblem = PortProblemShown{devicePath, host::LookAtPort(devicePath.toStdString()).problem,
                                     DescribePortProblem(m_texts, problem)};
}

void QT_Project::ForgetPortProblemIfChanged()
{
    if (m_portProblem && host::LookAtPort(m_portProblem->devicePath.toStdString()).problem != m_portProblem->looked)
        m_portProblem.reset();
}

// Pressing the button or picking a port ends what the window showed or waited for on its own.
void QT_Project::ForgetOnUserAction()
{
    m_portProblem.reset();
    m_returnIdentity.clear();
    m_connectionLost = false;
}

// The live fields keep their last values, greyed: what the gimbal last said stays readable, and
// nothing suggests that it is current.
void QT_Project::ResetDisplay()
{
    m_link.ResetLink();
    ShowLiveFieldsStale(true);
    ResetTickFlags(m_flags);
}

void QT_Project::ShowLiveFieldsStale(bool stale)
{
    const QString notCurrent = QString::fromUtf8(m_texts.notCurrent);
    for (const ChannelRowWidgets& row : m_form.rows) {
        ShowStale(row.slider, stale, notCurrent);
        ShowStale(row.value, stale, notCurrent);
    }
    for (QLineEdit* field : {m_form.lineEdit, m_form.lineEdit_2, m_form.lineEdit_3})
        ShowStale(field, stale, notCurrent);
}

void QT_Project::ShowStatusText(const QString& text, const char* colourName, const QString& whole)
{
    SetLinkColour(colourName);
    SetTextIfChanged(m_form.linkStatusLineEdit, text);
    // Hovering shows the whole text, however narrow the field.
    SetToolTipIfChanged(m_form.linkStatusLineEdit, whole.isEmpty() ? text : whole);
    if (m_history.Add(whole.isEmpty() ? text : whole, QTime::currentTime()) && m_historyWindow != nullptr)
        m_historyWindow->ShowLines(m_history.Lines());
}

void QT_Project::ShowHistory()
{
    if (m_historyWindow == nullptr)
        m_historyWindow = new StatusHistoryWindow(QString::fromUtf8(m_texts.historyTitle), this);
    m_historyWindow->ShowLines(m_history.Lines());
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

void QT_Project::SetLinkColour(const char* colourName)
{
    if (colourName == nullptr) {
        if (!m_form.linkStatusLineEdit->styleSheet().isEmpty())
            m_form.linkStatusLineEdit->setStyleSheet(QString());
        return;
    }
    // On a dark palette's field red and green are hard to read: a lighter shade of each is used
    // there, and the colour itself everywhere else.
    const QColor colour(QString::fromLatin1(colourName));
    const QColor shade = LegibleShade(colour, m_form.linkStatusLineEdit->palette().color(QPalette::Base));
    const QString style = QStringLiteral("color:") + (shade == colour ? QString::fromLatin1(colourName) : shade.name());
    // Setting a style sheet re-polishes the field; the tick only does it on a change.
    if (m_form.linkStatusLineEdit->styleSheet() != style)
        m_form.linkStatusLineEdit->setStyleSheet(style);
}

void QT_Project::ShowStatusMessage()
{
    const StatusMessage message = RunStatusMessage(m_link, m_flags);
    ShowStatusText(QString::fromUtf8(StatusMessageText(m_texts, message)), kLinkUpColour);
}

void QT_Project::LoadBoxesIfPending()
{
    if (!TakeBoxLoad(m_flags))
        return;
    // boxLoadArmed stays set meanwhile, so a box that briefly matches one not yet loaded is
    // put right without a warning.
    for (const std::size_t row : kBoxLoadOrder) {
        const int index = m_link.readBackChannel(kChannelRows[row].function) - 1;
        m_form.rows[row].box->setCurrentIndex(index);
    }
    m_flags.boxLoadArmed = false;
}

void QT_Project::ShowLiveValues()
{
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        const int value = m_link.liveValue(kChannelRows[row].function);
        const QString text = QString::number(value);
        // The slider's range limits the knob, not the number in the field.
        m_form.rows[row].slider->setValue(value);
        if (m_form.rows[row].value->toPlainText() != text)
            ShowFieldValue(m_form.rows[row].value, text);
    }
}

void QT_Project::ShowAttitude()
{
    const Attitude& attitude = m_link.attitude();
    SetTextIfChanged(m_form.lineEdit, AttitudeText(attitude.roll));
    SetTextIfChanged(m_form.lineEdit_2, AttitudeText(attitude.pitch));
    SetTextIfChanged(m_form.lineEdit_3, AttitudeText(attitude.yaw));
}

void QT_Project::ApplyConflictRule(GimbalFunction function, int index)
{
    const std::size_t row = RowOf(function);
    std::array<int, kChannelRowCount> indices{};
    for (std::size_t i = 0; i < kChannelRowCount; ++i)
        indices[i] = m_form.rows[i].box->currentIndex();
    const std::optional<int> correction = ChannelConflictCorrection(indices, row, index, m_link.readBackMap());
    if (!correction)
        return;

    // Setting the box runs this rule again for the corrected index; only the outermost call
    // warns, so one refused choice gives one warning.
    const bool outermost = !m_correctingBox;
    m_correctingBox = true;
    m_form.rows[row].box->setCurrentIndex(*correction);
    if (!outermost)
        return;
    m_correctingBox = false;
    if (!m_flags.boxLoadArmed)
        QMessageBox::about(this, TranslatedText(m_texts.warningTitle), TranslatedText(m_texts.warningText));
}
