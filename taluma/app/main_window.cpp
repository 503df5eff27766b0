// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "gimbal_frame_receiver.h"
#include "parameter_editor_window.h"
#include "repaint_pacer.h"
#include "text_table.h"
#include "vexo_led.h"
#include "vexo_progress_bar.h"
#include "vuzaduvizari_app.h"
#include "window_icon.h"
#include "window_events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Builds the program's main dialog, wires its controls and runs its life from start to teardown.
// Received frames wait in the mailbox; a 10 ms timer, or an event when that timer sleeps, hands
// them to the session, which reports back to this window and to the telemetry feed. Changes in the
// parameter controls go into the unsent marks and the undo history. OnInitDialog has to run first,
// since it creates the controls that the handlers use, and OnDestroy ends the work once.
constexpr std::chrono::milliseconds kWindowTimerPeriod(10);

// Puts a widget of the owner's into a custom area of the layout.
template <typename Widget>
Widget* FillCustomArea(QFrame* area)
{
    // The area must already have a layout. As the widget's parent, it also deletes it.
    auto* widget = new Widget(area);
    area->layout()->addWidget(widget);
    return widget;
}

}  // namespace

// The session and the transmitter take references to other members, so the header has to declare
// the parameters and the port ahead of them. No control exists until OnInitDialog.
CVuzaduVizaRIDlg::CVuzaduVizaRIDlg(CVuzaduVizaRIApp& app, QWidget* parent)
    : QDialog(parent)
    , FrameMailbox(this)
    , m_app(app)
    , m_icon(TalumaIcon())
    , m_session(m_parameters, *this)
    , m_transmitter(m_session, m_parameters, m_serial_port)
{
    m_session.SetTelemetryListener(&m_telemetry_feed);
    m_telemetry_feed.SetRecordingFailureHandler([this] {
        ShowStatus(kColourRed, IDS_RECORDING_WRITE_FAILED);
        ShowRecordingState();
    });
    // The pointer leads into the session's own optional, so it is good only while that value
    // stands; null means that the gimbal's parameters are not known yet.
    m_telemetry_feed.SetGimbalParametersSource([this] {
        const std::optional<ParameterSet>& gimbal = m_session.GimbalParameters();
        return gimbal ? &*gimbal : nullptr;
    });
    m_telemetry_feed.SetLinkCountsSource([this] {
        return LinkCounts{m_serial_port.FramesSent(), m_session.FramesReceived(), m_session.CrcFailures(),
                          ReceiveResynchronisations(), m_session.LinkLosses()};
    });
    m_window_timer.setTimerType(Qt::PreciseTimer);
    m_window_timer.setInterval(kWindowTimerPeriod);
    connect(&m_window_timer, &QTimer::timeout, this, &CVuzaduVizaRIDlg::OnTimer);
}

CVuzaduVizaRIDlg::~CVuzaduVizaRIDlg()
{
    // The controls lose their focus as the base class deletes them, after this window has ceased
    // to be one: the application must not tell it any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Covers a window deleted without having been closed through done(); after a normal close, or
    // when the window never started, it returns at once.
    OnDestroy();
}

QString CVuzaduVizaRIDlg::Text(int text_number) const
{
    return QString::fromUtf8(LookupText(text_number, m_app.TextLanguage()));
}

