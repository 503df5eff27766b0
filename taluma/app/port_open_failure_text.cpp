// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_open_failure_text.h"

#include "filled_text.h"
#include "text_table.h"

#include <array>
#include <string_view>
#include <system_error>

using namespace host;
using namespace texts;

namespace {

// One fact of a diagnosis that a cause names; empty when nobody could tell.
using Detail = std::string (*)(const PortDiagnosis& diagnosis);

std::string Group(const PortDiagnosis& diagnosis)
{
    return diagnosis.group;
}
std::string Holder(const PortDiagnosis& diagnosis)
{
    return diagnosis.holder;
}
std::string LockOwner(const PortDiagnosis& diagnosis)
{
    return diagnosis.lockOwner;
}
std::string LockFile(const PortDiagnosis& diagnosis)
{
    return diagnosis.lockFile;
}
// Led by the call that failed, in Linux words, where the diagnosis names it.
std::string SystemError(const PortDiagnosis& diagnosis)
{
    const std::string call = diagnosis.call[0] != '\0' ? std::string(diagnosis.call) + ": " : std::string();
    return call + std::generic_category().message(diagnosis.error);
}

// One row per problem. Cause() turns the row into text by calling its detail functions on the
// diagnosis.
struct CauseText {
    PortProblem problem;
    int text;  // its %s places take the details in order
    // Unused places are null and must come last, since Cause() stops at the first null.
    std::array<Detail, 2> details;
    int text_without_details;  // when a detail is unknown; 0: the text all the same
};

constexpr CauseText kCauseTexts[] = {
    {PortProblem::Missing, IDS_PORT_MISSING, {}, 0},
    {PortProblem::NoPermission, IDS_PORT_NOT_PERMITTED_JOIN, {Group}, IDS_PORT_NOT_PERMITTED},
    {PortProblem::Busy, IDS_PORT_BUSY_BY, {Holder}, IDS_PORT_BUSY},
    {PortProblem::StaleLock, IDS_PORT_STALE_LOCK, {LockOwner, LockFile}, 0},
    {PortProblem::BadLock, IDS_PORT_BAD_LOCK, {LockOwner, LockFile}, 0},
    {PortProblem::Failed, IDS_PORT_SYSTEM_ERROR, {SystemError}, 0},
};

std::string Cause(const CauseText& cause, const PortDiagnosis& diagnosis, Language language)
{
    std::array<std::string, 2> values;
    // The bound is tested before the element is read, and the null test comes before the call in
    // the body.
    for (std::size_t index = 0; index < values.size() && cause.details[index] != nullptr; ++index) {
        values[index] = cause.details[index](diagnosis);
        // One empty detail is enough to drop the detailed text, so no sentence is shown with a gap
        // where a fallback exists.
        if (values[index].empty() && cause.text_without_details != 0)
            return LookupText(cause.text_without_details, language);
    }
    // Two values are passed whatever the row holds; those without a detail function stay empty.
    return FillText(LookupText(cause.text, language), {values[0], values[1]});
}

}  // namespace

std::string PortOpenFailureText(const PortDiagnosis& diagnosis, Language language)
{
    std::string text = LookupText(IDS_PORT_OPEN_FAILED, language);
    for (const CauseText& cause : kCauseTexts) {
        if (cause.problem == diagnosis.problem)
            return text + "\n" + Cause(cause, diagnosis, language);
    }
    // Reached when no row matches the problem: the heading stands without a cause.
    return text;
}
