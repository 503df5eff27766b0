// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// A form font by the family name the form asks for ("宋体", "仿宋", "楷体", "黑体", "SimSun").
// Where that family is not installed, Qt falls back to the Latin name of the same face, then to
// WenQuanYi Zen Hei Mono, whose half-width Latin letters match the named faces' widths, then to
// WenQuanYi Zen Hei.
QFont FormFont(const char* family, int pointSize);