void CVuzaduVizaRIDlg::CreateControls()
{
    auto* client = new QWidget(this);
    m_controls = std::make_unique<DialogHost>(client, m_app.TextLanguage());
    const DialogHost& controls = *m_controls;

    m_port_list = controls.ComboBox(IDC_PORT_LIST);
    m_status_field = controls.RichEdit(IDC_STATUS_FIELD);
    m_gimbal_state_field = controls.RichEdit(IDC_GIMBAL_STATE_FIELD);
    m_error_code_field = controls.RichEdit(IDC_ERROR_CODE_FIELD);
    m_calibration_code_field = controls.RichEdit(IDC_CALIBRATION_CODE_FIELD);
    const std::pair<int, QTextEdit*> coloured_fields[] = {{IDC_STATUS_FIELD, m_status_field},
                                                          {IDC_GIMBAL_STATE_FIELD, m_gimbal_state_field},
                                                          {IDC_ERROR_CODE_FIELD, m_error_code_field},
                                                          {IDC_CALIBRATION_CODE_FIELD, m_calibration_code_field}};
    for (const auto& [number, field] : coloured_fields) {
        // A change to a field's document drops the text remembered for it, whoever made the
        // change. The number is captured by value because the handler outlives the loop.
        connect(field->document(), &QTextDocument::contentsChanged, this,
                [this, number = number] { m_coloured_texts.remove(number); });
    }
    m_lamp = FillCustomArea<CVexoLed>(controls.Custom(IDC_LAMP));
    m_progress_bar = FillCustomArea<CVexoProgressBar>(controls.Custom(IDC_PROGRESS_BAR));
    SetUpUnsentChanges(client);

    CreateMenu();

    // The client area scrolls where the whole layout is taller or wider than the screen.
    m_client_scroll = new QScrollArea(this);
    m_client_scroll->setFrameShape(QFrame::NoFrame);
    // The client keeps its own size, so scroll bars can appear; a resizable one would be fitted to
    // the viewport instead.
    m_client_scroll->setWidgetResizable(false);
    // Not a stop of the tab order itself: Tab scrolls each control it reaches into view.
    m_client_scroll->setFocusPolicy(Qt::NoFocus);
    m_client_scroll->setWidget(client);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menu_bar);
    layout->addWidget(m_client_scroll);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it follows when
    // the content's size changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CVuzaduVizaRIDlg::OnInitDialog()
{
    if (m_started)
        return;
    // Set before anything is built, because OnDestroy does nothing until this is true.
    m_started = true;

    CreateControls();
    ConnectHandlers();
    SetUpStatusLine();
    setWindowIcon(m_icon);
    setWindowTitle(QString::fromStdString(m_app.BaseName()));
    // CustomizeWindowHint drops the default decorations, so just the listed ones remain. Changing
    // flags hides a window that is already visible, hence this comes before exec() shows it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    SetAngleLabels();
    EnableCommandButtons(false);
    for (int control : {IDC_UPGRADE_BUTTON, IDC_GIMBAL_STATE_FIELD, IDC_STATUS_FIELD, IDC_ERROR_CODE_FIELD,
                        IDC_CALIBRATION_CODE_FIELD})
        m_controls->Control(control)->setEnabled(false);
    LoadWindowSettings();
    SetupToolTips();
    m_controls->RadioButton(IDC_VIEW_3D_RADIO)->setChecked(true);
    // Position -1 leaves these lists without a choice, where Qt would otherwise preselect the
    // first item of a filled list.
    for (int list : {IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST,
                     IDC_SENSOR_Z_INDEX_LIST})
        m_controls->ComboBox(list)->setCurrentIndex(-1);
    m_view_3d.Init(m_controls->Custom(IDC_ATTITUDE_VIEW), 0, 1.0);
    m_view_3d.Update(0.0, 0.0, 0.0);
    // The loader opens the device that the port list showed, as the port button does.
    m_loader.Init(this, [this] { return m_port_table; });

    // The refresh comes first: the remembered device is looked up in the table it has just read.
    RefreshPortList();
    ChooseRememberedPort();

    new RepaintPacer(this, &m_window_timer);
    m_serial_port.SetReceiver(this, OnSerialBytes);
    SetUpPortReturn();
    m_window_timer.start();
    StartTransmitter();
    RefreshParameterFields();
    ShowWholeWindow(m_whole_window);
    // Taken after the fields have been filled, so the starting values are what the first edit is
    // compared with and not an edit themselves.
    m_recorded_texts = ShownParameterTexts();
    m_history_started = true;
    ShowValuesCurrent();
    RestoreAfterLanguageSwitch();
    // Installed on the application, the filter sees the events of every widget on this thread,
    // other windows included; IsOwnKeyboardEvent narrows the key handling to this one.
    qApp->installEventFilter(this);

    // Keyboard focus to the first control of the tab order.
    for (const ControlEntry& entry : DialogControls()) {
        QWidget* widget = m_controls->Control(entry.number);
        if (widget != nullptr && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

// Without its thread no frame would ever go out: the user must learn why the gimbal stays
// silent.
void CVuzaduVizaRIDlg::StartTransmitter()
{
    // Colours are 0xBBGGRR, so 0x0000FF is red.
    if (!m_transmitter.Start())
        ShowStatus(0x0000FF, IDS_FRAME_SENDING_NOT_STARTED);
}

int CVuzaduVizaRIDlg::DoModal()
{
    // Does nothing when the window was started before. Teardown runs inside done(), so it is over
    // by the time exec() returns.
    OnInitDialog();
    return exec();
}

void CVuzaduVizaRIDlg::ConnectHandlers()
{
    const DialogHost& controls = *m_controls;
    connect(controls.Button(IDC_PORT_BUTTON), &QPushButton::clicked, this, &CVuzaduVizaRIDlg::OnPortButton);
    // activated comes from the user's choices alone, while currentIndexChanged on the next line
    // also follows changes made by the program.
    connect(m_port_list, qOverload<int>(&QComboBox::activated), this, &CVuzaduVizaRIDlg::OnPortListChanged);
    connect(m_port_list, qOverload<int>(&QComboBox::currentIndexChanged), this, &CVuzaduVizaRIDlg::ShowChosenPort);
    connect(controls.Button(IDC_UPLOAD_PARAMETER_BUTTON), &QPushButton::clicked, this, &CVuzaduVizaRIDlg::StartUpload);
    connect(controls.Button(IDC_DOWNLOAD_PARAMETER_BUTTON), &QPushButton::clicked, this,
            [this] { m_session.StartDownload(); });
    connect(controls.Button(IDC_OPEN_PARAMETER_FILE_BUTTON), &QPushButton::clicked, this,
            &CVuzaduVizaRIDlg::OnOpenParameterFile);
    connect(controls.Button(IDC_SAVE_PARAMETER_FILE_BUTTON), &QPushButton::clicked, this,
            &CVuzaduVizaRIDlg::OnSaveParameterFile);
    connect(controls.Button(IDC_OPEN_FIRMWARE_BUTTON), &QPushButton::clicked, this, &CVuzaduVizaRIDlg::OnOpenFirmware);
    connect(controls.Button(IDC_UPGRADE_BUTTON), &QPushButton::clicked, this, &CVuzaduVizaRIDlg::OnUpgradeButton);
    for (const CommandEntry& command : CommandTable()) {
        // The handler keeps a reference to the table entry, so the table has to outlive this
        // window.
        connect(controls.Button(command.button), &QPushButton::clicked, this,
                [this, &command] { OnCommandButton(command); });
    }
    const auto changed_choice = [this] {
        UpdateUnsentMarks();
        RecordParameterEdit(false);
    };
    // Each row is wired by the kind of its control: edit field, list or check box. The row is
    // captured by value, as the loop variable is gone when the signal comes.
    for (std::size_t row = 0; row < kParameterTable.size(); ++row) {
        const int control = kParameterTable[row].control;
        if (QLineEdit* field = controls.Edit(control)) {
            connect(field, &QLineEdit::textChanged, this, [this, row] {
                OnParameterFieldChanged(row);
                RecordParameterEdit(m_typing);
            });
        } else if (QComboBox* list = controls.ComboBox(control)) {
            // Typing over the chosen item chooses nothing, as much as choosing another does.
            connect(list, &QComboBox::editTextChanged, this, changed_choice);
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, changed_choice);
        } else if (QCheckBox* box = controls.CheckBox(control)) {
            connect(box, &QCheckBox::toggled, this, changed_choice);
        }
    }
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // Zero is skipped when the counter wraps: 4294967295 is followed by 1.
        if (++m_typing_session == 0)
            m_typing_session = 1;
    });
}

