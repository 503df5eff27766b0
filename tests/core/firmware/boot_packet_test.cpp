// SPDX-License-Identifier: GPL-3.0-or-later
// Boot-loader packet framing: what goes in comes out, damage never yields a packet that was not
// sent, and the decoder finds the next good packet after any damage.

#include "boot_entry_frame.h"
#include "boot_packet.h"
#include "frame_crc16.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace checks;
using namespace firmware;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Packet {
    std::uint8_t type;
    Bytes payload;
    bool operator==(const Packet&) const = default;
};

std::vector<Packet> Decode(BootDirection direction, const Bytes& stream, std::size_t piece = 0)
{
    BootPacketDecoder decoder(direction);
    std::vector<Packet> packets;
    const auto sink = [&](std::uint8_t type, std::span<const std::uint8_t> payload) {
        packets.push_back({type, Bytes(payload.begin(), payload.end())});
    };
    if (piece == 0) {
        decoder.Feed(stream, sink);
    } else {
        for (std::size_t at = 0; at < stream.size(); at += piece)
            decoder.Feed(std::span<const std::uint8_t>(stream).subspan(at, std::min(piece, stream.size() - at)), sink);
    }
    return packets;
}

Bytes Concatenate(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Counting(std::size_t size, std::uint8_t first)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(BootPacket, HasTheDocumentedLayout)
{
    const Bytes packet = EncodeBootPacket(BootDirection::FromHost, 0x03, Bytes{0xAA, 0xBB});
    // CRC-32 of D3 4C 03 02 00 AA BB, little-endian.
    const Bytes expected{0xD3, 0x4C, 0x03, 0x02, 0x00, 0xAA, 0xBB};
    ASSERT_EQ(packet.size(), expected.size() + 4);
    EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 7), expected);
    EXPECT_EQ(EncodeBootPacket(BootDirection::FromBootLoader, 0x81, {})[1], 0xC4);
    // The hello as the protocol description shows it.
    EXPECT_EQ(EncodeBootPacket(BootDirection::FromHost, 0x01, {}),
              (Bytes{0xD3, 0x4C, 0x01, 0x00, 0x00, 0x26, 0x7F, 0x77, 0xD8}));
}

TEST(BootPacket, DeliversPacketsOfEverySizeInAnyPiecesAndOnlyFromItsDirection)
{
    const std::vector<Packet> sent{
        {0x01, {}}, {0x03, Counting(258, 0xD3)}, {0x02, Counting(kBootMaxPayload, 0)}, {0x04, {0xD3, 0x4C}}};
    std::vector<Bytes> parts;
    for (const Packet& packet : sent)
        parts.push_back(EncodeBootPacket(BootDirection::FromHost, packet.type, packet.payload));
    const Bytes stream = Concatenate(parts);
    for (std::size_t piece : {0, 1, 7, 80}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Decode(BootDirection::FromHost, stream, piece), sent);
    }
    EXPECT_TRUE(Decode(BootDirection::FromBootLoader, stream).empty());
}

TEST(BootPacket, NeitherFramesNorPacketsAreTakenForTheOther)
{
    // 80-byte frames full of sync-like bytes between two packets: only the packets come out.
    Bytes frame(80, 0xD3);
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[20] = 0x4C;
    const std::uint16_t crc = FrameCrc16(frame.data(), 78);
    frame[78] = static_cast<std::uint8_t>(crc >> 8);
    frame[79] = static_cast<std::uint8_t>(crc & 0xFF);
    const auto enter = MakeEnterBootLoaderFrame();
    const Bytes hello = EncodeBootPacket(BootDirection::FromHost, 0x01, {});
    const Bytes stream = Concatenate({frame, hello, Bytes(enter.begin(), enter.end()), frame, hello});
    EXPECT_EQ(Decode(BootDirection::FromHost, stream), (std::vector<Packet>{{0x01, {}}, {0x01, {}}}));
    EXPECT_TRUE(IsEnterBootLoaderFrame(enter));
}

TEST(BootPacket, LengthBeyondTheLimitIsNoPacket)
{
    Bytes packet = EncodeBootPacket(BootDirection::FromHost, 0x03, Counting(kBootMaxPayload, 1));
    packet[3] = static_cast<std::uint8_t>((kBootMaxPayload + 1) & 0xFF);
    packet[4] = static_cast<std::uint8_t>((kBootMaxPayload + 1) >> 8);
    const Bytes good = EncodeBootPacket(BootDirection::FromHost, 0x05, {});
    EXPECT_EQ(Decode(BootDirection::FromHost, Concatenate({packet, good})), (std::vector<Packet>{{0x05, {}}}));
}

// A byte dropped, inserted or changed at every offset of the middle packet: that packet is lost,
// nothing false comes out, and the packets around it survive. (A byte inserted before the
// first byte is no damage to the packet.)
TEST(BootPacket, DamageAtEveryOffsetCostsOnlyTheDamagedPacket)
{
    const Packet before{0x02, Counting(12, 0x40)};
    const Packet middle{0x03, Counting(40, 0xC0)};
    const Packet after{0x04, {}};
    const Bytes first = EncodeBootPacket(BootDirection::FromHost, before.type, before.payload);
    const Bytes target = EncodeBootPacket(BootDirection::FromHost, middle.type, middle.payload);
    const Bytes last = EncodeBootPacket(BootDirection::FromHost, after.type, after.payload);
    // The packet after the damage follows after a pause long enough to finish any length the
    // damage may have claimed: idle fill of zeros.
    const Bytes pause(kBootMaxPayload + kBootPacketOverhead, 0x00);
    for (std::size_t offset = 0; offset < target.size(); ++offset) {
        SCOPED_TRACE(offset);
        Bytes dropped = target;
        dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(offset));
        Bytes changed = target;
        changed[offset] ^= 0x21;
        std::vector<Bytes> damages{dropped, changed};
        if (offset > 0) {
            Bytes inserted = target;
            inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(offset), 0x5A);
            damages.push_back(inserted);
        }
        for (const Bytes& damaged : damages) {
            const auto packets = Decode(BootDirection::FromHost, Concatenate({first, damaged, pause, last}));
            EXPECT_EQ(packets, (std::vector<Packet>{before, after}));
        }
    }
}

TEST(BootEntryFrame, OnlyTheWholeRequestCounts)
{
    const auto enter = MakeEnterBootLoaderFrame();
    EXPECT_EQ(enter[2], kEnterBootLoaderCommand);
    EXPECT_EQ(FrameCrc16(enter.data(), 80), 0);
    EXPECT_EQ(enter[78], 0xF4) << "as the protocol description shows it";
    EXPECT_EQ(enter[79], 0x43);
    for (std::size_t offset = 0; offset < enter.size(); ++offset) {
        auto damaged = enter;
        damaged[offset] ^= 0x01;
        EXPECT_FALSE(IsEnterBootLoaderFrame(damaged)) << offset;
    }
    // Code 14 without the text, sealed properly: an ordinary frame, not the request.
    Bytes plain(80, 0);
    plain[0] = 0xA3;
    plain[1] = 0x5C;
    plain[2] = kEnterBootLoaderCommand;
    const std::uint16_t crc = FrameCrc16(plain.data(), 78);
    plain[78] = static_cast<std::uint8_t>(crc >> 8);
    plain[79] = static_cast<std::uint8_t>(crc & 0xFF);
    EXPECT_FALSE(IsEnterBootLoaderFrame(plain));
    EXPECT_FALSE(IsEnterBootLoaderFrame(std::span<const std::uint8_t>(enter).first(79)));
}

}  // namespace
