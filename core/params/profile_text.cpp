// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_text.h"

#include <vector>

namespace gimbal {

namespace {

// Reads and edits initialisation-file text by line positions. SplitLines turns the text into byte
// ranges, FindSection picks the lines of a section, and FindKey searches only those.
// FindProfileValue then copies the value out, while WithProfileValue joins untouched slices of the
// old text around one new line. The positions hold only for the text they were split from, so each
// edit splits its input afresh.
struct Line {
    std::size_t begin;
    std::size_t content_end;  // the line end starts here
    std::size_t end;          // just past the line end
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameTrimmedName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool SameName(std::string_view a, std::string_view b)
{
    return SameTrimmedName(Trim(a), Trim(b));
}

// Each line begins where the one before it ends, so slices at these positions rebuild the text.
// "a\r\nb" gives {0, 1, 3} and {3, 4, 4}; a final LF adds no empty line after it.
std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        std::size_t content_end = newline == std::string_view::npos ? text.size() : newline;
        // The first test keeps a text that starts with LF from being indexed before its start.
        if (content_end > pos && text[content_end - 1] == '\r')
            --content_end;
        lines.push_back({pos, content_end, end});
        pos = end;
    }
    return lines;
}

std::string_view Content(std::string_view text, const Line& line)
{
    return text.substr(line.begin, line.content_end - line.begin);
}

// An empty name differs from no name: "[]" still starts a section and so ends the one before it.
std::optional<std::string_view> SectionName(std::string_view content)
{
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    const std::string_view inside = trimmed.substr(1);
    // Without a ']' find gives npos, and substr then takes the whole rest.
    return inside.substr(0, inside.find(']'));
}

std::optional<std::string_view> KeyName(std::string_view content)
{
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return content.substr(0, equals);
}

// Lines [first, last) of the first section with the name; first is its section line.
struct SectionRange {
    std::size_t first;
    std::size_t last;
};

std::optional<SectionRange> FindSection(std::string_view text, const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(Content(text, lines[i]));
        if (!name || !SameName(*name, section))
            continue;
        std::size_t last = i + 1;
        // A second section of the same name also stops the range, so its keys are never merged in.
        while (last < lines.size() && !SectionName(Content(text, lines[last])))
            ++last;
        return SectionRange{i, last};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(std::string_view text, const std::vector<Line>& lines, SectionRange range,
                                   std::string_view key)
{
    // Comment marks have no special meaning here: ";gain=1" is a key line whose key is ";gain".
    for (std::size_t i = range.first + 1; i < range.last; ++i) {
        const auto name = KeyName(Content(text, lines[i]));
        if (name && SameName(*name, key))
            return i;
    }
    return std::nullopt;
}

// What completes the line end of a line that has none, or only a CR, because the text stops there.
std::string_view MissingLineEnd(std::string_view text, const Line& line)
{
    if (line.end > line.begin && text[line.end - 1] == '\n')
        return {};
    // For "a=1\r" the content ends at 3 and the line at 4, so only the LF is lacking; for "a=1"
    // both are 3 and the full CR LF is.
    return line.end > line.content_end ? "\n" : "\r\n";
}

std::string KeyLine(std::string_view key, std::string_view value)
{
    std::string line;
    // The 3 covers '=', CR and LF.
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=").append(value).append("\r\n");
    return line;
}

bool IsUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The top bits of the lead byte give the length: 0xE2 gives 3. ASCII and bytes that cannot lead a
// sequence count as 1.
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace

namespace {

std::string ValueOfKeyLine(std::string_view content)
{
    std::string_view value = Trim(content.substr(content.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = SplitLines(text);
    const auto range = FindSection(text, lines, section);
    if (!range)
        return std::nullopt;
    const auto index = FindKey(text, lines, *range, key);
    if (!index)
        return std::nullopt;
    return ValueOfKeyLine(Content(text, lines[*index]));
}

std::vector<std::optional<std::string>> FindProfileValues(std::string_view text, std::string_view section,
                                                          std::span<const std::string_view> keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    std::vector<std::string_view> trimmed_keys(keys.begin(), keys.end());
    for (std::string_view& key : trimmed_keys)
        key = Trim(key);
    const std::vector<Line> lines = SplitLines(text);
    const auto range = FindSection(text, lines, section);
    if (!range)
        return values;
    // One walk through the section: each key line goes to the first key it names that has no
    // value yet, which keeps "the first key line counts".
    for (std::size_t i = range->first + 1; i < range->last; ++i) {
        const std::string_view content = Content(text, lines[i]);
        const auto name = KeyName(content);
        if (!name)
            continue;
        const std::string_view trimmed = Trim(*name);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!values[k] && SameTrimmedName(trimmed, trimmed_keys[k]))
                values[k] = ValueOfKeyLine(content);
        }
    }
    return values;
}

bool HasProfileSection(std::string_view text, std::string_view section)
{
    return FindSection(text, SplitLines(text), section).has_value();
}

std::string CutProfileValue(std::string_view text)
{
    if (text.size() <= kProfileValueMaxLength)
        return std::string(text);
    std::size_t cut = kProfileValueMaxLength;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // This is the first byte that would be dropped; a continuation byte here means the cut may
    // split a character.
    if (IsUtf8Continuation(byte(cut))) {
        std::size_t lead = cut;
        // Steps back over at most three continuation bytes, the most a four-byte character has.
        while (lead > 0 && cut - lead < 3 && IsUtf8Continuation(byte(lead - 1)))
            --lead;
        // Moves the cut only if the character really reaches past it. A three-byte character at
        // 258 ends at 261, beyond 259, so the cut moves to 258.
        if (lead > 0 && lead - 1 + Utf8SequenceLength(byte(lead - 1)) > cut)
            cut = lead - 1;
    }
    return std::string(text.substr(0, cut));
}

// A line end inside any part would be read back as further lines, which could pass for keys or
// sections.
bool IsStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value)
{
    for (std::string_view part : {section, key, value})
        if (part.find_first_of("\r\n") != std::string_view::npos)
            return false;
    return true;
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    const std::vector<Line> lines = SplitLines(text);
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    const auto range = FindSection(text, lines, section);
    if (!range) {
        result.append(text);
        // An empty text has no last line to complete, and back() needs one.
        if (!lines.empty())
            result.append(MissingLineEnd(text, lines.back()));
        result.append("[").append(section).append("]\r\n").append(KeyLine(key, value));
        return result;
    }

    if (const auto index = FindKey(text, lines, *range, key)) {
        const Line& line = lines[*index];
        // The whole old line goes, with its spacing, quotes, key spelling and line end.
        result.append(text.substr(0, line.begin)).append(KeyLine(key, value)).append(text.substr(line.end));
        return result;
    }

    // Starting from the section line places the key directly below it when the section is
    // otherwise blank. Adding y=2 to A in "[A]\nx=1\n\n[B]\n" puts it after x=1, before the blank
    // line.
    std::size_t after = range->first;
    for (std::size_t i = range->first + 1; i < range->last; ++i)
        if (!Trim(Content(text, lines[i])).empty())
            after = i;
    const Line& line = lines[after];
    result.append(text.substr(0, line.end))
        .append(MissingLineEnd(text, line))
        .append(KeyLine(key, value))
        .append(text.substr(line.end));
    return result;
}

std::string WithProfileValues(std::string_view text, std::string_view section,
                              const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string result(text);
    // Each round works on the previous result, so a key listed twice ends with its later value.
    // The new string is complete before it replaces the one being read.
    for (const auto& [key, value] : entries)
        result = WithProfileValue(result, section, key, value);
    return result;
}

}  // namespace gimbal
