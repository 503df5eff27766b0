// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulated_gimbal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <unistd.h>

using namespace sim;

namespace {

int NextLinkNumber()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

}  // namespace

SimulatedGimbal::SimulatedGimbal(const SimulatorConfig& config, const FlashImage& stored)
    : m_simulator(config, stored, m_flash)
    // Unique across test processes: a serial port's lock file is named after the link.
    , m_linkName("gimbal-test-" + std::to_string(getpid()) + "-" + std::to_string(NextLinkNumber()))
{
    Return();
}

void SimulatedGimbal::Return()
{
    m_line.reset();
    m_line.emplace(PseudoTerminal::Mode::Raw);
    m_linkPath = m_line->LinkAsVirtualPort(m_linkName);
}

void SimulatedGimbal::ReturnRenamed()
{
    m_linkName += "-renamed";
    Return();
}

void SimulatedGimbal::Hangup()
{
    m_line->CloseMaster();
}

std::vector<std::uint8_t> SimulatedGimbal::NextHostBytes(std::size_t count)
{
    return m_line->Read(count);
}

void SimulatedGimbal::Receive(const std::vector<std::uint8_t>& host)
{
    m_heard.insert(m_heard.end(), host.begin(), host.end());
    const bool wasInBootLoader = m_simulator.InBootLoader();
    m_simulator.Receive(host, m_now);
    m_lastAnswer.clear();
    if (m_leavesTheBusOnBootLoaderEntry && !wasInBootLoader && m_simulator.InBootLoader()) {
        m_simulator.DiscardQueuedAnswers();
        Hangup();
        return;
    }
    m_simulator.TakeDue(m_now, m_lastAnswer);
    m_line->Write(m_lastAnswer);
}

void SimulatedGimbal::Serve()
{
    Receive(m_line->ReadAvailable());
}

std::vector<std::vector<std::uint8_t>> SimulatedGimbal::HeardFrames(std::size_t size) const
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (auto at = m_heard.begin(); m_heard.end() - at >= static_cast<std::ptrdiff_t>(size);
         at += static_cast<std::ptrdiff_t>(size))
        frames.emplace_back(at, at + static_cast<std::ptrdiff_t>(size));
    return frames;
}

std::vector<std::uint8_t> SimulatedGimbal::AnswerHostBytes(std::size_t count)
{
    const std::vector<std::uint8_t> host = NextHostBytes(count);
    Receive(host);
    if (m_lastAnswer.empty())
        return host;
    // Nobody reads our slave descriptor: the answer has been read once the terminal's input
    // queue is empty. Polling the queue also moves into it what is still on its way, so an
    // answer not yet arrived is not taken for one read. The program may read only while events
    // are processed.
    const bool consumed = WaitUntil([this] {
        pollfd pending{m_line->slave(), POLLIN, 0};
        return poll(&pending, 1, 0) == 0;
    });
    EXPECT_TRUE(consumed) << "the program did not read the answer";
    return host;
}
