#pragma once

#include <QFont>

// A form font by the family name the form asks for ("宋体", "仿宋", "楷体", "黑体", "SimSun").
// Where that family is not installed, Qt falls back to the Latin name of the same face and then
// to WenQuanYi Zen Hei, which carries the Chinese glyphs.
QFont FormFont(const char* family, int pointSize);
