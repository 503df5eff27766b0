// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cahf_image.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes a valid firmware image for the device type and version (tenths, 23 is 2.3) with a
// payload of payload_size bytes in a fixed pattern; false when it could not be written. Link
// core_firmware.
inline bool WriteCahfTestImage(const std::string& path, std::uint16_t device_type, std::uint8_t version,
                               std::size_t payload_size = 1024)
{
    std::vector<std::uint8_t> payload(payload_size);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const std::vector<std::uint8_t> image = firmware::BuildCahfImage(device_type, version, payload);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return !image.empty() && file.good();
}
