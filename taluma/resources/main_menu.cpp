// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_menu.h"

#include "licence_notice.h"

using namespace about;
using namespace texts;

namespace {

// Initialised by position, in the field order of the structs: in the view pop-up the access key
// 'V' therefore stands before the messages item, not last.
constexpr MainMenuTexts kEnglishMenu{
    {"&Language", "Chinese", 'L'},
    {"&View", "Live Plot...", "Record Telemetry...", "Stop Recording", 'V', "Messages..."},
    {"&Help", "About Taluma", 'H'}};
// The access keys are the same Latin letters as in the English menu, though no title here carries
// an '&'.
constexpr MainMenuTexts kChineseMenu{{"语言", "英语", 'L'},
                                     {"视图", "实时曲线...", "记录遥测...", "停止记录", 'V', "消息..."},
                                     {"帮助", "关于 Taluma", 'H'}};

constexpr ParameterViewTexts kEnglishParameterView{"Whole Window", "&Parameters..."};
constexpr ParameterViewTexts kChineseParameterView{"完整窗口", "参数..."};

constexpr RecordingReviewMenuTexts kEnglishRecordingReview{"Open Recording..."};
constexpr RecordingReviewMenuTexts kChineseRecordingReview{"打开记录..."};

// The About box's own texts; the version, the copyright and the licence identifier are the
// project's.
struct AboutWording {
    std::string_view title;
    std::string_view summary;
    std::string_view licence_before;  // around the licence identifier
    std::string_view licence_after;
    std::string_view warranty;
    std::string_view licence_text;
};

// Also filled by position. The licence line is split in two so that the identifier can be set
// between the halves: "Licence: ", then the identifier, then the bracketed name.
constexpr AboutWording kEnglishAbout{
    "About Taluma",
    "Configuration program for a three-axis camera gimbal controller.",
    "Licence: ",
    " (GNU General Public License, version 3 or any later version).",
    kNoWarrantyNotice,
    "The licence text is in the file LICENSE of the sources and, on Debian, in "
    "/usr/share/common-licenses/GPL-3.",
};

// The warranty sentence is written out here, while the English wording takes it from
// kNoWarrantyNotice.
constexpr AboutWording kChineseAbout{
    "关于 Taluma",
    "三轴相机云台控制器的配置程序。",
    "许可证：",
    "（GNU 通用公共许可证第 3 版或任何更新的版本）。",
    "在法律允许的范围内，本程序不提供任何担保。",
    "许可证全文见源代码中的 LICENSE 文件，在 Debian 系统上见 /usr/share/common-licenses/GPL-3。",
};

}  // namespace

// Returns a copy of the table, but its pointers lead to string literals, so they stay valid for
// the whole run.
MainMenuTexts MainMenu(Language language)
{
    return language == Language::Chinese ? kChineseMenu : kEnglishMenu;
}

ParameterViewTexts ParameterViewMenu(Language language)
{
    return language == Language::Chinese ? kChineseParameterView : kEnglishParameterView;
}

AboutBoxTexts AboutBox(Language language)
{
    const AboutWording& wording = language == Language::Chinese ? kChineseAbout : kEnglishAbout;
    std::string text;
    text.append("Taluma ").append(ProjectVersion()).append("\n");
    text.append(wording.summary).append("\n\n");
    text.append(kCopyrightNotice).append("\n");
    text.append(wording.licence_before).append(kLicenceIdentifier).append(wording.licence_after).append("\n");
    text.append(wording.warranty).append("\n");
    text.append(wording.licence_text);
    return {std::string(wording.title), text};
}

RecordingReviewMenuTexts RecordingReviewMenu(Language language)
{
    return language == Language::Chinese ? kChineseRecordingReview : kEnglishRecordingReview;
}
