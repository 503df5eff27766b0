// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader_notice_table.h"

#include "gimbal_view.h"
#include "loader_notification.h"
#include "text_ids.h"

#include <algorithm>
#include <array>

using namespace gimbal;
using namespace texts;

namespace firmware {

namespace {

// Holds the fixed table of how each known loader notification is shown and what it does to the
// upgrade, with a lookup by kind. The flags stand in the order ends_upgrade, upgrade_succeeded,
// moves_progress, so only the kNoticeUpgradeOk row reports success.
constexpr std::array<LoaderNoticeRule, 5> kRules{{
    {kNoticePortOpenFailed, IDS_PORT_OPEN_FAILED, kColourRed, true, false, false},
    {kNoticeProgress, IDS_FIRMWARE_UPGRADING, kColourBlack, false, false, true},
    {kNoticeUpgradeOk, IDS_FIRMWARE_UPGRADE_OK, kColourBlack, true, true, false},
    {kNoticeDeviceTypeError, IDS_DEVICE_TYPE_ERROR, kColourRed, true, false, false},
    {kNoticeStepError, IDS_FIRMWARE_UPGRADE_STEP_ERROR, kColourRed, true, false, false},
}};

}  // namespace

const LoaderNoticeRule* FindLoaderNoticeRule(std::int32_t notice_kind)
{
    const auto found = std::find_if(kRules.begin(), kRules.end(), [notice_kind](const LoaderNoticeRule& rule) {
        return rule.notice_kind == notice_kind;
    });
    // The pointer leads into the constant table, so it stays valid for the whole run.
    return found == kRules.end() ? nullptr : &*found;
}

std::span<const LoaderNoticeRule> LoaderNoticeRules()
{
    return kRules;
}

}  // namespace firmware
