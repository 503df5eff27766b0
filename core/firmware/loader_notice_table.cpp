// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader_notice_table.h"

#include "gimbal_view.h"
#include "loader_notification.h"

#include <algorithm>
#include <array>

using namespace gimbal;

namespace firmware {

namespace {

constexpr std::array<LoaderNoticeRule, 5> kRules{{
    {kNoticePortOpenFailed, 132, kColourRed, true, false, false},    // "Port Open Failed !"
    {kNoticeProgress, 145, kColourBlack, false, false, true},        // "Firmware Upgrading ..."
    {kNoticeUpgradeOk, 144, kColourBlack, true, true, false},        // "Firmware Upgrade Ok"
    {kNoticeDeviceTypeError, 146, kColourRed, true, false, false},   // "Device Type Error !"
    {kNoticeStepError, 147, kColourRed, true, false, false},         // "Firmware Upgrade Step Error !"
}};

}  // namespace

const LoaderNoticeRule* FindLoaderNoticeRule(std::int32_t notice_kind)
{
    const auto found = std::find_if(kRules.begin(), kRules.end(),
                                    [notice_kind](const LoaderNoticeRule& rule) { return rule.notice_kind == notice_kind; });
    return found == kRules.end() ? nullptr : &*found;
}

std::span<const LoaderNoticeRule> LoaderNoticeRules()
{
    return kRules;
}

} // namespace firmware
