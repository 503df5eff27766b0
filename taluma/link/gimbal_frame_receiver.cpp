// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_frame_receiver.h"

#include "frame_synchroniser.h"
#include "frame_mailbox.h"

#include <atomic>

using namespace gimbal;

namespace {

// The window that the bytes being fed belong to; read by the block handler during Feed, on the
// same thread.
thread_local QObject* t_frame_owner = nullptr;
// When the bytes being fed were read: the frames they end arrived then.
thread_local FrameMailbox::Clock::time_point t_bytes_read;

// Summed over the receive threads, which each keep their own synchroniser.
std::atomic<std::uint64_t> g_resynchronisations{0};

// One synchroniser per receive thread, and the port starts a receive thread for each connection:
// so a connection never begins with the half frame that ended the one before, and two ports
// never feed one synchroniser.
FrameSynchroniser& ReceiveSynchroniser()
{
    thread_local FrameSynchroniser synchroniser(
        [](const FrameBytes& block) { PostGimbalFrame(t_frame_owner, block.data(), t_bytes_read); });
    return synchroniser;
}

}  // namespace

int OnSerialBytes(QObject* owner, const std::uint8_t* bytes, std::uint32_t count)
{
    t_frame_owner = owner;
    t_bytes_read = FrameMailbox::Clock::now();
    FrameSynchroniser& synchroniser = ReceiveSynchroniser();
    const std::uint64_t before = synchroniser.Statistics().resynchronisations;
    synchroniser.Feed(bytes, count);
    g_resynchronisations.fetch_add(synchroniser.Statistics().resynchronisations - before, std::memory_order_relaxed);
    return 0;
}

std::uint64_t ReceiveResynchronisations()
{
    return g_resynchronisations.load(std::memory_order_relaxed);
}
