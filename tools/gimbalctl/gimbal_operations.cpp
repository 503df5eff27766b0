// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_operations.h"

#include "gimbal_frame.h"
#include "host_frame.h"
#include "parameter_blocks.h"
#include "parameter_changes.h"
#include "parameter_text.h"
#include "text_ids.h"

using namespace gimbal;
using namespace texts;

namespace gimbalctl {

namespace {

// Runs the jobs of one gimbal link as small state machines: reading parameters, uploading and
// checking them, sending a command and sampling telemetry. Each tick and each received chunk leads
// to Step, which reads the session's completion counters or command code, then starts the next
// action or sets finished_. Bytes leave only through Tick, so whatever a constructor or Step
// starts goes out with the frames of the ticks. An upload is the longest path: an optional read,
// the upload, a second download to compare with it, and an optional store.
constexpr std::uint8_t kStoreCommand = 3;

// Rows of real kind stay 0, so the array keeps one slot per table row and the same row number
// indexes it and the parameter set.
std::array<std::int32_t, kParameterCount> IntegersOf(const ParameterSet& parameters)
{
    std::array<std::int32_t, kParameterCount> integers{};
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (!IsReal(kParameterTable[row].kind))
            integers[row] = parameters.Integer(row);
    }
    return integers;
}

}  // namespace

