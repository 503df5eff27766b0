// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fonts.h"

#include <QString>
#include <QStringList>

namespace {

struct FamilyFallback {
    const char* family;
    const char* sameFace;
};

constexpr FamilyFallback kFallbacks[] = {
    {"宋体", "SimSun"}, {"仿宋", "FangSong"}, {"楷体", "KaiTi"}, {"黑体", "SimHei"}, {"SimSun", "宋体"},
};

// The form's faces set Latin letters at half the width of a Chinese character; the layout was
// drawn for that. WenQuanYi Zen Hei Mono does the same (proportional substitutes run about a
// third wider and clip the captions); the proportional face is the last resort.
void InstallFallbacksOnce()
{
    static const bool installed = [] {
        for (const FamilyFallback& fallback : kFallbacks) {
            QFont::insertSubstitutions(QString::fromUtf8(fallback.family),
                                       {QString::fromUtf8(fallback.sameFace), QStringLiteral("WenQuanYi Zen Hei Mono"),
                                        QStringLiteral("WenQuanYi Zen Hei")});
        }
        return true;
    }();
    (void)installed;
}

}  // namespace

QFont FormFont(const char* family, int pointSize)
{
    InstallFallbacksOnce();
    QFont font(QString::fromUtf8(family));
    font.setPointSize(pointSize);
    return font;
}
