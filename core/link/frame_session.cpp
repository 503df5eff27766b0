// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_session.h"

#include "command_table.h"
#include "control_ids.h"
#include "frame_layout.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "parameter_text.h"
#include "progress_indication.h"
#include "telemetry_text.h"
#include "text_ids.h"
#include "uploaded_parameters.h"

#include <algorithm>

using namespace texts;

namespace gimbal {

namespace {

// Runs the host side of the link as a state machine stepped by received frames. A good frame
// restarts the watchdog count and updates telemetry and view; when its echo matches the mode being
// sent, its page is applied too and the next mode chosen. Uploads pass through modes 1, 2 and 33,
// downloads through 17, 18 and 33, after which status and cell pages alternate. Port events and
// user requests enter this cycle by overwriting the shared command and mode word.
constexpr std::uint8_t kNoCommand = 0;
constexpr std::uint8_t kStopCommand = 2;

// Far above kLinkLostTicks, so the saturated count can never wrap round and reach the loss
// threshold a second time.
constexpr std::uint32_t kLinkTicksCeiling = 0xFFFF;

// Stop with a download, {2, 17}, packs to 0x1102; Unpack takes the same two bytes apart again.
constexpr std::uint16_t Pack(CommandAndMode value)
{
    return static_cast<std::uint16_t>(value.command_code | (value.frame_mode << 8));
}

constexpr CommandAndMode Unpack(std::uint16_t packed)
{
    return {static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)};
}

}  // namespace

// Starts with no command and a request for parameter block 1.
FrameSession::FrameSession(ParameterSet& parameters, GimbalView& view)
    : m_parameters(parameters)
    , m_view(view)
    , m_command_and_mode(Pack({kNoCommand, ModeDownload1}))
{}

CommandAndMode FrameSession::CurrentCommandAndMode() const
{
    // Relaxed order is enough because the word is complete in itself and publishes no other data.
    return Unpack(m_command_and_mode.load(std::memory_order_relaxed));
}

void FrameSession::SetCommandAndMode(CommandAndMode value)
{
    m_command_and_mode.store(Pack(value), std::memory_order_relaxed);
}

// Reads the mode and stores both in two steps, which loses no update only because a single thread
// writes.
void FrameSession::SetCommandCode(std::uint8_t command_code)
{
    SetCommandAndMode({command_code, FrameMode()});
}

void FrameSession::SetFrameMode(std::uint8_t frame_mode)
{
    SetCommandAndMode({CommandCode(), frame_mode});
}

void FrameSession::OnGimbalFrame(const std::uint8_t* frame80)
{
    const DecodedGimbalFrame frame = DecodeGimbalFrame(frame80);
    if (!frame.accepted) {
        ++m_crc_failures;
        return;
    }
    ++m_frames_received;
    m_link_ticks = 0;
    // Frames of a port closed meanwhile may still wait to be applied: they show nothing current.
    m_values_current = m_connected;
    if (m_connected)
        m_reported_firmware_version = frame.common.firmware_version;

    static_cast<GimbalCommonPart&>(m_telemetry) = frame.common;
    m_telemetry.mode_echo = frame.mode_echo;

    ApplyAcknowledgement(frame.common.ack_code);
    ApplyGimbalState(frame.common.gimbal_state);
    const ColouredText error_code = ErrorCodeText(frame.common.error_code);
    m_view.WriteColouredField(IDC_ERROR_CODE_FIELD, error_code.colour, error_code.text);
    ApplyFirmwareVersion(frame.common.firmware_version);
    ShowSection(TelemetrySection::kCommon);

    if (frame.mode_echo == FrameMode())
        ApplyPage(frame);
    if (m_listener != nullptr)
        m_listener->OnFrameApplied(m_telemetry);
}

void FrameSession::ShowSection(TelemetrySection section)
{
    m_view.ShowTelemetry(FormatTelemetrySection(section, m_telemetry));
    if (m_listener != nullptr)
        m_listener->OnSectionWritten(section, m_telemetry);
}

void FrameSession::ReportLinkLost()
{
    ++m_link_losses;
    if (m_listener != nullptr)
        m_listener->OnLinkLost();
}

