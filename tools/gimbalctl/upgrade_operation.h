// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cahf_image.h"
#include "exit_status.h"
#include "line_session.h"
#include "loader_session.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gimbalctl {

// A firmware upgrade as one of gimbalctl's line sessions: the loader session that Taluma's loader
// runs, fed the line's bytes and time. Which of its notices end the upgrade, whether it
// succeeded, and which notices move the progress bar, are the loader notice table's answers, the
// same the window takes.
class UpgradeOperation : public LineSession {
public:
    // `header` and `payload` of an image that CheckCahfImage accepted; the payload is copied.
    UpgradeOperation(const firmware::CahfHeader& header, std::span<const std::uint8_t> payload);

    // Often enough for the loader's shortest reply time-out (the hello's 100 ms).
    std::chrono::milliseconds TickPeriod() const override { return std::chrono::milliseconds{10}; }
    // The first tick begins the upgrade; later ones send a request again when its reply is late.
    std::vector<std::uint8_t> Tick(LineTime now) override;
    std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> bytes, LineTime now) override;
    bool Finished() const override { return end_kind_.has_value(); }

    // The port could not be opened: the upgrade ends as the window's loader ends it then.
    void PortUnusable();
    // The line failed (device gone, read or write refused) or the run stopped early: the upgrade
    // ends as the loader session ends it then. Nothing when it has already ended.
    void LineLost();
    // The device is back on a new line after it left (a board with native USB leaves the bus as
    // it restarts into its boot loader): the next tick sends the request awaiting its reply again
    // at once, as one of its attempts (LoaderSession::LineReplaced), whatever the gap has been.
    // Nothing when it has already ended.
    void LineReplaced() { replaced_ = true; }

    // The percents of progress reported since the last call, oldest first.
    std::vector<std::int32_t> TakeProgress();
    // The notice kind that ended the upgrade; nothing while it runs.
    std::optional<std::int32_t> EndKind() const { return end_kind_; }
    // Whether the ending notice means that the new firmware is committed.
    bool Succeeded() const;

private:
    void Take(const firmware::LoaderOutput& output);

    firmware::LoaderSession loader_;
    bool begun_ = false;
    bool replaced_ = false;
    std::vector<std::int32_t> progress_;
    std::optional<std::int32_t> end_kind_;
};

// What gimbalctl says at the end of an upgrade: its exit status, the result named for --json, and
// the line for standard output (success) or standard error (anything else), which starts with the
// status text the window shows for that notice.
struct UpgradeReport {
    ExitStatus status = ExitStatus::GimbalFailed;
    std::string_view result;  // upgraded, port-open-failed, device-type-error, step-error
    std::string message;
};

// For the notice that ended the upgrade (nothing, or a kind the table does not end an upgrade
// with, counts as a step error). `port_text` follows a port-open failure in brackets: the port's
// name, or why it could not be opened.
UpgradeReport ReportUpgradeEnd(std::optional<std::int32_t> end_kind, const std::string& port_text);

}  // namespace gimbalctl
