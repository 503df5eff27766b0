// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_identity.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace host {

namespace {

// Four digits and the terminating null fill the buffer exactly. Padding and lower case are fixed
// (5 gives "0005") because identity keys are compared as plain text.
std::string Hex4(std::uint16_t value)
{
    char text[5];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string Lower(std::string text)
{
    // The character goes in as unsigned char: tolower is undefined for negative values, which
    // bytes outside ASCII can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::uint16_t> ParseHex4(const std::string& text)
{
    // Checked before the conversion, because stoul would accept a sign, leading blanks or "0x" and
    // throws on text without digits. At most four digits always fit 16 bits.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PortLabel(const SerialPortEntry& entry)
{
    std::string label = entry.name;
    if (!entry.description.empty())
        label += " \u2013 " + entry.description;
    if (!entry.serialNumber.empty())
        label += " (" + entry.serialNumber + ")";
    return label;
}

// Without a serial number the key still ends in its colon: vendor 0x1234 and product 5 give
// "1234:0005:".
std::string PortIdentityKey(const SerialPortEntry& entry)
{
    if (!entry.byIdPath.empty())
        return entry.byIdPath;
    if (entry.vendorId && entry.productId)
        return Hex4(*entry.vendorId) + ":" + Hex4(*entry.productId) + ":" + entry.serialNumber;
    return entry.devicePath;
}

int FindPortByIdentity(const std::vector<SerialPortEntry>& table, const std::string& key)
{
    // An empty key means no device is remembered, so it matches nothing.
    if (key.empty())
        return -1;
    for (std::size_t position = 0; position < table.size(); ++position) {
        if (PortIdentityKey(table[position]) == key)
            return static_cast<int>(position);
    }
    return -1;
}

bool PortMatchesSpec(const SerialPortEntry& entry, const std::string& spec)
{
    if (spec.empty())
        return false;
    if (spec == entry.name || spec == entry.devicePath)
        return true;
    // A virtual port is listed by its link's whole path; its file name ("gimbal-sim") names it too.
    if (entry.name.starts_with('/') && spec == FileName(entry.name))
        return true;
    if (!entry.byIdPath.empty() && (spec == entry.byIdPath || spec == FileName(entry.byIdPath)))
        return true;
    if (!entry.vendorId || !entry.productId)
        return false;
    // In "1234:5:AB" the colons are at 4 and 6, so the product is the one character between them.
    // All text after the second colon is the serial number, further colons included.
    const std::size_t first = spec.find(':');
    if (first == std::string::npos)
        return false;
    const std::size_t second = spec.find(':', first + 1);
    const auto vendor = ParseHex4(spec.substr(0, first));
    const auto product =
        ParseHex4(spec.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    // A part that does not parse is nullopt, which cannot equal the entry's ids: both are known to
    // be set by now.
    if (vendor != entry.vendorId || product != entry.productId)
        return false;
    // Without a second colon any serial number matches; "1234:5:" with nothing after it matches
    // only an entry that has none.
    return second == std::string::npos || Lower(spec.substr(second + 1)) == Lower(entry.serialNumber);
}

}  // namespace host
