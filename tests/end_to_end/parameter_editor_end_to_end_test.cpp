// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter editor against the gimbal-sim executable: a value edited in the editor and
// uploaded with its button is what gimbalctl then reads from the gimbal.
#include "window_against_simulator.h"

#include "parameter_editor_window.h"
#include "parameter_tree_model.h"
#include "simulator_process.h"
#include "text_table.h"

#include <QLineEdit>
#include <QPushButton>

#include <csignal>
#include <string>

using namespace gimbal;
using namespace texts;

namespace {

class ParameterEditorEndToEndTest : public WindowAgainstSimulatorTest {};

TEST_F(ParameterEditorEndToEndTest, AValueEditedInTheEditorAndUploadedIsWhatGimbalctlReads)
{
    ASSERT_TRUE(simulator_.Start({})) << SimulatorPath();
    const std::string link = simulator_.FirstLine();
    ASSERT_FALSE(link.empty());
    // Type lists that offer the simulator's types, or they would count as values the window
    // cannot hold.
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=A;B\r\nCAMERATYPE=X;Y\r\n");
    ASSERT_NO_FATAL_FAILURE(OpenPortOf(link));
    ASSERT_TRUE(WaitUntil([&] { return Status() == Text(IDS_PARAMETER_DOWNLOAD_OK); })) << Status().toStdString();

    window_->OnParameterEditor();
    ParameterEditorWindow* editor = window_->ParameterEditor();
    const std::size_t kp = ParameterKey("m_roll_pid_kp").index;
    const int held = Controls().Edit(IDC_ROLL_KP_FIELD)->text().toInt();
    const int wanted = held == 42 ? 43 : 42;
    editor->Rows()->setData(editor->Rows()->IndexOf(kp, ParameterTreeModel::ValueColumn), QString::number(wanted));
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QString::number(wanted));
    EXPECT_TRUE(window_->UnsentChanges().test(kp));

    QPushButton* upload = nullptr;
    for (QPushButton* button : editor->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Upload  Parameter"))
            upload = button;
    ASSERT_NE(upload, nullptr);
    upload->click();
    ASSERT_TRUE(WaitUntil([&] { return window_->Session().UploadsCompleted() == 1; }));
    EXPECT_FALSE(window_->UnsentChanges().test(kp));
    EXPECT_EQ(editor->Rows()->IndexOf(kp, ParameterTreeModel::ValueColumn).data(Qt::AccessibleDescriptionRole),
              QString());

    // The port back to the gimbal's other users.
    Controls().Button(IDC_PORT_BUTTON)->click();
    const std::string fetched = directory_.Path() + "/fetched.qzpf";
    const ChildOutcome gimbalctl = RunChild(GIMBALCTL_EXECUTABLE, {"params", "get", "--port", link, "-o", fetched});
    ASSERT_EQ(gimbalctl.status, 0) << gimbalctl.err;
    EXPECT_NE(ReadWholeFile(fetched).find("\r\nm_roll_pid_kp=" + std::to_string(wanted) + "\r\n"), std::string::npos);
}

}  // namespace
