// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_project.h"

#include "channel_conflict.h"
#include "form_text_fit.h"
#include "port_names.h"
#include "text_contrast.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>

#include <span>

using namespace sbus;

namespace {

constexpr int kTickMilliseconds = 50;
// The gimbal answers within a few milliseconds; a tick's own changes wait no longer than this for
// its answer.
constexpr std::chrono::milliseconds kLongestAnswerWait(20);
constexpr qint32 kBaudRate = 115200;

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

}  // namespace

QT_Project::QT_Project(QWidget* parent)
    : QWidget(parent)
    , m_texts(BuildTextSet())
    , m_form(BuildFerrowForm(this, m_texts))
    , m_portList("/dev", SystemPortNames, VirtualPortNames)
{
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    LangureCharLoad();
    FitFormTexts(this, m_form, m_texts);

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    connect(m_tickTimer, &QTimer::timeout, this, &QT_Project::SYS_QTimerUpDate);
    m_paintHold = new AnswerPaintHold(this, kLongestAnswerWait);

    // Only ports that can be opened now are offered; the first tick adds the others if the
    // count differs.
    QSerialPort probe;
    for (const QString& name : m_portList.Names()) {
        probe.setPortName(name);
        if (probe.open(QIODevice::ReadWrite)) {
            m_form.comComboBox->addItem(name);
            probe.close();
            ++m_portCount;
        }
    }

    EnableConnectedControls(false);
    ResetDisplay();
    for (const ChannelRowWidgets& row : m_form.rows)
        row.box->setCurrentIndex(0);
    m_tickTimer->start(kTickMilliseconds);
}

QT_Project::~QT_Project()
{
    delete m_port;
}

void QT_Project::my_readuart()
{
    if (m_port == nullptr)
        return;
    const QByteArray received = m_port->readAll();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(received.constData()),
                                 static_cast<std::size_t>(received.size()));
    const SbusFeedResult fed = m_link.FeedSbusBytes(bytes);
    if (fed.matchedFrames > 0)
        ShowAttitude();
    if (fed.validFrames > 0)
        m_paintHold->Release();
}

void QT_Project::SYS_QTimerUpDate()
{
    if (!IsConnected()) {
        RefreshPortList();
    } else {
        // A port dropped here stays alive until the event loop deletes it.
        QSerialPort* port = m_port;
        if (port->error() != QSerialPort::NoError)
            Disconnect();
        const SbusFrame frame = m_link.BuildSbusFrame();
        if (port->isOpen())
            port->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    }

    if (!IsConnected() || m_link.silenceTicks() > SbusLink::kSilenceLimit) {
        SetLinkColour(kLinkDownColour);
        SetTextIfChanged(m_form.linkStatusLineEdit, QString::fromUtf8(m_texts.connectionInterrupt));
        ResetDisplay();
        return;
    }
    SetLinkColour(kLinkUpColour);
    ShowStatusMessage();
    LoadBoxesIfPending();
    ShowLiveValues();
    m_paintHold->Hold();
}

void QT_Project::on_startPushButton_clicked()
{
    if (IsConnected())
        Disconnect();
    else
        Connect();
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

void QT_Project::Connect()
{
    // A failed open is not examined here: the port reports the error and the next tick
    // disconnects.
    m_port = new QSerialPort;
    m_port->setPortName(m_form.comComboBox->currentText());
    m_port->open(QIODevice::ReadWrite);
    m_port->setBaudRate(kBaudRate, QSerialPort::AllDirections);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    connect(m_port, &QSerialPort::readyRead, this, &QT_Project::my_readuart);

    m_connected = true;
    m_form.startPushButton->setText(TableText(TextEntry::Disconnect));
    EnableConnectedControls(true);
    m_link.setCurrentCommand(ToolCommand::ReadMapLow);
    m_flags.boxLoadArmed = true;
}

void QT_Project::Disconnect()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::AllDirections);
    m_port->disconnect(this);
    m_port->deleteLater();
    m_port = nullptr;

    m_connected = false;
    m_form.startPushButton->setText(TableText(TextEntry::Connect));
    EnableConnectedControls(false);
    const QString noAttitude = QString::fromLatin1(kNoAttitude);
    for (QLineEdit* field : {m_form.lineEdit, m_form.lineEdit_2, m_form.lineEdit_3})
        SetTextIfChanged(field, noAttitude);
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
    const QStringList names = m_portList.Names();
    if (names.size() == m_portCount)
        return;
    m_portCount = names.size();
    m_form.comComboBox->clear();
    m_form.comComboBox->addItems(names);
}

void QT_Project::ResetDisplay()
{
    m_link.ResetLink();
    const QString zero = QStringLiteral("0");
    for (const ChannelRowWidgets& row : m_form.rows) {
        row.slider->setValue(0);
        if (row.value->toPlainText() != zero)
            ShowFieldValue(row.value, zero);
    }
    const QString noAttitude = QString::fromLatin1(kNoAttitude);
    for (QLineEdit* field : {m_form.lineEdit, m_form.lineEdit_2, m_form.lineEdit_3})
        SetTextIfChanged(field, noAttitude);
    ResetTickFlags(m_flags);
}

void QT_Project::SetLinkColour(const char* colourName)
{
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
    SetTextIfChanged(m_form.linkStatusLineEdit, QString::fromUtf8(StatusMessageText(m_texts, message)));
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
