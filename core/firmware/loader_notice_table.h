// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace firmware {

// What each kind of firmware-loader notification means, for every program that upgrades: the
// main window (its status line, upgrade button and progress bar) and gimbalctl (its progress
// bar, when it stops and its outcome). Kinds not in the table are ignored.
struct LoaderNoticeRule {
    std::int32_t notice_kind = 0;
    int status_text = 0;             // number of the text shown on the status line
    std::uint32_t colour = 0;        // 0xBBGGRR
    bool ends_upgrade = false;       // the upgrade is over: the window's button goes back to
                                     // "Start Upgrade", gimbalctl stops
    bool upgrade_succeeded = false;  // (only with ends_upgrade) the new firmware is committed
    bool moves_progress = false;     // the progress bar takes upgrade_percent
};

// The rule for a notice kind, or nullptr when the programs ignore that kind.
const LoaderNoticeRule* FindLoaderNoticeRule(std::int32_t notice_kind);

// Every rule, in the table's order.
std::span<const LoaderNoticeRule> LoaderNoticeRules();

}  // namespace firmware
