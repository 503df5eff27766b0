// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of what each loader notice means, which the window and gimbalctl both take.
#include "loader_notice_table.h"
#include "loader_notification.h"

#include <gtest/gtest.h>

#include <vector>

using namespace firmware;

namespace {

// Walks the table once and sorts each rule's notice kind into lists by its flags, then compares
// those lists with the expected kinds, so membership and table order are both pinned.
TEST(LoaderNoticeTable, FourNoticesEndAnUpgradeAndOnlyTheOkSucceeds)
{
    std::vector<std::int32_t> ending, succeeding, moving;
    for (const LoaderNoticeRule& rule : LoaderNoticeRules()) {
        // Compares addresses, so the lookup has to return the table's own entry and not an equal
        // one. A kind listed twice would fail as well, since one lookup can't return two
        // addresses.
        EXPECT_EQ(FindLoaderNoticeRule(rule.notice_kind), &rule);
        EXPECT_TRUE(rule.ends_upgrade || !rule.upgrade_succeeded) << rule.notice_kind << ": succeeded without ending";
        if (rule.ends_upgrade)
            ending.push_back(rule.notice_kind);
        if (rule.upgrade_succeeded)
            succeeding.push_back(rule.notice_kind);
        if (rule.moves_progress)
            moving.push_back(rule.notice_kind);
    }
    EXPECT_EQ(ending, (std::vector<std::int32_t>{kNoticePortOpenFailed, kNoticeUpgradeOk, kNoticeDeviceTypeError,
                                                 kNoticeStepError}));
    EXPECT_EQ(succeeding, std::vector<std::int32_t>{kNoticeUpgradeOk});
    EXPECT_EQ(moving, std::vector<std::int32_t>{kNoticeProgress});
    EXPECT_EQ(FindLoaderNoticeRule(12), nullptr);
    EXPECT_EQ(FindLoaderNoticeRule(0), nullptr);
}

}  // namespace
