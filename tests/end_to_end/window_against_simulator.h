// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_ids.h"
#include "simulator_process.h"
#include "text_table.h"
#include "window_fixture.h"

#include <csignal>

// The whole window against the gimbal-sim program: the window goes first at the end, then the
// simulator, which must end cleanly on SIGTERM.
class WindowAgainstSimulatorTest : public WindowTest {
protected:
    void TearDown() override
    {
        window_.reset();
        if (simulator_.Running()) {
            EXPECT_EQ(simulator_.WaitForExit(SIGTERM), 0);
        }
    }

    QString Status() const { return FieldText(IDC_STATUS_FIELD); }
    QString Text(int number) const { return QString::fromUtf8(texts::LookupText(number, Controls().language())); }

    SimulatorProcess simulator_;
};
