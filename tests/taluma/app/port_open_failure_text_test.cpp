// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_open_failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace host;
using namespace texts;

namespace {

// Checks the message shown when a port fails to open, in English and Chinese. Each case starts
// from a diagnosis that carries only a problem, adds the facts that problem can report, and
// compares the complete text, line breaks included. Problems with optional facts appear both with
// and without them, since the wording changes and not just the inserted name.
PortDiagnosis Diagnosis(PortProblem problem)
{
    // Facts left unset here keep their defaults; the rows with no holder or group rely on that to
    // get the shorter sentence.
    PortDiagnosis diagnosis;
    diagnosis.problem = problem;
    return diagnosis;
}

TEST(PortOpenFailureText, SaysWhyBeneathTheFailureWithWhatLookingFoundFilledIn)
{
    PortDiagnosis named_holder = Diagnosis(PortProblem::Busy);
    named_holder.holder = "picocom (pid 812)";
    // With a group, the permission line ends in a colon and advice naming dialout follows; without
    // one, it ends in a full stop and no advice is given.
    PortDiagnosis group = Diagnosis(PortProblem::NoPermission);
    group.group = "dialout";
    PortDiagnosis stale = Diagnosis(PortProblem::StaleLock);
    stale.lockOwner = "someone";
    stale.lockFile = "/var/lock/LCK..ttyUSB0";
    // Facts that belong to other problems are not said.
    stale.holder = "picocom (pid 812)";
    // Kept out of the table because its expected text is built at run time, while the table holds
    // plain literals.
    PortDiagnosis failed = Diagnosis(PortProblem::Failed);
    failed.error = ENAMETOOLONG;
    failed.call = "open";
    const struct {
        const char* name;
        PortDiagnosis diagnosis;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"nothing found", Diagnosis(PortProblem::None), "Port Open Failed !", "串口打开失败!"},
        {"missing", Diagnosis(PortProblem::Missing),
         "Port Open Failed !\nDevice Not Found.\nPlug It In Or Choose Another Port.",
         "串口打开失败!\n找不到设备。\n请插好设备或选择其他串口。"},
        {"busy, holder named", named_holder, "Port Open Failed !\nThe Port Is In Use By:\npicocom (pid 812)",
         "串口打开失败!\n串口正被以下程序占用：\npicocom (pid 812)"},
        {"busy, nobody named", Diagnosis(PortProblem::Busy), "Port Open Failed !\nAnother Program Is Using The Port.",
         "串口打开失败!\n串口正被其他程序占用。"},
        {"no permission, group known", group,
         "Port Open Failed !\nNo Permission To Use The Port:\nJoin Group dialout, Then Log In Again.",
         "串口打开失败!\n没有使用该串口的权限：\n请加入dialout组，然后重新登录。"},
        {"no permission, group unknown", Diagnosis(PortProblem::NoPermission),
         "Port Open Failed !\nNo Permission To Use The Port.", "串口打开失败!\n没有使用该串口的权限。"},
        {"stale lock", stale,
         "Port Open Failed !\nStale Lock File Of User someone:\n/var/lock/LCK..ttyUSB0\n"
         "Ask An Administrator To Remove It.",
         "串口打开失败!\n用户someone遗留的失效锁文件：\n/var/lock/LCK..ttyUSB0\n请管理员删除该文件。"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which one
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(PortOpenFailureText(c.diagnosis, Language::English), c.english) << c.name;
        EXPECT_EQ(PortOpenFailureText(c.diagnosis, Language::Chinese), c.chinese) << c.name;
    }
    // The system's own words for any other failure.
    EXPECT_EQ(PortOpenFailureText(failed, Language::English),
              "Port Open Failed !\nSystem Error: open: " + std::generic_category().message(ENAMETOOLONG));
    EXPECT_EQ(PortOpenFailureText(failed, Language::Chinese),
              "串口打开失败!\n系统错误：open: " + std::generic_category().message(ENAMETOOLONG));
}

}  // namespace
