// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_transmitter.h"

#include "frame_session.h"
#include "host_frame.h"
#include "serial_port.h"
#include "thread_priority.h"

#include <system_error>

using namespace gimbal;

FrameTransmitter::FrameTransmitter(const FrameSession& session, const ParameterSet& parameters, CVexoSerialPort& port)
    : m_session(session)
    , m_parameters(parameters)
    , m_port(port)
{}

FrameTransmitter::~FrameTransmitter()
{
    Stop();
}

bool FrameTransmitter::Start()
{
    if (m_thread.joinable())
        return true;
    if (!m_tick_timer.Start())
        return false;
    m_tx_quit.store(false);
    // Set before the thread exists, so that a Stop right after Start still waits for it, and
    // cleared when the system refuses the thread, so that Stop does not wait for one that never ran.
    m_tx_running.store(true);
    try {
        m_thread = std::thread(TransmitLoop, std::ref(*this));
    } catch (const std::system_error&) {
        m_tx_running.store(false);
        m_tick_timer.Stop();
        return false;
    }
    return true;
}

void FrameTransmitter::Stop()
{
    if (!m_thread.joinable())
        return;
    // The quit event is set before the tick expires: the thread looks at it after every wake,
    // so this one expiry ends its loop wherever it is. Nothing on the transmit thread waits for
    // the window thread (a failed write posts its message box and goes on, and closes the port
    // without holding the port's lock), so the window thread may simply wait for its end.
    m_tx_quit.store(true);
    m_tick_timer.ExpireNow();
    m_thread.join();
    m_tick_timer.Stop();
}

void TransmitLoop(FrameTransmitter& transmitter)
{
    RaiseCurrentThreadToTimeCritical();
    transmitter.m_tx_running.store(true);
    for (;;) {
        const bool ticked = transmitter.m_tick_timer.Wait();
        if (transmitter.m_tx_quit.load()) {
            transmitter.m_tx_running.store(false);
            return;
        }
        if (!ticked)
            continue;
        const CommandAndMode request = transmitter.m_session.CurrentCommandAndMode();
        BuildHostFrame(transmitter.m_record, request.command_code, request.frame_mode, transmitter.m_parameters);
        SealFrame(transmitter.m_record);
        transmitter.m_port.Send(transmitter.m_record.data(), static_cast<std::uint32_t>(kFrameSize));
    }
}
