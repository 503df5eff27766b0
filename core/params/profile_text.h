// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gimbal {

// The text side of initialisation files ("[Section]" lines followed by "key=value" lines), kept
// apart from the file so that the matching and editing rules are plain functions of text.
//
// Reading:
// - Lines end at LF; a CR right before the LF (or at the very end of the text) belongs to the line
//   end, not to the line.
// - A line whose first non-blank character is '[' starts a section, named by the text up to the
//   next ']' (the rest of the line when there is none). Blanks (space, tab) around names are
//   ignored and names match without regard to ASCII letter case.
// - Inside a section, a line holding '=' is a key line: the key is the text before the first '=',
//   the value the text after it with surrounding blanks removed and one enclosing pair of matching
//   double or single quotes dropped. Lines without '=' are neither keys nor values.
// - The first section with the name counts and, in it, the first key line with the key.
//
// Writing edits only the line it must; every other byte stays as it was, line ends included, so
// a file with LF line ends keeps them. Lines written by us end in CR LF.

// Longest value a read returns: callers keep room for 260 characters including a terminator.
inline constexpr std::size_t kProfileValueMaxLength = 259;

// The value of key in section, or nothing when the section or the key is missing. Not cut.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The values of many keys of one section, in the order of keys, as FindProfileValue gives each;
// the text is taken apart once, so a whole parameter file costs one pass, not one per key.
std::vector<std::optional<std::string>> FindProfileValues(std::string_view text, std::string_view section,
                                                          std::span<const std::string_view> keys);

// True when text holds a section with the name (with or without keys).
bool HasProfileSection(std::string_view text, std::string_view section);

// text cut to kProfileValueMaxLength bytes; never in the middle of a UTF-8 character, so a cut
// value can be written back without leaving a broken character behind.
std::string CutProfileValue(std::string_view text);

// True when section, key and value can be stored as one line each: none of them holds a line end.
bool IsStorableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// text with key=value in section:
// - an existing key line (the first one of the first matching section) is replaced;
// - a new key goes after the section's last non-blank line, so blank lines that separate it from
//   the next section stay where they were;
// - a missing section is added at the end: its section line, then the key line;
// - a last line without line end gets CR LF before anything is added after it.
// Requires IsStorableProfileEntry(section, key, value).
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// text with every key=value of entries stored in section, in their order, as WithProfileValue
// one after the other. Requires every entry to be storable.
std::string WithProfileValues(std::string_view text, std::string_view section,
                              const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace gimbal
