// SPDX-License-Identifier: GPL-3.0-or-later
#include "upgrade_operation.h"

#include "loader_notice_table.h"
#include "loader_notification.h"
#include "text_table.h"

#include <algorithm>
#include <array>

using namespace firmware;
using namespace texts;

namespace gimbalctl {

// Construction sends nothing; begun_ stays false until the first Tick calls loader_.Begin.
UpgradeOperation::UpgradeOperation(const CahfHeader& header, std::span<const std::uint8_t> payload)
    : loader_(header, payload)
{}

std::vector<std::uint8_t> UpgradeOperation::Tick(LineTime now)
{
    LoaderOutput output;
    // Begin wins over a pending replacement: if the line was replaced before the first tick, there
    // is no request to repeat yet.
    if (!begun_) {
        begun_ = true;
        output = loader_.Begin(now);
    } else if (replaced_) {
        output = loader_.LineReplaced(now);
    } else {
        output = loader_.Tick(now);
    }
    // Cleared on every path, so one replacement leads to one LineReplaced call and the next tick
    // goes back to loader_.Tick.
    replaced_ = false;
    Take(output);
    return std::move(output.send);
}

// As the window's loader does: a line that never falls silent must not hold off the time-outs.
std::vector<std::uint8_t> UpgradeOperation::Receive(std::span<const std::uint8_t> bytes, LineTime now)
{
    // The bytes go in before the clock is checked, so a reply in this chunk is handled before
    // loader_.Tick looks for late ones. Both outputs are then joined in that order, for sending
    // and for notices alike.
    LoaderOutput output = loader_.Receive(bytes, now);
    const LoaderOutput due = loader_.Tick(now);
    output.send.insert(output.send.end(), due.send.begin(), due.send.end());
    output.notifications.insert(output.notifications.end(), due.notifications.begin(), due.notifications.end());
    Take(output);
    return std::move(output.send);
}

void UpgradeOperation::PortUnusable()
{
    LoaderOutput output;
    // The loader is not involved here; a notice made by hand goes through Take, so the end is
    // recorded by the same rule as the loader's own.
    output.notifications.emplace_back().notice_kind = kNoticePortOpenFailed;
    Take(output);
}

void UpgradeOperation::LineLost()
{
    Take(loader_.LineLost());
    // A session that never began has nothing to end; the upgrade has failed all the same.
    if (!end_kind_) {
        LoaderOutput output;
        output.notifications.emplace_back().notice_kind = kNoticeStepError;
        Take(output);
    }
}

void UpgradeOperation::Take(const LoaderOutput& output)
{
    for (const LoaderNotification& notification : output.notifications) {
        const LoaderNoticeRule* rule = FindLoaderNoticeRule(notification.notice_kind);
        // The first ending notice stands. Whatever follows it is dropped, even within the same
        // batch: with progress 40, an ending notice, then progress 50, only 40 is queued.
        if (rule == nullptr || end_kind_)
            continue;
        if (rule->moves_progress)
            progress_.push_back(notification.upgrade_percent);
        if (rule->ends_upgrade)
            end_kind_ = notification.notice_kind;
    }
}

std::vector<std::int32_t> UpgradeOperation::TakeProgress()
{
    std::vector<std::int32_t> taken;
    // The swap leaves progress_ empty, so each percent is handed out once.
    taken.swap(progress_);
    return taken;
}

bool UpgradeOperation::Succeeded() const
{
    const LoaderNoticeRule* rule = end_kind_ ? FindLoaderNoticeRule(*end_kind_) : nullptr;
    return rule != nullptr && rule->ends_upgrade && rule->upgrade_succeeded;
}

namespace {

// gimbalctl's words for each notice that ends an upgrade: the result's name, the exit status of a
// failure, and what follows the window's status text.
struct UpgradeEnding {
    std::int32_t notice_kind;
    std::string_view result;
    ExitStatus failure;
    std::string_view detail;
};

// Each detail that isn't empty starts with a space because it is appended directly to the status
// text. The failure status is used only when the notice's rule does not count as success.
constexpr std::array<UpgradeEnding, 4> kEndings{{
    {kNoticeUpgradeOk, "upgraded", ExitStatus::GimbalFailed, ""},
    {kNoticePortOpenFailed, "port-open-failed", ExitStatus::PortUnusable, ""},
    {kNoticeDeviceTypeError, "device-type-error", ExitStatus::GimbalFailed,
     " The image is for another device; nothing was written"},
    {kNoticeStepError, "step-error", ExitStatus::GimbalFailed,
     " The gimbal keeps its old firmware or waits in its boot loader; run the upgrade again"},
}};

const UpgradeEnding* FindEnding(std::int32_t notice_kind)
{
    const auto found = std::find_if(kEndings.begin(), kEndings.end(), [notice_kind](const UpgradeEnding& ending) {
        return ending.notice_kind == notice_kind;
    });
    return found == kEndings.end() ? nullptr : &*found;
}

}  // namespace

UpgradeReport ReportUpgradeEnd(std::optional<std::int32_t> end_kind, const std::string& port_text)
{
    const LoaderNoticeRule* rule = end_kind ? FindLoaderNoticeRule(*end_kind) : nullptr;
    const UpgradeEnding* ending = rule != nullptr && rule->ends_upgrade ? FindEnding(rule->notice_kind) : nullptr;
    // Rule and ending are replaced together, so status text, result and detail describe the same
    // notice. With no end_kind both are null here and the report becomes "step-error". The code
    // below dereferences both, so the notice table and kEndings must each keep a kNoticeStepError
    // row.
    if (ending == nullptr) {
        rule = FindLoaderNoticeRule(kNoticeStepError);
        ending = FindEnding(kNoticeStepError);
    }
    UpgradeReport report;
    report.status = rule->upgrade_succeeded ? ExitStatus::Ok : ending->failure;
    // The view points at a string literal in kEndings, so it stays valid after the report is
    // returned.
    report.result = ending->result;
    report.message = LookupText(rule->status_text, Language::English) + std::string(ending->detail);
    if (rule->notice_kind == kNoticePortOpenFailed)
        report.message += " (" + port_text + ")";
    return report;
}

}  // namespace gimbalctl
