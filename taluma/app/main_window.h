// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "attitude_view.h"
#include "command_table.h"
#include "control_ids.h"
#include "dialog_host.h"
#include "frame_mailbox.h"
#include "frame_session.h"
#include "firmware_loader.h"
#include "frame_transmitter.h"
#include "gimbal_view.h"
#include "parameter_changes.h"
#include "parameter_file.h"
#include "parameter_editor_host.h"
#include "parameter_editor_window.h"
#include "live_plot_window.h"
#include "message_history_window.h"
#include "parameter_set.h"
#include "port_watch_loop.h"
#include "serial_port.h"
#include "serial_port_table.h"
#include "telemetry_feed.h"
#include "telemetry_text.h"
#include "text_ids.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CVexoLed;
class CVexoProgressBar;
class CVuzaduVizaRIApp;
class ElidedStatusLine;
class QComboBox;
class QLabel;
class QMenuBar;
class QScrollArea;
class QTextEdit;
class ReadOnlyField;

// The program's one window, built from the layout IDD_VUZADUVIZARI_DIALOG in the run's language.
// Only the upper-left frame IDC_SHOWN_FRAME is on screen; every other control exists all the same.
// It owns the serial port, the frame link's transmit side, the parameters, the frame session
// and every control, and shows what the frame session reports (GimbalView). Received frames
// wait in its FrameMailbox for the next tick of the window timer.
//
// Everything here runs on the window thread.
class RecordingReviewWindow;

class CVuzaduVizaRIDlg : public QDialog, public gimbal::GimbalView, public FrameMailbox, public ParameterEditorHost {
    Q_OBJECT

public:
    explicit CVuzaduVizaRIDlg(CVuzaduVizaRIApp& app, QWidget* parent = nullptr);
    ~CVuzaduVizaRIDlg() override;

    // Window start: creates the controls and starts the timers and the transmit thread. Runs
    // once; DoModal runs it when nobody did before.
    void OnInitDialog();
    // Shows the window modally; returns when it has closed and has been torn down.
    int DoModal();

    // The coloured one-line fields: whole content replaced by the text in the colour
    // (0xBBGGRR), 10.5 points, on the fields' background colour.
    void WriteColouredField(int control, std::uint32_t colour, const std::string& text) override;
    void ShowStatus(std::uint32_t colour, int text_number) override;
    // The same for a text whose "%s" places are filled with the values.
    void ShowFilledStatus(std::uint32_t colour, int text_number, std::initializer_list<std::string_view> values);
    void ShowGimbalState(int text_number) override;
    // The 22 operating buttons as a group.
    void EnableCommandButtons(bool on);

    // Settings of the window (read at start, written back at teardown).
    void LoadWindowSettings();
    void SaveWindowSettings();
    // Keeps text (written back unchanged at teardown) and fills the list with its names.
    void FillTypeList(QComboBox* list, std::string& kept_text, const std::string& text);
    // Menu command ID_LANGUAGE_SWITCH: the other language, then a restart. With a port open it
    // asks first; the new copy opens the same device again, and the plot window when it was open.
    void SwitchLanguage();
    // The help pop-up's item: program, version and licence in a box modal to the window.
    void OnAbout();
    void SetAngleLabels();

    // Port selection.
    void RefreshPortList();
    int SelectedPortNumber();
    void OnPortListDropDown();
    void OnPortListChanged();
    void OnPortButton();
    // Device path of port number port_number in the table the list showed at its last refresh;
    // empty for 0 or a number beyond it.
    std::string PortDevicePath(int port_number) const;

    // Parameter editing.
    void OnParameterFieldChanged(std::size_t parameter_row);
    void RefreshParameterFields() override;
    void CaptureSelectors() override;
    // Selectors (chosen list positions, -1 for none) and flags (check states) as the lists and
    // boxes hold them, in table rows; 0 in the rows of reals.
    std::array<std::int32_t, gimbal::kParameterCount> ControlIntegers() const;
    void SetListSelection(int control, int index) override;
    void SetCheckState(int control, int state) override;
    void SetupToolTips();

    // Parameter files: the open and save buttons with their file dialogs, and the two transfers.
    // Load gives what it read of the file; it changes nothing when the file cannot be read
    // (nothing) or holds nothing to take (the reading is Refused()). Keys the file lacks keep
    // their values. Save reports false, having changed nothing, when the file cannot be written.
    void OnOpenParameterFile();
    void OnSaveParameterFile();
    // What the open button does with the file chosen in its dialog: load it and say on the
    // status line what it held: "Open Parameter From File Ok" in black for a complete file, in
    // red the refusal or the counts of missing, unreadable and out-of-range keys.
    void OpenParameterFile(const QString& path);
    std::optional<gimbal::ParameterFileReading> LoadParameterFile(const std::string& path);
    bool SaveParameterFile(const std::string& path);
    // The last parameter file that could be read, and what it held key by key as the window
    // took it (a type position beyond its list counts as out of range); nothing before the
    // first. The parameters listener hears of each new one.
    const std::optional<gimbal::ParameterFileLoad>& LastParameterFileLoad() const override
    {
        return m_parameter_file_load;
    }

