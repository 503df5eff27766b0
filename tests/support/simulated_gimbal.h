// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_simulator.h"
#include "pseudo_terminal.h"
#include "wait_until.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The simulator's core behind the master of a real pseudo-terminal whose slave is linked into
// the virtual-port directory, so a program lists it under the link's full path. The test runs
// the gimbal's clock and says when the gimbal reads the line, so every exchange is one the
// test asked for; everything else (scanning, answers, map, flash, line faults) is the
// simulator's own.
class SimulatedGimbal {
public:
    explicit SimulatedGimbal(const sim::SimulatorConfig& config = {},
                             const sim::FlashImage& stored = sim::FactoryFlashImage());
    SimulatedGimbal(const SimulatedGimbal&) = delete;
    SimulatedGimbal& operator=(const SimulatedGimbal&) = delete;

    const std::string& linkPath() const { return m_linkPath; }
    int slaveFd() const { return m_line->slave(); }
    // The line itself: for bytes that are not the gimbal's, and for whether the program holds it.
    PseudoTerminal& line() { return *m_line; }

    // The next `count` bytes the program wrote, processing Qt events while waiting. They are
    // lost on the line: the gimbal never hears them.
    std::vector<std::uint8_t> NextHostBytes(std::size_t count);

    // The next `count` bytes the program wrote, received by the gimbal at its current time;
    // what it answers is sent, and the call returns when the program has read it. The answer
    // is kept in lastAnswer().
    std::vector<std::uint8_t> AnswerHostBytes(std::size_t count);
    const std::vector<std::uint8_t>& lastAnswer() const { return m_lastAnswer; }

    // Without waiting: everything the program has written so far is received by the gimbal at
    // its current time, and what it answers is sent.
    void Serve();
    // Serves the line, processing Qt events, until condition() holds or a generous deadline
    // passes; returns the last value of condition().
    template <typename Condition>
    bool ServeUntil(Condition condition)
    {
        return WaitUntil([&] {
            Serve();
            return condition();
        });
    }
    // Every byte the gimbal has received, in order; cut into frames of `size` bytes, as a
    // program that writes whole frames from the start of the line sent them.
    const std::vector<std::uint8_t>& heard() const { return m_heard; }
    std::vector<std::vector<std::uint8_t>> HeardFrames(std::size_t size) const;

    void Advance(sim::SimTime step) { m_now += step; }
    sim::SimTime now() const { return m_now; }
    const sim::GimbalSimulator& simulator() const { return m_simulator; }
    const sim::MemoryFlashStore& flash() const { return m_flash; }

    // Takes the master side away, as when an adapter is pulled out.
    void Hangup();
    // A new line under the same link, as when the adapter comes back after a Hangup.
    void Return();
    // From now on entering the boot loader takes the line away, as a board with native USB leaves
    // the bus when it restarts: the answers not yet sent are dropped and the master is closed.
    void LeaveTheBusOnBootLoaderEntry() { m_leavesTheBusOnBootLoaderEntry = true; }
    bool onLine() const { return m_line->master() >= 0; }
    // A new line under a new link, as when such a board comes back as another device.
    void ReturnRenamed();

private:
    // The gimbal receives the bytes; its answers that are due go onto the line.
    void Receive(const std::vector<std::uint8_t>& host);

    sim::MemoryFlashStore m_flash;
    sim::GimbalSimulator m_simulator;
    sim::SimTime m_now{0};
    std::string m_linkName;
    std::string m_linkPath;
    std::optional<PseudoTerminal> m_line;
    std::vector<std::uint8_t> m_heard;
    std::vector<std::uint8_t> m_lastAnswer;
    bool m_leavesTheBusOnBootLoaderEntry = false;
};