void CVuzaduVizaRIDlg::OnTimer()
{
    // Waiting frames go in before the watchdog tick, so the link is judged with everything
    // received so far taken into account.
    ApplyWaitingFrames();
    m_session.WatchdogTick();
    ShowValuesCurrent();
    const GimbalTelemetry& telemetry = m_session.Telemetry();
    m_view_3d.Update(telemetry.roll_angle, telemetry.pitch_angle, telemetry.yaw_angle);
    // Once the loss has been announced, a tick changes nothing until a frame comes: the count
    // only grows past the point that matters and the view already shows the last attitude. The
    // timer sleeps meanwhile and the next frame wakes it.
    if (!m_session.LinkAlive() && SleepUntilNextFrame())
        m_window_timer.stop();
}

void CVuzaduVizaRIDlg::ApplyWaitingFrames()
{
    TakeGimbalFrames(m_taken_frames);
    // While this is set, changes that the session makes to the controls can be told from the
    // user's own edits. It also covers TakeGimbalParameters, and is cleared before the history
    // follows the transfers.
    m_applying_frames = true;
    for (const FrameMailbox::Frame& frame : m_taken_frames) {
        // The feed is its telemetry listener, so it has to know the arrival time before the
        // session handles the frame: several frames taken in one tick keep their own times.
        m_telemetry_feed.OnFrameArrived(frame.arrived);
        m_session.OnGimbalFrame(frame.bytes.data());
    }
    TakeGimbalParameters();
    m_applying_frames = false;
    FollowTransfersInHistory();
    TellRecordingOfGimbalParameters();
    ShowValuesCurrent();
}