std::vector<std::uint8_t> GimbalLinkOperation::Tick(LineTime now)
{
    // Step comes before the frame is taken, so a transfer or command it starts is known to the
    // session when this tick's frame is asked for.
    Step(now);
    const FrameBytes& frame = link_.NextFrame();
    return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

std::vector<std::uint8_t> GimbalLinkOperation::Receive(std::span<const std::uint8_t> bytes, LineTime now)
{
    // The link takes the bytes first, so Step sees the counters and status they changed without
    // waiting for the next tick.
    link_.Receive(bytes);
    Step(now);
    return {};
}

ParameterDownload::ParameterDownload()
{
    link_.Session().StartDownload();
}

void ParameterDownload::Step(LineTime)
{
    finished_ = link_.Session().DownloadsCompleted() > 0;
}

ParameterFileEntries ParameterDownload::Entries() const
{
    return RecordFileEntries(GimbalParameters());
}

ParameterUpload::ParameterUpload(const ParameterValues& values, bool store) : values_(values), store_(store)
{
    // A complete set needs nothing from the gimbal and goes out at once. A partial one must first
    // read the gimbal's values to fill its gaps.
    if (values.Complete()) {
        StartUpload(values);
    } else {
        link_.Session().StartDownload();
        phase_ = Phase::Reading;
    }
}

void ParameterUpload::StartUpload(const ParameterValues& values)
{
    // The values must be loaded before the upload starts. sent_entries_ is then built from the
    // link's loaded parameters, not from the values passed in, so a mismatch shows the text of
    // what the load rule let through.
    link_.View().Load(values.Reals(), values.Integers());
    link_.Session().StartUpload();
    sent_entries_ = MakeParameterFileEntries(link_.Parameters(), IntegersOf(link_.Parameters()));
    phase_ = Phase::Uploading;
}

void ParameterUpload::Step(LineTime)
{
    FrameSession& session = link_.Session();
    switch (phase_) {
    case Phase::Reading:
        if (session.DownloadsCompleted() > 0) {
            // The gimbal's values form the base and the rows given by the caller are laid over
            // them, which makes the set whole.
            const ParameterValues values = Overlaid(RecordValues(*session.GimbalParameters()), values_);
            mismatches_ = HeldRowsChangedBy(values);
            if (mismatches_.empty())
                StartUpload(values);
            else
                Finish(Result::HeldOutOfRange);
        }
        break;
    case Phase::Uploading:
        if (session.UploadsCompleted() > 0) {
            // After a Reading phase the count is already at least 1, so a test against 0 would
            // pass before the check download had run and would compare old blocks. With 1 saved
            // here, Verifying waits until the count moves to 2.
            downloads_before_check_ = session.DownloadsCompleted();
            session.StartDownload();
            phase_ = Phase::Verifying;
        }
        break;
    case Phase::Verifying:
        if (session.DownloadsCompleted() == downloads_before_check_)
            break;
        Compare();
        if (!mismatches_.empty()) {
            Finish(Result::Mismatch);
        } else if (!store_) {
            Finish(Result::Verified);
        } else {
            session.IssueCommand(kStoreCommand);
            phase_ = Phase::Storing;
        }
        break;
    case Phase::Storing:
        // A non-zero code means the command is still outstanding. The last status is read only
        // once the code is 0, because before that it need not belong to the store.
        if (session.CommandCode() != 0)
            break;
        // The command table must keep an entry for kStoreCommand, as the lookup result is
        // dereferenced directly. A status other than its success text counts as StoreFailed.
        Finish(link_.View().LastStatus().text_number == FindCommandByCode(kStoreCommand)->success_text
                   ? Result::Stored
                   : Result::StoreFailed);
        break;
    case Phase::Done:
        break;
    }
}

// The values go through the window's load rule, which limits them to their ranges; what the
// gimbal reported went through it as well, so its bytes are compared with the blocks as received.
std::vector<ParameterMismatch> ParameterUpload::HeldRowsChangedBy(const ParameterValues& values) const
{
    // The load is tried on a scratch set, so the link's own parameters stay as they are while the
    // outcome is still open.
    ParameterSet shown;
    ToolGimbalView view(shown);
    view.Load(values.Reals(), values.Integers());
    view.CaptureSelectors();
    std::vector<ParameterMismatch> changed;
    for (int block : {1, 2}) {
        // Needs a finished download, which the Reading phase has waited for before it calls this.
        const FrameBytes& received = *link_.ReceivedBlock(block);
        const auto fields =
            block == 1 ? std::span<const BlockField>(kParameterBlock1) : std::span<const BlockField>(kParameterBlock2);
        for (const BlockField& field : fields) {
            const std::uint8_t held = received[field.offset];
            // Rows the caller gave are meant to change and are skipped. If a held byte of 120 lies
            // in a row whose range ends at 100, loading limits it, it encodes as 100, and the row
            // is listed.
            if (values_.rows[field.parameter] || EncodeParameter(shown, field.parameter) == held)
                continue;
            const ParameterInfo& parameter = kParameterTable[field.parameter];
            changed.push_back({std::string(parameter.key),
                               FormatParameter(parameter, IsReal(parameter.kind) ? shown.Real(field.parameter)
                                                                                 : shown.Integer(field.parameter)),
                               FormatParameter(parameter, DecodeParameter(field.parameter, held))});
        }
    }
    return changed;
}

// Byte for byte, by the two block tables: whatever the gimbal did with a value, a byte that came
// back different is named.
void ParameterUpload::Compare()
{
    const ParameterFileEntries read_back = RecordFileEntries(*link_.Session().GimbalParameters());
    for (int block : {1, 2}) {
        const FrameBytes& sent = *link_.SentBlock(block);
        const FrameBytes& received = *link_.ReceivedBlock(block);
        const auto fields =
            block == 1 ? std::span<const BlockField>(kParameterBlock1) : std::span<const BlockField>(kParameterBlock2);
        for (const BlockField& field : fields) {
            // The bytes decide and the texts serve only the report. Offsets that neither table
            // names are not compared.
            if (sent[field.offset] != received[field.offset]) {
                mismatches_.push_back({sent_entries_[field.parameter].first, sent_entries_[field.parameter].second,
                                       read_back[field.parameter].second});
            }
        }
    }
}

void ParameterUpload::Finish(Result result)
{
    result_ = result;
    phase_ = Phase::Done;
    finished_ = true;
}

// command_ is a reference, so the entry passed in must outlive the operation.
CommandOperation::CommandOperation(const CommandEntry& command) : command_(command)
{
    if (!command_.needs_calibration_ready)
        Issue();
}

void CommandOperation::Issue()
{
    link_.Session().IssueCommand(command_.code);
    issued_ = true;
}

void CommandOperation::Step(LineTime)
{
    // Without this guard a refused command, which was never issued, would be judged again on a
    // later step and could still go out once the flag turned 1.
    if (finished_)
        return;
    if (!issued_) {
        // Until a status page has come, calibration_ready does not reflect the gimbal, and a 0
        // would refuse the command too early.
        if (link_.LinkHealth().status_pages == 0)
            return;
        if (link_.Session().Telemetry().calibration_ready == 0) {
            result_ = Result::Refused;
            outcome_text_ = IDS_CONDITIONS_NOT_SATISFIED;
            finished_ = true;
            return;
        }
        Issue();
        return;
    }
    if (link_.Session().CommandCode() != 0)
        return;
    outcome_text_ = link_.View().LastStatus().text_number;
    result_ = outcome_text_ == command_.success_text   ? Result::Succeeded
              : outcome_text_ == command_.failure_text ? Result::Failed
                                                       : Result::OtherAcknowledged;
    finished_ = true;
}

MonitorOperation::MonitorOperation(std::chrono::milliseconds period, std::optional<std::uint64_t> samples,
                                   std::chrono::milliseconds first_frame_limit)
    : period_(period)
    , limit_(samples)
    , first_frame_limit_(first_frame_limit)
{}

void MonitorOperation::Step(LineTime now)
{
    // Time counts from the first step, so the start value of the line's clock does not matter.
    if (!start_)
        start_ = now;
    // The frame session takes every frame whose CRC checks, so a counted frame is received
    // telemetry; before it the session's values and its watchdog are only their defaults.
    heard_ = link_.LinkHealth().frames_received > 0;
    // Due times are multiples of the period from the start, so late steps add no drift. With a
    // period of 100 ms, two samples taken and a step at 500 ms, the loop adds samples for 300, 400
    // and 500 ms, all with the readings of this moment.
    while (!finished_ && now - *start_ >= period_ * static_cast<std::int64_t>(taken_ + 1)) {
        ++taken_;
        Sample& sample = pending_.emplace_back();
        sample.elapsed = period_ * static_cast<std::int64_t>(taken_);
        sample.health = link_.LinkHealth();
        if (heard_)
            sample.telemetry = link_.Session().Telemetry();
        sample.carried = {
            .common = heard_, .status = sample.health.status_pages > 0, .cells = sample.health.cell_pages > 0};
        sample.link_alive = heard_ && link_.Session().LinkAlive();
        // Without a limit this stays false and sampling goes on. Reaching the limit also ends a
        // catch-up in progress.
        finished_ = limit_ && taken_ >= *limit_;
    }
    // Checked after sampling, so a run that reaches its sample limit in this same step ends
    // normally and not as a silent gimbal.
    if (!heard_ && !finished_ && now - *start_ >= first_frame_limit_) {
        nothing_came_ = true;
        finished_ = true;
    }
}

std::optional<LineTime> MonitorOperation::GivesUpAt() const
{
    if (heard_ || !start_)
        return std::nullopt;
    return *start_ + first_frame_limit_;
}

std::optional<ParameterFileEntries> MonitorOperation::TakeDownloadedParameters()
{
    if (parameters_taken_ || link_.Session().DownloadsCompleted() == 0)
        return std::nullopt;
    parameters_taken_ = true;
    return MakeParameterFileEntries(link_.Parameters(), link_.View().Integers());
}

std::vector<MonitorOperation::Sample> MonitorOperation::TakeSamples()
{
    std::vector<Sample> taken;
    // The swap leaves pending_ empty, so no sample is handed out twice.
    taken.swap(pending_);
    return taken;
}

}  // namespace gimbalctl
