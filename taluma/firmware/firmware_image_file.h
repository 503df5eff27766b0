// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cahf_image.h"

#include <QString>

#include <cstdint>
#include <vector>

// A firmware image file read and checked as the loader takes it: "Open Firmware" refuses what the
// loader would refuse, for the same reason.
class FirmwareImageFile {
public:
    // Reads the file (no more than the largest valid image and one byte) and checks it.
    explicit FirmwareImageFile(const QString& path);
    FirmwareImageFile(const FirmwareImageFile&) = delete;
    FirmwareImageFile& operator=(const FirmwareImageFile&) = delete;

    // False when the file could not be opened or read.
    bool Readable() const { return readable_; }
    // The check of what was read; its payload lies in this object.
    const firmware::CahfCheck& Check() const { return check_; }
    bool Valid() const { return readable_ && check_.fault == firmware::CahfFault::None; }

private:
    bool readable_ = false;
    std::vector<std::uint8_t> bytes_;
    firmware::CahfCheck check_;
};
