// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace firmware {

// What the main window makes of each kind of firmware-loader notification. Kinds not in the
// table are ignored.
struct LoaderNoticeRule {
    std::int32_t notice_kind = 0;
    int status_text = 0;          // number of the text shown on the status line
    std::uint32_t colour = 0;     // 0xBBGGRR
    bool ends_upgrade = false;    // the upgrade button goes back to "Start Upgrade"
    bool moves_progress = false;  // the progress bar takes upgrade_percent
};

// The rule for a notice kind, or nullptr when the window ignores that kind.
const LoaderNoticeRule* FindLoaderNoticeRule(std::int32_t notice_kind);

} // namespace firmware
