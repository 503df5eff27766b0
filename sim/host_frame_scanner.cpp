#include "host_frame_scanner.h"

#include "frame_crc16.h"

#include <algorithm>

namespace {

struct HostFrameFormat
{
    HostProtocol protocol;
    std::uint8_t first;
    std::uint8_t second;
    std::size_t length;
};

constexpr std::array<HostFrameFormat, 2> kFormats{{
    {HostProtocol::GimbalLink, 0xA3, 0x5C, kGimbalLinkFrameSize},
    {HostProtocol::SbusTool, 0xAB, 0xCD, kSbusFrameSize},
}};

bool StartsAnyHeader(std::uint8_t byte)
{
    return std::any_of(kFormats.begin(), kFormats.end(),
                       [byte](const HostFrameFormat& format) { return format.first == byte; });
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
        buffer_[size_++] = byte;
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
        if (size_ < 2)
            return;
        const HostFrameFormat* format = FindFormat(buffer_[0], buffer_[1]);
        if (format == nullptr) {
            DropFront(1);
            continue;
        }
        if (size_ < format->length)
            return;
        const auto length = static_cast<std::uint8_t>(format->length);
        if (FrameCrc16(buffer_.data(), length) == 0) {
            sink(format->protocol, std::span<const std::uint8_t>(buffer_.data(), format->length));
            DropFront(format->length);
        } else {
            DropFront(1);
        }
    }
}

void HostFrameScanner::DropFront(std::size_t count)
{
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(count),
              buffer_.begin() + static_cast<std::ptrdiff_t>(size_), buffer_.begin());
    size_ -= count;
}
