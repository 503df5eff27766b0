// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace sim {

// The gimbal's 68 stored parameters as the wire carries them: one byte each, in one of the two
// parameter blocks, at a fixed byte of the frame. The gimbal keeps the bytes as they arrive;
// interpreting and limiting them is the host's business.
struct ParameterSlot {
    std::string_view key;  // the name the host's parameter file uses
    std::uint8_t block;    // 1 or 2
    std::uint8_t offset;   // byte of the 80-byte frame
    std::uint8_t factory_value;
};

inline constexpr std::size_t kParameterCount = 68;

using ParameterBytes = std::array<std::uint8_t, kParameterCount>;

std::span<const ParameterSlot, kParameterCount> ParameterSlots();

ParameterBytes FactoryParameters();

// Index of a key in ParameterSlots(); nothing for an unknown key.
std::optional<std::size_t> FindParameter(std::string_view key);

// Copies the bytes of block 1 or 2 out of a host frame into `parameters`.
void StoreParameterBlock(int block, std::span<const std::uint8_t> frame, ParameterBytes& parameters);

// Writes the bytes of block 1 or 2 into their places in a gimbal frame.
void WriteParameterBlock(int block, const ParameterBytes& parameters, std::span<std::uint8_t> frame);

}  // namespace sim