void FrameSession::ApplyAcknowledgement(std::uint8_t ack_code)
{
    const std::optional<Acknowledgement> ack = LookupAcknowledgement(ack_code);
    if (!ack)
        return;
    m_view.ShowStatus(ack->colour, ack->text_number);
    // The gimbal repeats an acknowledgement in the answers to frames that were on the line; the
    // listener hears only the one that ends a pending command.
    const bool pending = CommandCode() != kNoCommand;
    SetCommandCode(kNoCommand);
    if (pending && m_listener != nullptr)
        m_listener->OnCommandAcknowledged(ack_code);
}

void FrameSession::ApplyGimbalState(std::uint8_t gimbal_state)
{
    if (gimbal_state == m_last_shown.gimbal_state)
        return;
    // A state without a text leaves the old text standing but is still remembered below, so a
    // return to the earlier state is written again.
    if (const std::optional<int> text = GimbalStateText(gimbal_state))
        m_view.ShowGimbalState(*text);
    m_last_shown.gimbal_state = gimbal_state;
}

void FrameSession::ApplyFirmwareVersion(std::uint8_t firmware_version)
{
    if (firmware_version == m_last_shown.firmware_version)
        return;
    m_view.SetControlText(IDC_FIRMWARE_VERSION_FIELD, FirmwareVersionText(firmware_version));
    m_last_shown.firmware_version = firmware_version;
}

void FrameSession::ApplyPage(const DecodedGimbalFrame& frame)
{
    switch (frame.mode_echo) {
    case ModeUpload1:
        SetFrameMode(ModeUpload2);
        break;
    case ModeUpload2:
        m_view.ShowStatus(kColourBlack, IDS_PARAMETER_UPLOAD_OK);
        m_gimbal_parameters = m_uploading;
        ++m_uploads_completed;
        SetFrameMode(ModeStatus);
        break;
    case ModeDownload1:
        ApplyDownloadedBlock(frame.block);
        SetFrameMode(ModeDownload2);
        break;
    case ModeDownload2:
        ApplyDownloadedBlock(frame.block);
        m_view.ShowStatus(kColourBlack,
                          m_keep_working_values ? IDS_DOWNLOAD_KEPT_UNSENT_CHANGES : IDS_PARAMETER_DOWNLOAD_OK);
        m_gimbal_parameters = m_downloading;
        m_last_download_kept_working_values = m_keep_working_values;
        StopKeepingWorkingValues();
        ++m_downloads_completed;
        SetFrameMode(ModeStatus);
        break;
    case ModeStatus:
        ApplyStatusPage(frame.status);
        SetFrameMode(ModeCells);
        break;
    case ModeCells:
        static_cast<CellPage&>(m_telemetry) = frame.cells;
        ShowSection(TelemetrySection::kCells);
        SetFrameMode(ModeStatus);
        break;
    default:
        break;
    }
}

// The gimbal's record takes every value as decoded. Unless the working values are kept, reals
// go into the ParameterSet, already limited to their ranges (the refresh of the edit fields that
// follows would limit them too), and list positions and check states go to their controls, from
// which the next upload captures them.
void FrameSession::ApplyDownloadedBlock(const DownloadedBlock& block)
{
    for (const DownloadedParameter& field : block.Parameters()) {
        const ParameterInfo& info = kParameterTable[field.parameter];
        if (IsReal(info.kind))
            m_downloading.SetReal(field.parameter, field.value);
        else
            m_downloading.SetInteger(field.parameter, static_cast<std::int32_t>(field.value));
        if (m_keep_working_values)
            continue;
        switch (info.kind) {
        case ParameterKind::Number:
        case ParameterKind::Ratio:
            m_parameters.SetReal(field.parameter, ClampToRange(field.value, info.min, info.max).value);
            break;
        case ParameterKind::Selector:
            m_view.SetListSelection(info.control, static_cast<int>(field.value));
            break;
        case ParameterKind::Flag:
            m_view.SetCheckState(info.control, static_cast<int>(field.value));
            break;
        }
    }
    if (!m_keep_working_values)
        m_view.RefreshParameterFields();
}

