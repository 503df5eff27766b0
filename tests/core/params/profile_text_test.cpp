// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace gimbal;

namespace {

// Checks reading and writing of section and key text in the style of Windows profile files, on
// strings alone. FindProfileValue and FindProfileValues look a value up, CutProfileValue shortens
// a long one, WithProfileValue returns the text with one entry set, and IsStorableProfileEntry
// tells beforehand whether an entry can be written. Reading and writing share their matching
// rules: case is ignored and the first matching section and key count. In the cases an expected
// nullopt means that the key was not found, while an empty string means that it is there with
// nothing after the "=".
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Blanks around a value go first, then one pair of equal quotes. So a value in doubled double
// quotes keeps the inner pair, and a single quote character stays because it has no partner. The
// search ends with the first section of the name: when [S] lacks the key, a later [s] that has it
// is not looked at, and the result is nullopt.
TEST(ProfileText, FindsValuesByTheMatchingRules)
{
    const std::string settings = "[Setting]\r\nLAN=CN\r\nCOMNUM=3\r\n";
    const ReadCase cases[] = {
        {"plain", settings, "Setting", "COMNUM", "3"},
        {"section and key in other case", settings, "SETTING", "lan", "CN"},
        {"missing key", settings, "Setting", "GIMBALTYPE", std::nullopt},
        {"missing section", settings, "Other", "LAN", std::nullopt},
        {"empty text", "", "Setting", "LAN", std::nullopt},
        {"blanks around key and value", "[S]\r\n \t LAN \t= \t EN \t\r\n", "S", "LAN", "EN"},
        {"blanks around the section line", "  \t[S]  \nK=1\n", "S", "K", "1"},
        {"blanks inside the brackets", "[ S ]\nK=1\n", "S", "K", "1"},
        {"section line without closing bracket", "[S\nK=1\n", "S", "K", "1"},
        {"only the first = splits", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"double quotes dropped once", "[S]\nK= \"\"a b\"\" \n", "S", "K", "\"a b\""},
        {"single quotes dropped", "[S]\nK='x'\n", "S", "K", "x"},
        {"unmatched quotes kept", "[S]\nK=\"x'\n", "S", "K", "\"x'"},
        {"a lone quote kept", "[S]\nK=\"\n", "S", "K", "\""},
        {"first section wins", "[S]\nA=1\n[s]\nK=2\n", "S", "K", std::nullopt},
        {"first key wins", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        {"key of another section", "[A]\nK=1\n[B]\nX=2\n", "B", "K", std::nullopt},
        {"key before any section", "K=1\n[S]\n", "S", "K", std::nullopt},
        {"line without = is no key", "[S]\nK\nK=2\n", "S", "K", "2"},
        {"key with a different name inside", "[S]\nKEY=1\n", "S", "K", std::nullopt},
        {"LF line ends", "[S]\nK=v\n", "S", "K", "v"},
        {"last line without line end", "[S]\r\nK=v", "S", "K", "v"},
        {"last line ends in a lone CR", "[S]\r\nK=v\r", "S", "K", "v"},
        {"non-ASCII value", "[S]\r\nK=云台A\r\n", "S", "K", "云台A"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(FindProfileValue(c.text, c.section, c.key), c.expected) << c.name;
        // Many keys at once read each as one key alone does, whatever keys stand beside it.
        const std::string_view keys[] = {"A", c.key, "X", c.key};
        // The wanted key is asked for twice, between two other names. Both places must get the
        // value, so a key that has been found once may not be struck off for the later request.
        const auto values = FindProfileValues(c.text, c.section, keys);
        // The size must hold before the values are indexed, so a wrong one ends the test.
        ASSERT_EQ(values.size(), 4u) << c.name;
        EXPECT_EQ(values[1], c.expected) << c.name;
        EXPECT_EQ(values[3], c.expected) << c.name;
        // The neighbours are compared with their own single lookups, because some of the texts do
        // contain A or X.
        EXPECT_EQ(values[0], FindProfileValue(c.text, c.section, "A")) << c.name;
        EXPECT_EQ(values[2], FindProfileValue(c.text, c.section, "X")) << c.name;
    }
}

TEST(ProfileText, CutsLongValuesToTheCallersRoom)
{
    const std::string exact(259, 'a');
    // The limit is 259 bytes, and a value of just that length is left whole.
    EXPECT_EQ(CutProfileValue(exact), exact);
    EXPECT_EQ(CutProfileValue(exact + "bc"), exact);
    // "云" is three bytes: a cut through it drops the whole character.
    const std::string head(257, 'a');
    // 257 + 3 = 260 bytes is one too many, so the character goes and 257 bytes remain. With 256
    // bytes before it the character ends at byte 259 and stays, and only the x is cut.
    EXPECT_EQ(CutProfileValue(head + "云x"), head);
    EXPECT_EQ(CutProfileValue(std::string(256, 'a') + "云x"), std::string(256, 'a') + "云");
    // Bytes that are not UTF-8 are cut at the limit.
    const std::string raw(300, '\x80');
    // These are all continuation bytes with no start of a character among them. Stepping back to
    // look for one must not eat up the value.
    EXPECT_EQ(CutProfileValue(raw), std::string(259, '\x80'));
}

// The whole text before and after one write. The comparison is byte for byte, so it also shows
// that the other lines keep their blanks, quotes and line ends.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A found key has its whole line replaced by key=value with CR LF, even where the line ended in
// LF. A new key goes after the last line of its section that is not blank, so blank lines before
// the next section stay where they were. A missing section is added at the end of the text. If the
// last line has no line end or only a lone CR, it is first completed to CR LF, or the new entry
// would run on in the same line.
TEST(ProfileText, WritesOnlyTheLineItMust)
{
    const WriteCase cases[] = {
        {"new file", "", "Setting", "LAN", "CN", "[Setting]\r\nLAN=CN\r\n"},
        {"replace in place", "[Setting]\r\nLAN=EN\r\nCOMNUM=2\r\n", "Setting", "LAN", "CN",
         "[Setting]\r\nLAN=CN\r\nCOMNUM=2\r\n"},
        {"replace keeps the caller's spelling and drops old blanks", "[S]\r\n  lan = EN \r\nX=1\r\n", "s", "LAN", "CN",
         "[S]\r\nLAN=CN\r\nX=1\r\n"},
        {"replace the first of two keys", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "9", "[S]\r\nK=9\r\nK=2\r\n"},
        {"replace in the first of two sections", "[S]\r\nK=1\r\n[S]\r\nK=2\r\n", "S", "K", "9",
         "[S]\r\nK=9\r\n[S]\r\nK=2\r\n"},
        {"new key after the section's last key", "[A]\r\nX=1\r\n[B]\r\nY=2\r\n", "A", "K", "v",
         "[A]\r\nX=1\r\nK=v\r\n[B]\r\nY=2\r\n"},
        {"new key before blank lines that end the section", "[A]\r\nX=1\r\n\r\n  \r\n[B]\r\n", "A", "K", "v",
         "[A]\r\nX=1\r\nK=v\r\n\r\n  \r\n[B]\r\n"},
        {"new key in an empty section", "[A]\r\n\r\n[B]\r\n", "A", "K", "v", "[A]\r\nK=v\r\n\r\n[B]\r\n"},
        {"new key in the last section", "[A]\r\nX=1\r\n", "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n"},
        {"new section at the end", "[A]\r\nX=1\r\n\r\n", "B", "K", "v", "[A]\r\nX=1\r\n\r\n[B]\r\nK=v\r\n"},
        {"new section after lines before any section", "; note\r\n", "B", "K", "v", "; note\r\n[B]\r\nK=v\r\n"},
        {"LF lines stay LF", "[A]\nX=1\n[B]\nY=2\n", "A", "K", "v", "[A]\nX=1\nK=v\r\n[B]\nY=2\n"},
        {"replaced LF line gets CR LF", "[A]\nK=1\nY=2\n", "A", "K", "v", "[A]\nK=v\r\nY=2\n"},
        {"last line without line end, new key", "[A]\r\nX=1", "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n"},
        {"last line without line end, new section", "[A]\nX=1", "B", "K", "v", "[A]\nX=1\r\n[B]\r\nK=v\r\n"},
        {"last line ending in a lone CR", "[A]\r\nX=1\r", "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n"},
        {"replaced last line without line end", "[A]\r\nK=1", "A", "K", "v", "[A]\r\nK=v\r\n"},
        {"section line with blanks before the bracket", "  [A]\r\nX=1\r\n", "A", "X", "2", "  [A]\r\nX=2\r\n"},
        {"other bytes untouched", "\xEF\xBB\xBF; c\r\n[A]\r\n\tX = \"q\" \r\n[B]\nK=old\n", "B", "K", "new",
         "\xEF\xBB\xBF; c\r\n[A]\r\n\tX = \"q\" \r\n[B]\nK=new\r\n"},
        {"empty value", "[A]\r\nK=1\r\n", "A", "K", "", "[A]\r\nK=\r\n"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(WithProfileValue(c.before, c.section, c.key, c.value), c.after) << c.name;
}

TEST(ProfileText, RefusesLineEndsInsideAnEntry)
{
    // Semicolons, blanks and "=" may stand in a value. Only the first "=" of a line splits it, so
    // a later one reads back as part of the value.
    EXPECT_TRUE(IsStorableProfileEntry("Setting", "GIMBALTYPE", ";;A;;B; ="));
    // Written out, this value would become two lines, LAN=CN and COMNUM=5, and so set a second
    // key.
    EXPECT_FALSE(IsStorableProfileEntry("Setting", "LAN", "CN\r\nCOMNUM=5"));
    // The key and the section name are held to the same rule, and a lone LF or a lone CR is enough
    // to refuse the entry.
    EXPECT_FALSE(IsStorableProfileEntry("Setting", "L\nAN", "CN"));
    EXPECT_FALSE(IsStorableProfileEntry("Set\rting", "LAN", "CN"));
}

}  // namespace
