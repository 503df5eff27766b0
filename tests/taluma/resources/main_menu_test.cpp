// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_menu.h"

#include "control_ids.h"
#include "licence_notice.h"

#include <gtest/gtest.h>

#include <string>

using namespace about;
using namespace texts;

namespace {

// Expected menu texts for one language. The rows of kMenuCases are filled by position, so a field
// added or moved here needs the same change in each row.
struct MenuCase {
    Language language;
    const char* language_title;
    // Names the other language, the one to switch to: the English row expects "Chinese".
    const char* language_item;
    const char* help_title;
    const char* view_title;
    // The order counts: the test reads index 0 as live plot, 1 as record and 2 as stop recording.
    const char* view_items[3];
    const char* messages_item;
};

// The English titles mark their access keys with '&', which is not shown; the Chinese titles are
// shown exactly as written, with no key marked.
constexpr MenuCase kMenuCases[] = {
    {Language::English,
     "&Language",
     "Chinese",
     "&Help",
     "&View",
     {"Live Plot...", "Record Telemetry...", "Stop Recording"},
     "Messages..."},
    {Language::Chinese, "语言", "英语", "帮助", "视图", {"实时曲线...", "记录遥测...", "停止记录"}, "消息..."},
};

TEST(MainMenu, LanguagePopupNamesTheLanguageToSwitchToBesideTheViewAndHelpPopups)
{
    // The identifier does not depend on the language, so its number is pinned once, outside the
    // loop.
    EXPECT_EQ(ID_LANGUAGE_SWITCH, 32771);
    for (const MenuCase& c : kMenuCases) {
        const MainMenuTexts menu = MainMenu(c.language);
        SCOPED_TRACE(c.language_title);
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(menu.language.title, c.language_title);
        EXPECT_STREQ(menu.language.item, c.language_item);
        EXPECT_STREQ(menu.help.title, c.help_title);
        EXPECT_STREQ(menu.view.title, c.view_title);
        EXPECT_STREQ(menu.view.live_plot, c.view_items[0]);
        EXPECT_STREQ(menu.view.record, c.view_items[1]);
        EXPECT_STREQ(menu.view.stop_recording, c.view_items[2]);
        EXPECT_STREQ(menu.view.messages, c.messages_item);
    }
}

TEST(MainMenu, AboutBoxStatesVersionLicenceWarrantyAndWhereTheLicenceTextIs)
{
    const struct {
        Language language;
        const char* title;
        const char* warranty;
    } cases[] = {
        {Language::English, "About Taluma", "There is NO WARRANTY, to the extent permitted by law."},
        {Language::Chinese, "关于 Taluma", "在法律允许的范围内，本程序不提供任何担保。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const AboutBoxTexts about = AboutBox(c.language);
        EXPECT_EQ(about.title, c.title);
        // The newline closes the version: were it 1.2, a first line of "Taluma 1.20" would fail.
        EXPECT_TRUE(about.text.starts_with("Taluma " + std::string(ProjectVersion()) + "\n")) << about.text;
        // These parts may stand anywhere and in any order; only the warranty sentence differs
        // between the languages.
        for (const std::string& part :
             {std::string(kCopyrightNotice), std::string("GPL-3.0-or-later"), std::string(c.warranty),
              std::string("LICENSE"), std::string("/usr/share/common-licenses/GPL-3")})
            EXPECT_NE(about.text.find(part), std::string::npos) << part << " in\n" << about.text;
    }
}

}  // namespace