void FrameSession::ApplyStatusPage(const StatusPage& status)
{
    static_cast<StatusPage&>(m_telemetry) = status;
    const ProgressIndication progress = ProgressFromState(status.progress_state, status.progress_percent);
    m_view.SetLampColour(progress.lamp_colour);
    m_view.SetProgressPosition(progress.bar_position);
    // The lamp and bar are set on every status page, this field only when its code changes.
    if (status.calibration_code != m_last_shown.calibration_code) {
        const ColouredText code = CalibrationCodeText(status.calibration_code);
        m_view.WriteColouredField(IDC_CALIBRATION_CODE_FIELD, code.colour, code.text);
        m_last_shown.calibration_code = status.calibration_code;
    }
    ShowSection(TelemetrySection::kStatus);
}

void FrameSession::WatchdogTick()
{
    if (m_link_ticks < kLinkTicksCeiling)
        ++m_link_ticks;
    if (m_link_ticks != kLinkLostTicks)
        return;
    m_values_current = false;
    // Without a port that the user keeps open nothing is lost: the status line keeps what it says,
    // "Not Connected" or the outcome of an upgrade.
    if (!m_connected)
        return;
    ReportLinkLost();
    SetCommandCode(kStopCommand);
    m_view.ShowStatus(kColourMagenta, IDS_COMMUNICATION_LOST);
}

void FrameSession::OnPortOpened()
{
    StartConnection();
    m_view.ShowStatus(kColourBlack, IDS_PARAMETER_DOWNLOADING);
}

// The watchdog counts the new connection's own silence: a count that ran on while no port was
// open would otherwise never announce a gimbal that does not answer.
void FrameSession::StartConnection()
{
    StopKeepingWorkingValues();
    SetCommandAndMode({kStopCommand, ModeDownload1});
    m_last_shown.firmware_version = 0;
    m_connected = true;
    m_values_current = false;
    m_link_ticks = 0;
}

void FrameSession::EndConnection()
{
    StopKeepingWorkingValues();
    SetCommandAndMode({kNoCommand, ModeDownload1});
    m_connected = false;
    m_values_current = false;
}

void FrameSession::OnPortClosedByUser()
{
    EndConnection();
    m_view.ShowStatus(kColourBlack, IDS_NOT_CONNECTED);
}

void FrameSession::OnPortClosedByNewChoice()
{
    m_connected = false;
    m_values_current = false;
}

void FrameSession::WatchOpenPort()
{
    m_connected = true;
    m_link_ticks = 0;
}

void FrameSession::OnPortLost()
{
    if (LinkAlive())
        ReportLinkLost();
    m_link_ticks = std::max(m_link_ticks, kLinkLostTicks);
    m_values_current = false;
    SetCommandCode(kStopCommand);
    m_view.ShowStatus(kColourMagenta, IDS_PORT_LOST_WAITING);
}

void FrameSession::OnPortReturned(bool keep_working_values)
{
    StartConnection();
    m_keep_working_values = keep_working_values;
    m_view.ShowStatus(kColourBlack, IDS_PORT_RECONNECTED);
}

// What the gimbal runs after an upgrade is known only once it reports it.
void FrameSession::OnFirmwareUpgradeStarted()
{
    EndConnection();
    m_reported_firmware_version = 0;
}

// What the upload carries is taken as it starts: a change made while it runs may miss its frames,
// and then stays a change the gimbal does not hold.
void FrameSession::StartUpload()
{
    StopKeepingWorkingValues();
    m_view.CaptureSelectors();
    m_uploading = UploadedParameters(m_parameters);
    SetFrameMode(ModeUpload1);
    m_view.ShowStatus(kColourBlack, IDS_PARAMETER_UPLOADING);
}

void FrameSession::StartDownload()
{
    StopKeepingWorkingValues();
    SetFrameMode(ModeDownload1);
    m_view.ShowStatus(kColourBlack, IDS_PARAMETER_DOWNLOADING);
}

void FrameSession::IssueCommand(std::uint8_t code)
{
    // Replaces any command still pending and keeps the mode, so a running transfer continues. A
    // code outside the table is stored as well, but shows no text.
    SetCommandCode(code);
    if (const CommandEntry* command = FindCommandByCode(code))
        m_view.ShowStatus(kColourBlack, command->pending_text);
}

}  // namespace gimbal
