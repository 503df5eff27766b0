// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_name.h"
#include "type_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row pairs a text with the names its split must give: ";;A;;B;" yields A and B. Spaces
// belong to a name, so "x y; z " gives "x y" and " z " untrimmed.
TEST(TypeNamesTest, NamesLieBetweenSeparatorsAndEmptyPiecesAddNothing)
{
    const struct {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {";;;", {}},
        {"A", {"A"}},
        {";;A;;B;", {"A", "B"}},
        {"A;;B;", {"A", "B"}},
        {"Gimbal 3;x y; z ", {"Gimbal 3", "x y", " z "}},
        {"云台;相机", {"云台", "相机"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTypeNames(c.text), c.names) << c.text;
}

// Just the part after the file name's last dot goes, so "VuzaduVizaRI.old.bin" keeps ".old". The
// dot in the directory "gimbal.d" must not cut "Taluma".
TEST(ExecutableNameTest, BaseNameDropsDirectoryAndLastExtension)
{
    const struct {
        std::string path;
        std::string base_name;
    } cases[] = {
        {"/work/build/bin/VuzaduVizaRI", "VuzaduVizaRI"},
        {"/opt/gimbal/VuzaduVizaRI.exe", "VuzaduVizaRI"},
        {"/opt/gimbal/VuzaduVizaRI.old.bin", "VuzaduVizaRI.old"},
        {"/opt/gimbal.d/Taluma", "Taluma"},
        {"VuzaduVizaRI", "VuzaduVizaRI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecutableBaseName(c.path), c.base_name) << c.path;
}

}  // namespace