    // Changes not yet on the gimbal: what the controls show against the session's record of what
    // the gimbal holds. Before the gimbal has reported its parameters (a download) or
    // acknowledged an upload there is nothing to compare with and nothing counts as changed.
    // Starts an upload ("Upload  Parameter", Enter).
    void StartUpload();
    // The parameters whose controls show something other than the gimbal last reported, in table
    // rows.
    const std::bitset<gimbal::kParameterCount>& UnsentChanges() const override { return m_unsent; }
    // True when no change would be lost, else what the user answers to the question (a text
    // number) in a Yes/No box.
    bool MayLoseUnsentChanges(int question_text);

    // What the gimbal holds of its parameters: what it last reported, or what an upload it
    // acknowledged carried; empty before either. The marks, the editor and the comparison with a
    // file read it here.
    const std::optional<gimbal::ParameterSet>& GimbalParameters() const override
    {
        return m_session.GimbalParameters();
    }

    // The parameter editor ("Parameters..." of the view pop-up): one window, raised when open.
    void OnParameterEditor();
    ParameterEditorWindow* ParameterEditor() const { return m_parameter_editor; }
    // The rest of what the editor needs of the window.
    texts::Language TextLanguage() const override;
    gimbal::ParameterTexts ShownParameterTexts() const override;
    std::string ShownParameterText(std::size_t row) const override;
    QStringList ListItems(std::size_t row) const override;
    void EditParameter(std::size_t row, const std::string& text, bool typed) override;
    void EditParameters(const ParameterEdits& edits) override;
    // Every edit of a parameter since the last download, in the editor or in this window, one
    // step at a time.
    QUndoStack& UndoHistory() override { return m_parameter_history; }
    QPushButton* WindowButton(int control) const override;
    void SetParametersListener(std::function<void()> listener) override;
    QString AskFileToCompare() override;

    // Firmware upgrade: the two firmware buttons and the loader's notifications (window thread).
    void OnOpenFirmware();
    // What "Open Firmware" does with the image chosen in its dialog: checked as the loader will
    // check it, it becomes the next upgrade's image and the status line names its version and
    // device type; a file that is no valid image is refused there, with the reason.
    void ChooseFirmware(const QString& path);
    void OnUpgradeButton();
    void OnLoaderNotification(const firmware::LoaderNotification& notification);

    // A file handed to the program (its command line, or a second start): by its extension, a
    // parameter file is opened and a firmware image chosen as their buttons do after their
    // dialogs; any other file is refused on the status line.
    void OpenGivenFile(const QString& path);

    // Command buttons.
    void OnCommandButton(const gimbal::CommandEntry& command);

    // The view pop-up: the live plot window (one, raised when open), and a telemetry recording
    // started into a file chosen in a dialog, or stopped.
    void OnLivePlot();
    void OnRecordTelemetry();
    // "Messages...": the window with the status line's history (one, raised when open).
    void OnMessages();
    // Starts a recording into the file; says on the status line when it cannot be written.
    bool StartRecording(const QString& path);
    // "Open Recording...": a recording chosen in a dialog, in a review window of its own; and
    // the same for a given file.
    void OnOpenRecording();
    RecordingReviewWindow* OpenRecording(const QString& path);
    // The view pop-up's "Whole Window": every control of the layout on screen, or only the shown
    // frame (the default). Kept in the settings.
    void ShowWholeWindow(bool whole);
    bool WholeWindowShown() const { return m_whole_window; }
    // Sizes the client area to what is shown, scrolled where the screen's free area (available,
    // in screen pixels) is too small for it, and keeps the window inside that area.
    void FitToScreen(const QRect& available);
    // The area that scrolls over the controls.
    QScrollArea* ClientScroll() const { return m_client_scroll; }

    // The rest of the frame session's view.
    void SetControlText(int control, const std::string& text) override;
    void ShowTelemetry(const std::vector<gimbal::TelemetryFieldText>& fields) override;
    void SetLampColour(std::optional<std::uint32_t> colour) override;
    void SetProgressPosition(std::int32_t position) override;

