/*
 * Sleeps in one poll over both descriptors and takes just the event it reports, so a tick that
 * loses to quit stays pending for the next call.
 */
#include "quit_or_tick_wait.h"

#include "auto_reset_event.h"
#include "periodic_tick.h"

#include <poll.h>

WakeReason WaitForQuitOrTick(AutoResetEvent& quit, PeriodicTick& tick)
{
    pollfd entries[2] = {{quit.Handle(), POLLIN, 0}, {tick.Handle(), POLLIN, 0}};
    if (poll(entries, 2, -1) <= 0)
        return WakeReason::Other;
    if ((entries[0].revents & POLLIN) != 0 && quit.TryConsume())
        return WakeReason::Quit;
    if ((entries[1].revents & POLLIN) != 0 && tick.TryConsume())
        return WakeReason::Tick;
    return WakeReason::Other;
}
