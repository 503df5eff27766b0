// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

// Makes SIGTERM, SIGHUP and SIGINT close `window` (a QWidget or a QWindow: anything with a
// close() slot) as the user closing it would. The signal only wakes the event loop; the window's
// own close path runs there, so its port is closed, its lock removed and its settings saved as
// after a click on its close button. Should that not end the program, a second such signal does
// what it did before, as it would have without this. A signal the program was started with
// ignored (nohup) stays ignored. Until the window is destroyed, which gives every signal back
// what it had; call on the window thread, after the application object exists.
void CloseOnTerminationSignals(QObject* window);