    // For the application object and for tests.
    const DialogHost& Controls() const { return *m_controls; }
    gimbal::FrameSession& Session() { return m_session; }
    const gimbal::ParameterSet& Parameters() const { return m_parameters; }
    CVexoLed* Lamp() const { return m_lamp; }
    CVexoProgressBar* ProgressBar() const { return m_progress_bar; }
    const std::string& FirmwarePath() const { return firmware_path; }
    QMenuBar* MenuBar() const { return m_menu_bar; }
    const TelemetryFeed& Feed() const { return m_telemetry_feed; }
    LivePlotWindow* LivePlot() const { return m_live_plot; }
    // The last texts of the status line, with their times.
    const messages::MessageHistory& StatusHistory() const { return m_status_history; }
    MessageHistoryWindow* MessagesWindow() const { return m_messages_window; }
    // What the status line shows: its text, or the start of it and "…" when it is too long.
    QString StatusLineShown() const;
    // False while the live fields show values that are not current.
    bool LiveValuesShownCurrent() const { return m_values_shown_current.value_or(false); }
    bool AttitudeViewDimmed() const { return m_view_3d.Dimmed(); }
    // The text of the run's language with that number.
    QString Text(int text_number) const override;

    bool m_restart = false;

    static constexpr std::size_t kStatusHistoryLength = 500;

    int m_port_number = 0;
    int m_port_index = 0;
    int m_port_count = 0;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void CreateControls();
    void CreateMenu();
    void ConnectHandlers();
    void OnTimer();
    // Hands the frames received since the last call to the session, oldest first.
    void ApplyWaitingFrames();
    void OnDestroy();
    bool IsPortOpen() const;
    // The port's state and the captions that show it: open with "Close Port" and the command
    // buttons enabled, closed with "Open Port" and them disabled.
    void ShowPortState(bool open);
    // The upgrade's state and the caption of its button that shows it.
    void ShowUpgradeState(bool running);
    // After a refresh: the remembered device wherever it now sits, else the kept position.
    void ChooseRememberedPort();
    // Identity of the device the list's choice names; empty when none is chosen.
    std::string ChosenPortIdentity() const;
    // Whether the chosen port may be opened: the system's own only after the user said yes.
    bool MayOpenChosenPort();
    // The closed list shows the start of the chosen entry, and the whole of it as its tool tip.
    void ShowChosenPort();
    // Starts the frame link's transmit side; a refusal is shown on the status line.
    void StartTransmitter();
    // Following an open device that vanished until it comes back.
    void SetUpPortReturn();
    void StopWaitingForPort();
    static void OnSerialLoss(QObject* owner);
    void OnPortLost();
    void LookForLostPort();
    // Changes not yet on the gimbal: their count beneath the parameter buttons, and the status
    // line's naming of values out of range.
    void SetUpUnsentChanges(QWidget* client);
    // After received frames: a completed transfer tells what the gimbal now holds.
    void TakeGimbalParameters();
    void NameValuesOutOfRange();
    void UpdateUnsentMarks();
    // The undo history: each change of the parameter controls becomes a step, unless it is a
    // step being undone or redone, part of a batch, or a transfer's.
    void RecordParameterEdit(bool typed);
    // Writes texts into the rows' controls as typing or choosing there would.
    void WriteParameterText(std::size_t row, const std::string& text);
    void WriteRecordedTexts(const std::vector<std::pair<std::size_t, std::string>>& texts);
    // After received frames: what a download wrote is no edit; a completed one starts a new
    // history.
    void FollowTransfersInHistory();
    // Changes made while one lives are one step of the undo history.
    class ParameterEditBatch {
    public:
        explicit ParameterEditBatch(CVuzaduVizaRIDlg& window);
        ~ParameterEditBatch();
        ParameterEditBatch(const ParameterEditBatch&) = delete;
        ParameterEditBatch& operator=(const ParameterEditBatch&) = delete;

    private:
        CVuzaduVizaRIDlg& window_;
    };
    // The recording item names what it does next.
    void ShowRecordingState();
    // The status line: "Not Connected" at start, the elided view and the tool tip of long texts.
    void SetUpStatusLine();
    // A text the status line now shows goes into its history.
    void OnStatusLineWritten(const std::string& text, std::uint32_t colour);
    // The live fields and the attitude view follow the session's ValuesCurrent.
    void ShowValuesCurrent();
    static bool IsColouredLiveField(int control);
    // The colour a coloured field's text is drawn in: its own, or grey while a live value is not
    // current.
    QColor ShownColour(int control, std::uint32_t colour) const;
    bool AskToStartUpgrade();
    // Before a language switch: the user's answer when it would take a port in use.
    bool MaySwitchLanguage();
    // What the copy started by a language switch opens again.
    void KeepForRestart();
    // After a language switch's restart: the device, the plot window and the image as the old
    // copy had them.
    void RestoreAfterLanguageSwitch();
    // After TakeGimbalParameters: a running recording notes what the gimbal now holds (an
    // acknowledged upload with the keys it changed).
    void TellRecordingOfGimbalParameters();
    bool IsOwnKeyboardEvent(QObject* watched) const;
    bool IsPortListOpening(QObject* watched, QEvent* event) const;

