// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// What the firmware loader reports to the main window. The window reads notice_kind and, for
// kind 11, upgrade_percent at the byte offsets it was built for; the fields between are extra
// detail for whoever wants it.
struct LoaderNotification {
    std::int32_t notice_kind = 0;
    std::int32_t bytes_acknowledged = 0;   // image bytes the gimbal has confirmed so far
    std::int32_t bytes_total = 0;          // image payload length; 0 before the image is read
    std::int32_t image_device_type = -1;   // from the image header; -1 before it is read
    std::int32_t gimbal_device_type = -1;  // from the boot loader's hello; -1 before it answered
    std::int32_t firmware_version = 0;     // the image's, in tenths; 0 before it is read
    std::int32_t upgrade_percent = 0;      // kind 11: whole percent of bytes_total acknowledged
};

static_assert(offsetof(LoaderNotification, notice_kind) == 0);
static_assert(offsetof(LoaderNotification, upgrade_percent) == 24);
static_assert(sizeof(LoaderNotification) == 28);

// Notice kinds.
inline constexpr std::int32_t kNoticePortOpenFailed = 4;
inline constexpr std::int32_t kNoticeProgress = 11;
inline constexpr std::int32_t kNoticeUpgradeOk = 27;
inline constexpr std::int32_t kNoticeDeviceTypeError = 31;
inline constexpr std::int32_t kNoticeStepError = 32;

}  // namespace firmware
