// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_responder.h"

#include "frame_crc16.h"
#include "little_endian.h"
#include "motion.h"
#include "wire_values.h"

#include <algorithm>
#include <cmath>

using namespace checks;

namespace sim {

namespace {

// In each pair the low code covers map entries 0 to 7 and the high code entries 8 to 15, so a
// whole map of 16 takes two frames.
constexpr std::uint8_t kReadMapLow = 0x99;
constexpr std::uint8_t kReadMapHigh = 0xA0;
constexpr std::uint8_t kReadLiveLow = 0xC0;
constexpr std::uint8_t kReadLiveHigh = 0xC1;
constexpr std::uint8_t kWriteMapLow = 0x19;
constexpr std::uint8_t kWriteMapHigh = 0x20;
constexpr std::uint8_t kWriteMapEnd = 0x21;

constexpr std::uint8_t kSaveRequested = 0x02;
constexpr std::uint8_t kSaved = 0x02;
constexpr std::uint8_t kSaveFailed = 0x82;

constexpr std::size_t kHalf = 8;  // map entries or live values per frame

// The tool reads the attitude as unsigned hundredths of a degree: negative angles are sent
// turned once around, -5 as 355.00.
std::uint16_t UnsignedDegrees(double degrees)
{
    // The inner fmod keeps the sign of its input, so adding 360 makes the sum positive before the
    // outer one brings it under 360: -725 gives -5, then 355.
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    // Should the scaling round 359.999 up to 36000, the modulo folds it to 0, so the field stays
    // within 0 to 35999.
    return static_cast<std::uint16_t>(RawUnsigned16(turned, 0.01) % 36000);
}

}  // namespace

// The command runs before the save request is looked at, so a frame that both ends a map write and
// asks for a save stores the new map.
std::array<std::uint8_t, kSbusToolFrameSize> SbusResponder::Answer(std::span<const std::uint8_t> host_frame,
                                                                   SimTime now)
{
    std::array<std::uint8_t, kSbusToolFrameSize> answer{};
    answer[0] = 0xBE;
    answer[1] = 0xA0;
    const std::uint8_t command = host_frame[36];
    RunCommand(command, host_frame.subspan(37, kHalf), std::span(answer).subspan(37, kHalf), now);
    answer[4] = SaveStatus(host_frame[4], now);
    const AxisTriple& attitude = motion_.Values().attitude;
    WriteLittle16(answer, 28, UnsignedDegrees(attitude.yaw));
    WriteLittle16(answer, 30, UnsignedDegrees(attitude.roll));
    WriteLittle16(answer, 32, UnsignedDegrees(attitude.pitch));
    answer[36] = command;
    // The checksum goes in last: a field changed after this would no longer match it.
    checks::SealFrameCrc(answer);
    return answer;
}

void SbusResponder::RunCommand(std::uint8_t command, std::span<const std::uint8_t> host_data,
                               std::span<std::uint8_t> answer_data, SimTime now)
{
    ChannelMap& map = model_.Channels();
    switch (command) {
    case kReadMapLow:
    case kReadMapHigh: {
        const std::size_t first = command == kReadMapLow ? 0 : kHalf;
        std::copy_n(map.begin() + first, kHalf, answer_data.begin());
        break;
    }
    case kReadLiveLow:
    case kReadLiveHigh: {
        const std::size_t first = command == kReadLiveLow ? 0 : kHalf;
        // The map entry names the receiver channel to read. The cast keeps the bits of a signed
        // value, so -100 travels as 156.
        for (std::size_t i = 0; i < kHalf; ++i)
            answer_data[i] = static_cast<std::uint8_t>(ReceiverChannel(map[first + i], now));
        break;
    }
    case kWriteMapLow:
    case kWriteMapHigh: {
        // The first half written starts from the map in force, so a cycle that sends one half
        // leaves the other as it was. The second half then lands in the same copy.
        if (!staged_map_)
            staged_map_ = map;
        const std::size_t first = command == kWriteMapLow ? 0 : kHalf;
        std::copy_n(host_data.begin(), kHalf, staged_map_->begin() + first);
        break;
    }
    case kWriteMapEnd:
        // An end without a preceding write changes nothing. The reset makes the next cycle start
        // from the map then in force.
        if (staged_map_)
            map = *staged_map_;
        staged_map_.reset();
        break;
    default:
        // The end of a read cycle and unknown commands: echoed with an empty data field.
        break;
    }
}

std::int8_t SbusResponder::ReceiverChannel(int channel, SimTime now) const
{
    const auto held = settings_.held_channels.find(channel);
    return held != settings_.held_channels.end() ? held->second : ReceiverChannelAt(channel, Seconds(now));
}

std::uint8_t SbusResponder::SaveStatus(std::uint8_t save_request, SimTime now)
{
    // Any other request value ends the current request, so that a later one stores again.
    if (save_request != kSaveRequested) {
        save_seen_ = false;
        return 0;
    }
    // The tool repeats its request until it hears the outcome: store once per request and
    // report the outcome on every answer while the request stands.
    if (!save_seen_) {
        save_seen_ = true;
        save_started_ = now;
        save_succeeded_ = model_.StoreToFlash();
    }
    // The store is already done by now and only its outcome is held back. With a save time of 0
    // the first answer carries it.
    if (now - save_started_ < settings_.save_time)
        return 0;
    return save_succeeded_ ? kSaved : kSaveFailed;
}

}  // namespace sim
