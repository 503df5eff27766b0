// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_cause_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using host::PortDiagnosis;
using host::PortProblem;

// Turns port diagnoses into the two texts shown to the user and compares both with literals.
// Problem() sets only the kind of problem; the test adds the details that kind uses, such as
// holder, group, lock or error, and passes the result to DescribePortProblem. The full table runs
// with the English texts, and two of its diagnoses run again with the Chinese ones.
PortDiagnosis Problem(PortProblem problem)
{
    PortDiagnosis diagnosis;
    diagnosis.problem = problem;
    return diagnosis;
}

// The field names the first holder's program; the tool tip tells everything that was found.
TEST(PortCauseText, FieldShowsTheShortFormAndToolTipTheWhole)
{
    PortDiagnosis busy = Problem(PortProblem::Busy);
    busy.holder = "picocom (pid 812), minicom (pid 907)";
    PortDiagnosis noPermission = Problem(PortProblem::NoPermission);
    noPermission.group = "dialout";
    PortDiagnosis stale = Problem(PortProblem::StaleLock);
    stale.lockOwner = "alice";
    stale.lockFile = "/var/lock/LCK..ttyUSB0";
    PortDiagnosis failed = Problem(PortProblem::Failed);
    // The bracketed part expects the C library's wording for EIO, "Input/output error", after the
    // name of the failed call.
    failed.error = EIO;
    failed.call = "open";
    struct Case {
        PortDiagnosis diagnosis;
        const char* shown;
        const char* whole;
    };
    // Busy and Failed each appear with and without details. Without a holder the text falls back
    // to "Port in use", and without an error and a call the brackets are dropped.
    const Case cases[] = {
        {Problem(PortProblem::Missing), "Port not found", "Port not found"},
        {busy, "Busy: picocom", "Busy: picocom (pid 812), minicom (pid 907)"},
        {Problem(PortProblem::Busy), "Port in use", "Port in use"},
        {noPermission, "No access: join dialout", "No access: join dialout"},
        {stale, "Stale lock of alice", "Stale lock of alice (/var/lock/LCK..ttyUSB0)"},
        {failed, "Cannot open port", "Cannot open port (open: Input/output error)"},
        {Problem(PortProblem::Failed), "Cannot open port", "Cannot open port"},
    };
    for (const Case& test : cases) {
        const PortCauseText text = DescribePortProblem(EnglishTextSet(), test.diagnosis);
        EXPECT_EQ(text.shown.toStdString(), test.shown);
        EXPECT_EQ(text.whole.toStdString(), test.whole);
    }
    EXPECT_EQ(DescribePortProblem(ChineseTextSet(), busy).shown, QString::fromUtf8("被占用：picocom"));
    EXPECT_EQ(DescribePortProblem(ChineseTextSet(), noPermission).shown, QString::fromUtf8("无权限：请加入dialout组"));
}

}  // namespace
