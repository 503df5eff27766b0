// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_frame.h"
#include "gimbal_telemetry.h"
#include "gimbal_view.h"
#include "telemetry_listener.h"

#include "parameter_set.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace gimbal {

// The pending command and the frame mode as one frame should carry them.
struct CommandAndMode {
    std::uint8_t command_code = 0;
    std::uint8_t frame_mode = 0;
};

// The main window's side of the frame link: the pending command and the frame mode that the
// transmit thread sends, the link watchdog, the application of every received gimbal frame to
// the telemetry record, the ParameterSet and the view, and the one record of what the gimbal
// holds.
//
// Everything except the reads of the command and the mode runs on the window thread. The
// command and the mode sit in one atomic, so that the transmit thread never sees half of a
// change that sets both (opening a port sends the stop command together with the download).
class FrameSession {
public:
    // Link counts as lost after this many watchdog ticks without a good frame.
    static constexpr std::uint32_t kLinkLostTicks = 50;

    FrameSession(ParameterSet& parameters, GimbalView& view);

    FrameSession(const FrameSession&) = delete;
    FrameSession& operator=(const FrameSession&) = delete;

    // Who follows the applied telemetry; none by default. The listener outlives the session or
    // is replaced first.
    void SetTelemetryListener(TelemetryListener* listener) { m_listener = listener; }

    // One received 80-byte block. A block whose CRC fails is dropped without any effect.
    void OnGimbalFrame(const std::uint8_t* frame80);

    // Once per tick of the 10 ms window timer. A silence of kLinkLostTicks is announced as a lost
    // link only while a port is open on purpose (or awaited after it vanished): before the first
    // "Open Port", after "Close Port" and once an upgrade has taken the port it says nothing.
    void WatchdogTick();

    // The other writers of the command and the mode. Opening starts the watchdog's count afresh.
    void OnPortOpened();        // stop command, parameter download, IDS_PARAMETER_DOWNLOADING
    void OnPortClosedByUser();  // no command, mode 17, IDS_NOT_CONNECTED
    // Another port chosen closed the open one: on purpose, but command, mode and status line stay.
    void OnPortClosedByNewChoice();
    // A port that the caller holds open for as long as the session lives (a command-line tool),
    // with the command and the mode it sets itself: its silences are announced.
    void WatchOpenPort();
    void OnFirmwareUpgradeStarted();  // no command, mode 17; the status line is the upgrade's
    // The open device vanished (unplugged): the link is lost now, not after the watchdog's
    // silence, so the watchdog says nothing more; IDS_PORT_LOST_WAITING.
    void OnPortLost();
    // The vanished device came back and is open again: as OnPortOpened, with IDS_PORT_RECONNECTED.
    // With keep_working_values (the window holds changes the gimbal does not), the download that
    // follows renews only the gimbal's record: the ParameterSet and the controls keep the user's
    // values, and it ends with IDS_DOWNLOAD_KEPT_UNSENT_CHANGES.
    void OnPortReturned(bool keep_working_values);
    void StartUpload();    // captures the selectors, mode 1, IDS_PARAMETER_UPLOADING
    void StartDownload();  // mode 17, IDS_PARAMETER_DOWNLOADING
    // A command button (after its confirmation): pending command := code, its pending text.
    void IssueCommand(std::uint8_t code);

    // Any thread.
    CommandAndMode CurrentCommandAndMode() const;
    std::uint8_t CommandCode() const { return CurrentCommandAndMode().command_code; }
    std::uint8_t FrameMode() const { return CurrentCommandAndMode().frame_mode; }

