// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Both programs draw their windows with Qt's raster engine only. Left to itself, Qt's X11
// plug-in loads the OpenGL driver stack (Mesa with its LLVM back end, about 50 MB resident) just
// to pick window visuals. Call before the application object is created; a value the user has
// set is kept.
void PreferRasterOnlyDisplay();

// For a window that changes a few small areas many times a second (Ferrow's live values): its
// repaints go to the X server with their requests. Through shared memory every repaint of an
// area shown since the last one first waits for a round trip to the server, which costs more
// than sending those few pixels. A window with a large moving picture keeps shared memory. Call
// before the application object is created; a value the user has set is kept.
void SendSmallRepaintsWithRequests();

// Both programs wake many times a second (Taluma's window timer a hundred times); Qt's own event
// dispatcher does less per wake-up than glib's main loop, about 6 % of Taluma's connected load
// on the test machine. Nothing in either program needs glib's loop: the file dialogs are Qt's own
// (see file_dialogs.cpp). Call before the application object is created; a value the user has
// set is kept.
void WaitWithQtEventDispatcher();
