/*
 * Maps a notice kind to its fixed display rule by searching a small constant table.
 */
#include "loader_notice_table.h"

#include "loader_notification.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;

// The size is explicit: an extra rule without raising it does not compile, and a removed one
// leaves a zeroed entry.
constexpr std::array<LoaderNoticeRule, 5> kRules{{
    {kNoticePortOpenFailed, 132, kRed, true, false},    // "Port Open Failed !"
    {kNoticeProgress, 145, kBlack, false, true},        // "Firmware Upgrading ..."
    {kNoticeUpgradeOk, 144, kBlack, true, false},       // "Firmware Upgrade Ok"
    {kNoticeDeviceTypeError, 146, kRed, true, false},   // "Device Type Error !"
    {kNoticeStepError, 147, kRed, true, false},         // "Firmware Upgrade Step Error !"
}};

}  // namespace

const LoaderNoticeRule* FindLoaderNoticeRule(std::int32_t notice_kind)
{
    const auto found = std::find_if(kRules.begin(), kRules.end(),
                                    [notice_kind](const LoaderNoticeRule& rule) { return rule.notice_kind == notice_kind; });
    // The pointer refers to the constant table, so callers must not free it; an unknown kind gives
    // null.
    return found == kRules.end() ? nullptr : &*found;
}
