// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_table.h"
#include "gimbal_link.h"
#include "telemetry_columns.h"
#include "gimbal_telemetry.h"
#include "line_session.h"
#include "parameter_file.h"
#include "parameter_file_values.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gimbalctl {

// The operations of gimbalctl on the 80-byte link, each a LineSession over one GimbalLink. The
// frame session does the work exactly as in the window (mode handshake, acknowledgements,
// watchdog); an operation only starts transfers and commands and watches for their outcome.
class GimbalLinkOperation : public LineSession {
public:
    std::chrono::milliseconds TickPeriod() const override { return std::chrono::milliseconds{10}; }
    std::vector<std::uint8_t> Tick(LineTime now) override;
    std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> bytes, LineTime now) override;
    bool Finished() const override { return finished_; }

    const GimbalLink& Link() const { return link_; }

protected:
    // Called after every tick and every received chunk.
    virtual void Step(LineTime now) = 0;

    GimbalLink link_;
    bool finished_ = false;
};

// Both parameter blocks from the gimbal.
class ParameterDownload : public GimbalLinkOperation {
public:
    ParameterDownload();
    // What the gimbal holds, and that as a parameter file's entries; for after Finished().
    const gimbal::ParameterSet& GimbalParameters() const { return *link_.Session().GimbalParameters(); }
    gimbal::ParameterFileEntries Entries() const;
    std::uint8_t FirmwareVersion() const { return link_.Session().Telemetry().firmware_version; }

private:
    void Step(LineTime now) override;
};

// One parameter whose byte read back differs from the byte sent.
struct ParameterMismatch {
    std::string key;
    std::string sent;  // text forms
    std::string read_back;
};

// Uploads a parameter set, downloads it again and compares every byte of both blocks with what
// was sent; with `store`, and only after a clean comparison, has the gimbal store it in flash
// and waits for the acknowledgement. When the values leave rows out, it downloads first and
// those rows go back byte for byte as the gimbal holds them; where one would not (a value the
// gimbal holds outside its range goes out limited), nothing is sent (HeldOutOfRange).
class ParameterUpload : public GimbalLinkOperation {
public:
    enum class Result { Pending, Verified, Mismatch, Stored, StoreFailed, HeldOutOfRange };

    // The values are loaded as the window loads a parameter file (reals limited and rounded as
    // the edit fields show them, list positions and check states through their controls).
    ParameterUpload(const ParameterValues& values, bool store);

    Result Outcome() const { return result_; }
    // The bytes that came back other than sent; for HeldOutOfRange, the rows not given that
    // would have gone back changed (sent: what would have gone, read_back: what the gimbal holds).
    const std::vector<ParameterMismatch>& Mismatches() const { return mismatches_; }

private:
    enum class Phase { Reading, Uploading, Verifying, Storing, Done };
    // The rows not given whose bytes the upload of values would change.
    std::vector<ParameterMismatch> HeldRowsChangedBy(const ParameterValues& values) const;
    void Step(LineTime now) override;
    void StartUpload(const ParameterValues& values);
    void Compare();
    void Finish(Result result);

    ParameterValues values_;
    bool store_;
    Phase phase_ = Phase::Uploading;
    std::uint32_t downloads_before_check_ = 0;
    Result result_ = Result::Pending;
    gimbal::ParameterFileEntries sent_entries_;
    std::vector<ParameterMismatch> mismatches_;
};

// One operating command, acknowledged. A command that needs the gimbal's calibration-ready flag
// waits for the first status page and is refused, as in the window, when the flag is 0.
class CommandOperation : public GimbalLinkOperation {
public:
    enum class Result { Pending, Succeeded, Failed, Refused, OtherAcknowledged };

    explicit CommandOperation(const gimbal::CommandEntry& command);

    Result Outcome() const { return result_; }
    // The status text of the outcome (the refusal, or the acknowledgement that arrived).
    int OutcomeText() const { return outcome_text_; }

private:
    void Step(LineTime now) override;
    void Issue();

    const gimbal::CommandEntry& command_;
    bool issued_ = false;
    Result result_ = Result::Pending;
    int outcome_text_ = 0;
};

// Telemetry and link health at a fixed rate, for as long as the line lasts or `samples` have
// been taken. A gimbal that has sent no valid frame within `first_frame_limit` ends it.
class MonitorOperation : public GimbalLinkOperation {
public:
    struct Sample {
        LineTime elapsed{0};  // since the first tick
        // The last values received; nothing before the gimbal's first frame.
        std::optional<gimbal::GimbalTelemetry> telemetry;
        // The sections of telemetry that have arrived at least once on this link.
        gimbal::CarriedSections carried;
        bool link_alive = false;
        GimbalLink::Health health;
    };

    MonitorOperation(std::chrono::milliseconds period, std::optional<std::uint64_t> samples,
                     std::chrono::milliseconds first_frame_limit);

    // The samples taken since the last call, oldest first.
    std::vector<Sample> TakeSamples();
    // The link begins, as every connection does, by downloading the parameters: their file's
    // entries once, as soon as both blocks have come; nothing before and after.
    std::optional<gimbal::ParameterFileEntries> TakeDownloadedParameters();
    // Whether it ended because nothing came from the gimbal.
    bool NothingCame() const { return nothing_came_; }
    std::optional<LineTime> GivesUpAt() const override;

private:
    void Step(LineTime now) override;

    std::chrono::milliseconds period_;
    std::optional<std::uint64_t> limit_;
    std::chrono::milliseconds first_frame_limit_;
    std::optional<LineTime> start_;
    std::uint64_t taken_ = 0;
    bool heard_ = false;
    bool nothing_came_ = false;
    bool parameters_taken_ = false;
    std::vector<Sample> pending_;
};

}  // namespace gimbalctl
