// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_cause_text.h"

#include <cstring>

using host::PortDiagnosis;
using host::PortProblem;

namespace {

// Turns the diagnosis of a port that would not open into a short text for the status field and a
// fuller one for its tool tip. DescribePortProblem picks the message by the kind of problem and
// fills in names from the diagnosis. ShownPortCauseTexts runs sample diagnoses through the same
// function, so the texts used for fitting are built just like the real ones.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Holders come as "picocom (pid 812), minicom (pid 907)"; the field has room for the first
// program's name only.
QString FirstProgram(const std::string& holders)
{
    // Without a " (pid " the search gives npos, and substr then keeps the whole string.
    return Utf8(holders.substr(0, holders.find(" (pid ")));
}

}  // namespace

PortCauseText DescribePortProblem(const TextSet& texts, const PortDiagnosis& diagnosis)
{
    switch (diagnosis.problem) {
    case PortProblem::Missing:
        return {Utf8(texts.portMissing), Utf8(texts.portMissing)};
    case PortProblem::NoPermission: {
        const QString text = Utf8(texts.portNoPermission).arg(Utf8(diagnosis.group));
        return {text, text};
    }
    case PortProblem::Busy:
        // With no holder known there is no name to fill in, so a message without a placeholder is
        // used.
        if (diagnosis.holder.empty())
            return {Utf8(texts.portInUse), Utf8(texts.portInUse)};
        return {Utf8(texts.portBusy).arg(FirstProgram(diagnosis.holder)),
                Utf8(texts.portBusy).arg(Utf8(diagnosis.holder))};
    case PortProblem::StaleLock: {
        const QString text = Utf8(texts.portStaleLock).arg(Utf8(diagnosis.lockOwner));
        return {text, text + QStringLiteral(" (") + Utf8(diagnosis.lockFile) + QStringLiteral(")")};
    }
    case PortProblem::BadLock: {
        const QString text = Utf8(texts.portBadLock).arg(Utf8(diagnosis.lockOwner));
        return {text, text + QStringLiteral(" (") + Utf8(diagnosis.lockFile) + QStringLiteral(")")};
    }
    // None has no message of its own and shares the general open failure.
    case PortProblem::None:
    case PortProblem::Failed:
        break;
    }
    const QString text = Utf8(texts.portOpenFailed);
    // Error 0 means there is no system error to explain, and strerror would add a misleading
    // success text.
    if (diagnosis.error == 0)
        return {text, text};
    // For a call "open" that failed with ENOENT the tool tip ends in " (open: No such file or
    // directory)"; an empty call leaves out the prefix.
    const QString call = diagnosis.call[0] != '\0' ? Utf8(diagnosis.call) + QStringLiteral(": ") : QString();
    return {text, text + QStringLiteral(" (") + call + Utf8(std::strerror(diagnosis.error)) + QStringLiteral(")")};
}

QStringList ShownPortCauseTexts(const TextSet& texts)
{
    auto problem = [](PortProblem which) {
        PortDiagnosis diagnosis;
        diagnosis.problem = which;
        return diagnosis;
    };
    PortDiagnosis busy = problem(PortProblem::Busy);
    // FirstProgram cuts this to "gnome-terminal-", 15 characters; the process id does not reach
    // the field.
    busy.holder = "gnome-terminal- (pid 4194304)";
    PortDiagnosis noPermission = problem(PortProblem::NoPermission);
    noPermission.group = "dialout";
    PortDiagnosis staleLock = problem(PortProblem::StaleLock);
    staleLock.lockOwner = "photographer";
    PortDiagnosis badLock = problem(PortProblem::BadLock);
    badLock.lockOwner = "photographer";
    QStringList shown;
    // Busy comes twice, without and with a holder, as the two use different messages. None is left
    // out because its short text is the same as that of Failed.
    for (const PortDiagnosis& diagnosis : {problem(PortProblem::Missing), problem(PortProblem::Busy), busy,
                                           noPermission, staleLock, badLock, problem(PortProblem::Failed)})
        shown.append(DescribePortProblem(texts, diagnosis).shown);
    return shown;
}
