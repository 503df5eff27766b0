// SPDX-License-Identifier: GPL-3.0-or-later
// Initialisation files: reading any text, and writing a value that then reads back. Everything
// stays in memory: a file on the way would cost most of each run and find nothing the text does not.
// Input: the file's content, optionally followed by "\0section\0key\0value" for the write.

#include "fuzz_check.h"
#include "profile_text.h"

#include <array>
#include <string>
#include <string_view>

using namespace gimbal;

namespace {

// Holds views, not copies; the entries of kProbes point at string literals, which live as long as
// the program.
struct Entry {
    std::string_view section;
    std::string_view key;
};

// Names the programs use, looked up before and after every write.
constexpr std::array<Entry, 4> kProbes{{
    {"Setting", "LAN"},
    {"Setting", "COMNUM"},
    {"Param", "m_roll_pid_kp"},
    {"Param", "m_camera_type"},
}};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A name the programs could use: it cannot be mistaken for a section line or a key's end.
bool IsPlainName(std::string_view name)
{
    // The empty test must stay first, because front() and back() are undefined on an empty view.
    // Blanks inside a name are accepted: "a b" passes, " ab" does not.
    return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) &&
           name.find_first_of("[]=\r\n") == std::string_view::npos;
}

// A value that reads back as written: reading trims blanks and drops one pair of quotes.
bool ReadsBackAsWritten(std::string_view value)
{
    // A line break would end the value's line, and the remainder would be read as a line of its
    // own.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())))
        return false;
    // The size test keeps a lone quote from counting as a pair: "'" is accepted, "'a'" is refused,
    // and "'a" with only one quote is accepted.
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

// Changes only A to Z and ignores the locale, so the bytes of multi-byte UTF-8 characters stay as
// they are.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal gets only the start of b and would read past its
    // end if b were shorter.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// True when every lead byte is followed by as many continuation bytes as it announces.
bool IsWholeUtf8(std::string_view text)
{
    // The step is taken at the end of the body, by the length of the character just checked.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so two bytes. A
        // continuation byte such as 0x80 matches no pattern and gives 0, which ends the check with
        // false.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // Keeps text[i + k] below inside the view; i is less than size() here, so the subtraction
        // cannot wrap.
        if (length == 0 || text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void CheckCut(std::string_view value)
{
    const std::string cut = CutProfileValue(value);
    FuzzRequire(cut.size() <= kProfileValueMaxLength && value.starts_with(cut),
                "a cut value is a prefix of at most 259 bytes");
    // A UTF-8 character has at most four bytes, so at most three of them can be left over at the
    // limit. With 259 bytes, a four-byte character starting at offset 256 does not fit, and the
    // cut has 256 bytes: 256 + 3 still reaches 259.
    FuzzRequire(value.size() <= kProfileValueMaxLength || cut.size() + 3 >= kProfileValueMaxLength,
                "a cut drops no more than a partial character");
    // Text that was already malformed is exempt, since it has no character boundaries to keep.
    FuzzRequire(!IsWholeUtf8(value) || IsWholeUtf8(cut), "a cut never splits a UTF-8 character");
}

void CheckWrite(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    // Other names and values promise no round trip, so such inputs are skipped rather than
    // reported.
    if (!IsPlainName(section) || !IsPlainName(key) || !ReadsBackAsWritten(value))
        return;
    const std::string written = WithProfileValue(text, section, key, value);
    FuzzRequire(FindProfileValue(written, section, key) == std::string(value), "what is written reads back");
    for (const Entry& probe : kProbes) {
        // This probe is the entry just written and is expected to change. Names match without
        // regard to case, so writing "setting" / "lan" skips Setting / LAN.
        if (SameName(probe.section, section) && SameName(probe.key, key))
            continue;
        // Presence is compared too: a key that was missing before the write must still be missing
        // after it.
        FuzzRequire(FindProfileValue(written, probe.section, probe.key) ==
                        FindProfileValue(text, probe.section, probe.key),
                    "a write leaves every other key's value as it was");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t text_end = input.find('\0');
    const std::string_view text = input.substr(0, text_end);

    for (const Entry& probe : kProbes)
        if (const auto value = FindProfileValue(text, probe.section, probe.key))
            CheckCut(*value);

    if (text_end == std::string_view::npos)
        return 0;
    std::string_view rest = input.substr(text_end + 1);
    const std::size_t key_begin = rest.find('\0');
    if (key_begin == std::string_view::npos)
        return 0;
    const std::string_view section = rest.substr(0, key_begin);
    rest = rest.substr(key_begin + 1);
    const std::size_t value_begin = rest.find('\0');
    if (value_begin == std::string_view::npos)
        return 0;
    CheckWrite(text, section, rest.substr(0, value_begin), rest.substr(value_begin + 1));
    CheckCut(rest.substr(value_begin + 1));
    return 0;
}
