// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_frame_scanner.h"

#include "frame_crc16.h"

#include <cstring>

using namespace checks;

namespace sim {

namespace {

// Cuts a byte stream into checked host frames. Feed buffers bytes and calls Scan once wanted_ of
// them are held. Scan matches the header against kFormats, then either raises wanted_ and returns,
// or settles the front of the buffer and tries again with what is left.
struct HostFrameFormat {
    HostProtocol protocol;
    std::uint8_t first;
    std::uint8_t second;
    std::size_t length;
};

constexpr std::array<HostFrameFormat, 2> kFormats{{
    {HostProtocol::GimbalLink, 0xA3, 0x5C, kGimbalLinkFrameSize},
    {HostProtocol::SbusTool, 0xAB, 0xCD, kSbusToolFrameSize},
}};

// Looked up once per received byte, so a table rather than a search of the formats.
constexpr std::array<bool, 256> kHeaderStarts = [] {
    std::array<bool, 256> starts{};
    for (const HostFrameFormat& format : kFormats)
        starts[format.first] = true;
    return starts;
}();

bool StartsAnyHeader(std::uint8_t byte)
{
    return kHeaderStarts[byte];
}

const HostFrameFormat* FindFormat(std::uint8_t first, std::uint8_t second)
{
    for (const HostFrameFormat& format : kFormats) {
        if (format.first == first && format.second == second)
            return &format;
    }
    return nullptr;
}

}  // namespace

void HostFrameScanner::Feed(std::span<const std::uint8_t> bytes, const Sink& sink)
{
    for (std::uint8_t byte : bytes) {
        if (size_ == 0 && !StartsAnyHeader(byte))
            continue;  // noise between frames is never kept
        // Cannot overrun: wanted_ is at most 80, the buffer's size, and Scan returns only with
        // fewer bytes held than wanted_.
        buffer_[size_++] = byte;
        if (size_ >= wanted_)
            Scan(sink);
    }
}

void HostFrameScanner::Scan(const Sink& sink)
{
    while (size_ > 0) {
        if (!StartsAnyHeader(buffer_[0])) {
            DropFront(1);
            continue;
        }
        if (size_ < 2) {
            wanted_ = 2;
            return;
        }
        const HostFrameFormat* format = FindFormat(buffer_[0], buffer_[1]);
        // With 0xA3 0xAB 0xCD only the 0xA3 goes, so the S.Bus header behind it is still found.
        if (format == nullptr) {
            DropFront(1);
            continue;
        }
        if (size_ < format->length) {
            wanted_ = format->length;
            return;
        }
        const auto length = static_cast<std::uint8_t>(format->length);
        // The CRC is run over the whole frame, its own two CRC bytes included, which gives 0 for
        // an intact one.
        if (FrameCrc16(buffer_.data(), length) == 0) {
            // The span points into buffer_, which DropFront shifts next, so the sink must use or
            // copy the bytes before it returns.
            sink(format->protocol, std::span<const std::uint8_t>(buffer_.data(), format->length));
            DropFront(format->length);
        } else {
            DropFront(1);
        }
    }
    wanted_ = 1;
}

void HostFrameScanner::DropFront(std::size_t count)
{
    size_ -= count;
    std::memmove(buffer_.data(), buffer_.data() + count, size_);
}

}  // namespace sim
