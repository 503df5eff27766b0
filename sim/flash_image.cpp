// SPDX-License-Identifier: GPL-3.0-or-later
#include "flash_image.h"

#include <charconv>
#include <cstdio>

namespace sim {

namespace {

// Turns a flash image into key=value text and back. Parsing rests on one numbering of the stored
// bytes: FindKey turns a key into a position, and ByteAt turns the position into the byte to fill.
// ParseFlashImage also marks each position as seen, which is how it finds keys given twice and
// keys left out.
constexpr std::string_view kHeading =
    "# gimbal-sim flash: parameter bytes, S.Bus channel of each function, firmware version\n";
constexpr std::string_view kFirmwareVersionKey = "firmware_version";
constexpr std::size_t kChannelCount = ChannelMap{}.size();
// With 68 parameters and 16 channels, parameters take positions 0-67, channels 68-83 and the
// version 84, which makes 85 keys.
constexpr std::size_t kFirmwareVersionPosition = kParameterCount + kChannelCount;
constexpr std::size_t kKeyCount = kFirmwareVersionPosition + 1;

std::string ChannelKey(std::size_t function)
{
    // The 14 fixed characters, two digits and the terminating null take 17 of the 24 bytes.
    char key[24];
    std::snprintf(key, sizeof key, "sbus_function_%02zu", function);
    return key;
}

// Position of a key in the image: parameters first, then the channel map.
std::optional<std::size_t> FindKey(std::string_view key)
{
    if (auto index = FindParameter(key))
        return index;
    // Comparing with generated keys accepts only the spelling that is written out:
    // sbus_function_04 is known, sbus_function_4 is not.
    for (std::size_t function = 0; function < kChannelCount; ++function) {
        if (ChannelKey(function) == key)
            return kParameterCount + function;
    }
    if (key == kFirmwareVersionKey)
        return kFirmwareVersionPosition;
    return std::nullopt;
}

// The position must come from FindKey, as a larger one would run past the channel map. Position
// 72, for example, is channel_map[72 - 68], function 4.
std::uint8_t& ByteAt(FlashImage& image, std::size_t position)
{
    if (position == kFirmwareVersionPosition)
        return image.firmware_version;
    return position < kParameterCount ? image.parameters[position] : image.channel_map[position - kParameterCount];
}

std::string_view Trim(std::string_view text)
{
    // Carriage returns go too, so a file with Windows line ends still parses.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

FlashImage FactoryFlashImage()
{
    // The empty braces zero the channel map, so functions not set below have no channel; the
    // version takes its default.
    FlashImage image{FactoryParameters(), {}};
    image.channel_map[4] = 5;   // mode
    image.channel_map[7] = 7;   // tracking
    image.channel_map[9] = 2;   // pitch
    image.channel_map[10] = 6;  // photo / record
    image.channel_map[11] = 1;  // step zoom
    image.channel_map[12] = 3;  // linear zoom
    image.channel_map[13] = 4;  // yaw
    return image;
}

std::string FormatFlashImage(const FlashImage& image)
{
    std::string text(kHeading);
    const auto slots = ParameterSlots();
    for (std::size_t i = 0; i < kParameterCount; ++i)
        text += std::string(slots[i].key) + "=" + std::to_string(image.parameters[i]) + "\n";
    for (std::size_t function = 0; function < image.channel_map.size(); ++function)
        text += ChannelKey(function) + "=" + std::to_string(image.channel_map[function]) + "\n";
    text += std::string(kFirmwareVersionKey) + "=" + std::to_string(image.firmware_version) + "\n";
    return text;
}

std::optional<FlashImage> ParseFlashImage(std::string_view text, std::string* error)
{
    FlashImage image{};
    std::array<bool, kKeyCount> seen{};
    std::size_t line_number = 0;
    auto fail = [&](const std::string& reason) -> std::optional<FlashImage> {
        if (error)
            *error = "line " + std::to_string(line_number) + ": " + reason;
        return std::nullopt;
    };

    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // When the last line has no newline, end is npos: the substr above took all that was left,
        // and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++line_number;
        if (line.empty() || line.front() == '#')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("expected key=value");
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value_text = Trim(line.substr(equals + 1));
        const auto position = FindKey(key);
        if (!position)
            return fail("unknown key \"" + std::string(key) + "\"");
        if (seen[*position])
            return fail("\"" + std::string(key) + "\" given twice");
        unsigned value = 0;
        const auto [rest, status] = std::from_chars(value_text.data(), value_text.data() + value_text.size(), value);
        // from_chars stops at the first character that is not a digit, so the end check refuses
        // 12x; the status refuses an empty value or a minus sign, and the limit refuses 256.
        if (status != std::errc{} || rest != value_text.data() + value_text.size() || value > 255)
            return fail("\"" + std::string(key) + "\" needs a whole number 0-255");
        ByteAt(image, *position) = static_cast<std::uint8_t>(value);
        seen[*position] = true;
    }
    // Stops short of the version's position, since that key may be absent; image then still holds
    // the member's default.
    for (std::size_t position = 0; position < kFirmwareVersionPosition; ++position) {
        if (!seen[position]) {
            const std::string key = position < kParameterCount ? std::string(ParameterSlots()[position].key)
                                                               : ChannelKey(position - kParameterCount);
            if (error)
                *error = "\"" + key + "\" is missing";
            return std::nullopt;
        }
    }
    return image;
}

bool MemoryFlashStore::Save(const FlashImage& image)
{
    saved_ = image;
    return true;
}

}  // namespace sim
