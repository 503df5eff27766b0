// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_crc16.h"
#include "gimbal_simulator.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Host frames as the two programs send them, for feeding the simulator.

// A simulator that moves along the fixed curves (gimbal-sim --scripted-motion), for tests that
// expect the values those give at a given time.
inline sim::SimulatorConfig ScriptedMotionConfig()
{
    sim::SimulatorConfig config;
    config.motion.scripted = true;
    return config;
}

// 0xA3 0x5C, command in byte 2, mode in byte 24, any further (offset, value) pairs, CRC.
inline std::vector<std::uint8_t> LinkHostFrame(std::uint8_t command, std::uint8_t mode,
                                               std::initializer_list<std::pair<int, std::uint8_t>> bytes = {})
{
    std::vector<std::uint8_t> frame(80, 0);
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[2] = command;
    frame[24] = mode;
    for (const auto& [offset, value] : bytes)
        frame[static_cast<std::size_t>(offset)] = value;
    checks::SealFrameCrc(frame);
    return frame;
}

// 0xAB 0xCD, save request in byte 4, command in byte 36, data in bytes 37-44, CRC.
inline std::vector<std::uint8_t> SbusHostFrame(std::uint8_t command, std::uint8_t save_request = 0,
                                               std::array<std::uint8_t, 8> data = {})
{
    std::vector<std::uint8_t> frame(47, 0);
    frame[0] = 0xAB;
    frame[1] = 0xCD;
    frame[4] = save_request;
    frame[36] = command;
    for (std::size_t i = 0; i < data.size(); ++i)
        frame[37 + i] = data[i];
    checks::SealFrameCrc(frame);
    return frame;
}

// Taluma's first frame of a connection in a run without any upload: stop command, parameter
// download, and its CRC as the wire carries it.
inline std::vector<std::uint8_t> FirstFrameOfAConnection()
{
    std::vector<std::uint8_t> frame(80, 0);
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[2] = 0x02;
    frame[24] = 0x11;
    frame[78] = 0xF2;
    frame[79] = 0x4B;
    return frame;
}

// Feeds one frame at `now` and returns what the simulator sends at once.
inline std::vector<std::uint8_t> Exchange(sim::GimbalSimulator& simulator, const std::vector<std::uint8_t>& frame,
                                          sim::SimTime now)
{
    simulator.Receive(frame, now);
    std::vector<std::uint8_t> answer;
    simulator.TakeDue(now, answer);
    return answer;
}

inline sim::SimTime AtSeconds(double seconds)
{
    return std::chrono::round<sim::SimTime>(std::chrono::duration<double>(seconds));
}

inline std::int16_t Little16(const std::vector<std::uint8_t>& frame, std::size_t offset)
{
    return static_cast<std::int16_t>(frame[offset] | (frame[offset + 1] << 8));
}
