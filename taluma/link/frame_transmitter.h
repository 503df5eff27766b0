// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_envelope.h"
#include "periodic_tick.h"

#include <atomic>
#include <thread>

class CVexoSerialPort;
namespace gimbal {
class FrameSession;
class ParameterSet;
}  // namespace gimbal

// The 10 ms transmit side of the frame link: the quit event, the periodic tick, the transmit
// thread and its one persistent 80-byte record. The main window owns one, starts it during its
// start-up and stops it during its teardown.
class FrameTransmitter {
public:
    FrameTransmitter(const gimbal::FrameSession& session, const gimbal::ParameterSet& parameters,
                     CVexoSerialPort& port);
    ~FrameTransmitter();  // stops the thread if the owner has not
    FrameTransmitter(const FrameTransmitter&) = delete;
    FrameTransmitter& operator=(const FrameTransmitter&) = delete;

    // Starts the periodic 10 ms tick and the transmit thread. False when the system refused the
    // tick or the thread; nothing is started then and Stop returns at once.
    bool Start();
    // Sets the quit event, wakes the transmit thread once and waits (blocked, not spinning) for it
    // to end, then stops the tick. Harmless when not started.
    void Stop();

    bool IsRunning() const { return m_tx_running.load(); }

private:
    friend void TransmitLoop(FrameTransmitter& transmitter);

    const gimbal::FrameSession& m_session;
    const gimbal::ParameterSet& m_parameters;
    CVexoSerialPort& m_port;
    // The quit event: set, then the tick made to expire, so that the waiting thread sees it at once.
    std::atomic<bool> m_tx_quit{false};
    PeriodicTick m_tick_timer;  // its expiries are the tick event
    std::atomic<bool> m_tx_running{false};
    std::thread m_thread;
    gimbal::FrameBytes m_record{};  // touched by the transmit thread only
};

// Body of the transmit thread: on every tick builds the host frame into the record, seals it and
// sends it (nothing is written while no port is open); ends when it wakes to find the quit event
// set. Allocates, formats and waits for nothing besides the tick.
void TransmitLoop(FrameTransmitter& transmitter);