    CVuzaduVizaRIApp& m_app;
    QIcon m_icon;
    QTimer m_window_timer;
    std::vector<FrameMailbox::Frame> m_taken_frames;
    CVexoSerialPort m_serial_port;
    std::unique_ptr<DialogHost> m_controls;
    QMenuBar* m_menu_bar = nullptr;
    QAction* m_record_action = nullptr;
    QAction* m_whole_window_action = nullptr;
    QScrollArea* m_client_scroll = nullptr;
    bool m_whole_window = false;
    QPointer<LivePlotWindow> m_live_plot;
    CVexoLed* m_lamp = nullptr;
    QComboBox* m_port_list = nullptr;
    // The serial-port table as the last refresh put it into the list, in the list's order: the
    // port the user chose is opened from here, not from a table read again at click time.
    std::vector<host::SerialPortEntry> m_port_table;
    VexoShow3DLibExp m_view_3d;
    CVexoProgressBar* m_progress_bar = nullptr;
    QTextEdit* m_error_code_field = nullptr;
    QTextEdit* m_calibration_code_field = nullptr;
    QTextEdit* m_gimbal_state_field = nullptr;
    QTextEdit* m_status_field = nullptr;
    // What WriteColouredField last put into each of those fields; an entry goes as soon as
    // anything else changes its field.
    QHash<int, gimbal::ColouredText> m_coloured_texts;
    std::unordered_map<int, ReadOnlyField*> m_read_only_fields;
    std::string parameter_file_name;
    std::optional<gimbal::ParameterFileLoad> m_parameter_file_load;
    std::string m_gimbal_type_text;
    std::string m_camera_type_text;
    std::string firmware_path;
    // Version of the image firmware_path names, as its header gives it.
    std::uint8_t m_firmware_version = 0;
    messages::MessageHistory m_status_history{kStatusHistoryLength};
    QPointer<MessageHistoryWindow> m_messages_window;
    ElidedStatusLine* m_status_line = nullptr;
    // Whether the live fields show their values as current; none before the first showing.
    std::optional<bool> m_values_shown_current;
    // The parameters and the session come before the transmit side, which reads them on its
    // thread until it is stopped.
    gimbal::ParameterSet m_parameters;
    // Before the session, which reports to it until the session is gone.
    TelemetryFeed m_telemetry_feed;
    gimbal::FrameSession m_session;
    FrameTransmitter m_transmitter;
    // The states that captions show: read from here, never from a caption, which the desktop
    // may have given an accelerator ("Op&en Port").
    bool m_port_open = false;
    bool m_upgrade_running = false;
    // Identity (PortIdentityKey) of the device the user chose, kept in the settings beside its
    // position: it wins over the position wherever the device now sits in the list.
    std::string m_port_identity;
    // Identity of the device opened last, which is waited for while m_port_watch is there.
    std::string m_open_port_identity;
    std::unique_ptr<host::PortWatchOnEventLoop> m_port_watch;
    // The transfers already taken into account, and the rows whose controls are marked as
    // changed.
    std::uint32_t m_downloads_taken = 0;
    std::uint32_t m_uploads_taken = 0;
    // The transfers a recording has been told of.
    std::uint32_t m_downloads_recorded = 0;
    std::uint32_t m_uploads_recorded = 0;
    std::bitset<gimbal::kParameterCount> m_unsent;
    QLabel* m_unsent_count = nullptr;
    // The undo history, the texts its last step left, and what holds recording back.
    QUndoStack m_parameter_history;
    gimbal::ParameterTexts m_recorded_texts;
    bool m_history_started = false;
    int m_history_writes = 0;
    int m_edit_batches = 0;
    bool m_applying_frames = false;
    bool m_history_rebase = false;
    std::uint32_t m_history_downloads = 0;
    // Counts moves of the keyboard focus; typed text joins the step before it within one.
    unsigned m_typing_session = 1;
    bool m_typing = true;
    std::function<void()> m_parameters_listener;
    QPointer<ParameterEditorWindow> m_parameter_editor;
    bool m_started = false;
    bool m_destroyed = false;
    // Last, so that it goes first: its destructor ends a running transfer before anything the
    // transfer's notifications would reach is gone.
    CAerloIAPLibExp m_loader;
};