    std::uint32_t LinkTicks() const { return m_link_ticks; }
    // A port is open on purpose, or awaited after it vanished.
    bool Connected() const { return m_connected; }
    // The telemetry shown is the gimbal's present state: a good frame has come on the open port
    // within the watchdog's period. False from the start until the first frame, and again from a
    // silence, a lost or closed port or an upgrade on.
    bool ValuesCurrent() const { return m_values_current; }
    // The firmware version the gimbal last reported on an open port; 0 before it has, and again
    // once an upgrade has taken the port.
    std::uint8_t ReportedFirmwareVersion() const { return m_reported_firmware_version; }
    bool LinkAlive() const { return m_link_ticks < kLinkLostTicks; }
    // Links lost in this run: silences the watchdog has counted to kLinkLostTicks, each once
    // however long it lasts.
    std::uint32_t LinkLosses() const { return m_link_losses; }
    // Gimbal frames in this run whose check passed, and those whose check failed.
    std::uint64_t FramesReceived() const { return m_frames_received; }
    std::uint64_t CrcFailures() const { return m_crc_failures; }
    const GimbalTelemetry& Telemetry() const { return m_telemetry; }
    const LastShownValues& LastShown() const { return m_last_shown; }
    // Transfers completed in this run, so that callers can tell a fresh result from an old one.
    std::uint32_t UploadsCompleted() const { return m_uploads_completed; }
    std::uint32_t DownloadsCompleted() const { return m_downloads_completed; }

    // What the gimbal holds: its parameters exactly as it last reported them, nothing before the
    // first completed download. A completed download sets all 68 as decoded from its two blocks,
    // not limited to their ranges (a pole-pair byte of 0 stays 0, while the ParameterSet and the
    // fields hold 1); an acknowledged upload sets what it carried, as a download would bring it
    // back. Nothing else is the gimbal's values: the marks of unsent changes, the comparisons and
    // the backup before an upgrade read this.
    const std::optional<gimbal::ParameterSet>& GimbalParameters() const { return m_gimbal_parameters; }
    // The last completed download renewed only that record (OnPortReturned keeping the values).
    bool LastDownloadKeptWorkingValues() const { return m_last_download_kept_working_values; }

private:
    // A new connection: the stop command, parameter block 1, and the version shown again.
    void StartConnection();
    // The port is closed on purpose: no command, the download first when one opens again.
    void EndConnection();
    // Every writer of the mode but OnPortReturned starts a transfer that writes the working values
    // again, or none.
    void StopKeepingWorkingValues() { m_keep_working_values = false; }
    void SetCommandAndMode(CommandAndMode value);
    void SetCommandCode(std::uint8_t command_code);
    void SetFrameMode(std::uint8_t frame_mode);

    void ApplyAcknowledgement(std::uint8_t ack_code);
    void ApplyGimbalState(std::uint8_t gimbal_state);
    void ApplyFirmwareVersion(std::uint8_t firmware_version);
    void ApplyPage(const DecodedGimbalFrame& frame);
    void ApplyDownloadedBlock(const DownloadedBlock& block);
    void ApplyStatusPage(const StatusPage& status);
    void ShowSection(TelemetrySection section);
    void ReportLinkLost();

    ParameterSet& m_parameters;
    GimbalView& m_view;
    TelemetryListener* m_listener = nullptr;
    // Command code in the low byte, frame mode in the high byte. Only the window thread writes.
    std::atomic<std::uint16_t> m_command_and_mode;
    std::uint32_t m_link_ticks = 0;
    bool m_connected = false;
    bool m_values_current = false;
    std::uint8_t m_reported_firmware_version = 0;
    std::uint32_t m_link_losses = 0;
    std::uint64_t m_frames_received = 0;
    std::uint64_t m_crc_failures = 0;
    GimbalTelemetry m_telemetry;
    LastShownValues m_last_shown;
    std::uint32_t m_uploads_completed = 0;
    std::uint32_t m_downloads_completed = 0;
    std::optional<ParameterSet> m_gimbal_parameters;
    // The download's blocks as they arrive, the record once both have; what the running upload
    // carries, the record once it is acknowledged.
    ParameterSet m_downloading;
    ParameterSet m_uploading;
    bool m_keep_working_values = false;
    bool m_last_download_kept_working_values = false;
};

}  // namespace gimbal
