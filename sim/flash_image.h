// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_slots.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// S.Bus channel (1-18, 0 = none) of each of the 16 gimbal functions.
using ChannelMap = std::array<std::uint8_t, 16>;

// The firmware the simulated gimbal ships with: 1.2.
inline constexpr std::uint8_t kFactoryFirmwareVersion = 12;

// Everything the gimbal keeps in its flash: what the configuration program's store command and
// the S.Bus tool's save request write, the version of the firmware image the boot loader last
// committed, and what the gimbal starts with.
struct FlashImage {
    ParameterBytes parameters;
    ChannelMap channel_map;
    std::uint8_t firmware_version = kFactoryFirmwareVersion;

    bool operator==(const FlashImage&) const = default;
};

// Parameters from the factory table; pitch on channel 2, yaw 4, mode 5, tracking 7, step zoom 1,
// linear zoom 3, photo/record 6.
FlashImage FactoryFlashImage();

// Text form, one "key=value" line per byte: the 68 parameter keys, sbus_function_00 to
// sbus_function_15, then firmware_version.
std::string FormatFlashImage(const FlashImage& image);

// Reads the text form back. Every key must be present once, with a whole number 0-255, except
// firmware_version, which files written before the boot loader existed lack: they get the factory
// version. Blank lines and lines starting with '#' are skipped. Nothing, with the reason in
// *error, otherwise.
std::optional<FlashImage> ParseFlashImage(std::string_view text, std::string* error);

// Where a store goes. False when the store failed.
class FlashStore {
public:
    virtual ~FlashStore() = default;
    virtual bool Save(const FlashImage& image) = 0;
};

// Flash that lasts as long as the process: stores always succeed.
class MemoryFlashStore : public FlashStore {
public:
    bool Save(const FlashImage& image) override;
    const std::optional<FlashImage>& Saved() const { return saved_; }

private:
    std::optional<FlashImage> saved_;
};

}  // namespace sim
