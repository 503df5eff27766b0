// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget_display.h"

#include <cstdlib>

// Sets environment variables that Qt reads as it starts, each only where the user has set none
// already.
void PreferRasterOnlyDisplay()
{
    // 0: an existing setting wins.
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
}

void SendSmallRepaintsWithRequests()
{
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

void WaitWithQtEventDispatcher()
{
    setenv("QT_NO_GLIB", "1", 0);
}