bool CVuzaduVizaRIDlg::event(QEvent* event)
{
    if (event->type() == kGimbalFrameEventType) {
        // An event posted before teardown can still be delivered after it; starting the timer then
        // would undo the stop in OnDestroy. The event counts as handled either way.
        if (!m_destroyed) {
            ApplyWaitingFrames();
            m_window_timer.start();
        }
        return true;
    }
    if (event->type() == kLoaderNotificationEventType) {
        OnLoaderNotification(static_cast<LoaderNotificationEvent*>(event)->Notification());
        return true;
    }
    return QDialog::event(event);
}

bool CVuzaduVizaRIDlg::IsOwnKeyboardEvent(QObject* watched) const
{
    // Guards the cast below. isAncestorOf holds only within the same window, so keys pressed in
    // the editor or plot windows are not taken here.
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == this || isAncestorOf(widget);
}

bool CVuzaduVizaRIDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true swallows the
    // press even when no upload starts, which keeps it from a default button.
    if (event->type() == QEvent::KeyPress && IsOwnKeyboardEvent(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter uploads while the gimbal answers, and never presses a button or closes.
            if (m_session.LinkAlive())
                StartUpload();
            return true;
        }
    }
    // Runs before the list handles the event itself; the event is then passed on, so the list
    // still opens.
    if (IsPortListOpening(watched, event))
        OnPortListDropDown();
    return QDialog::eventFilter(watched, event);
}

void CVuzaduVizaRIDlg::done(int result)
{
    // The base class first hides the dialog and stores the result; then the teardown runs on a
    // window no longer on screen.
    QDialog::done(result);
    OnDestroy();
}

void CVuzaduVizaRIDlg::OnDestroy()
{
    if (!m_started || m_destroyed)
        return;
    // Set first, so that a second call returns early and frame events arriving from here on are
    // ignored.
    m_destroyed = true;
    // It reads the window until it is gone.
    delete m_parameter_editor;
    qApp->removeEventFilter(this);
    m_window_timer.stop();
    StopWaitingForPort();
    // The sending thread uses the port and the parameters, so it is stopped before the port
    // closes. The settings are saved in between, while the controls still exist.
    m_transmitter.Stop();
    SaveWindowSettings();
    m_serial_port.Close();
    m_telemetry_feed.StopRecording();
}
