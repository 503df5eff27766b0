// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_synchroniser.h"

#include "hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sbus;

namespace {

// Five good frames. Apart from their headers none holds 0xBE, so after damage the synchroniser
// can only lock onto a real header.
const char* const kGood[] = {
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0101 0000 0000 C0 0101010101010101 B814",
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0202 0000 0000 C1 0202020202020202 AAC8",
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0303 0000 0000 C0 0303030303030303 E6A1",
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0404 0000 0000 C1 0404040404040404 4917",
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0505 0000 0000 C0 0505050505050505 057E",
};
// 0xBE 0xA0 inside the roll field and the data field.
const char kFalseHeaderInside[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 BEA0 0000 0000 C0 00BEA000BEBEA000 2992";

std::vector<SbusFrame> Delivered(const std::vector<std::uint8_t>& stream)
{
    SbusSynchroniser synchroniser;
    std::vector<SbusFrame> frames;
    for (std::uint8_t byte : stream) {
        if (synchroniser.Push(byte))
            frames.push_back(synchroniser.frame());
    }
    return frames;
}

std::vector<std::uint8_t> Join(const std::vector<std::string>& hexParts)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& part : hexParts) {
        const std::vector<std::uint8_t> piece = HexBytes(part);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

std::vector<SbusFrame> Frames(const std::vector<std::string>& hexFrames)
{
    std::vector<SbusFrame> frames;
    for (const std::string& text : hexFrames)
        frames.push_back(HexFrame(text));
    return frames;
}

TEST(SbusSynchroniser, FindsFramesAroundNoiseAndFalseHeaders)
{
    struct Case {
        const char* name;
        std::vector<std::string> stream;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"plain frames", {kGood[0], kGood[1]}, {kGood[0], kGood[1]}},
        {"doubled first header byte", {"BE", kGood[0]}, {kGood[0]}},
        {"tripled first header byte", {"BEBE", kGood[0]}, {kGood[0]}},
        {"noise with a broken header before a frame", {"00 A0 BE 55 A0 BE 00", kGood[0]}, {kGood[0]}},
        {"header bytes inside a frame are data", {kFalseHeaderInside, kGood[1]}, {kFalseHeaderInside, kGood[1]}},
        // A false header in the noise swallows the next 45 bytes, the real header among them.
        {"false header in the noise", {"BEA0 00000000000000000000", kGood[0], kGood[1]}, {kGood[1]}},
        {"second header byte alone", {"A0", kGood[2]}, {kGood[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Delivered(Join(c.stream)), Frames(c.expected));
    }
}

TEST(SbusSynchroniser, DamagedFrameIsLostWhole)
{
    std::vector<std::uint8_t> stream = HexBytes(kGood[0]);
    stream[20] ^= 0x10;
    const std::vector<std::uint8_t> next = HexBytes(kGood[1]);
    stream.insert(stream.end(), next.begin(), next.end());
    EXPECT_EQ(Delivered(stream), Frames({kGood[1]}));
}

// A byte lost or added at any position of the first frame. The synchroniser takes exactly 45
// bytes after a header, so a frame shortened past its header also swallows the next header.
TEST(SbusSynchroniser, RecoversFromADroppedOrInsertedByteAtEveryOffset)
{
    enum class Damage { Drop, Insert };
    struct Range {
        Damage damage;
        std::size_t firstOffset;
        std::size_t lastOffset;
        std::size_t firstDelivered;  // index into kGood; every later frame arrives too
    };
    const Range ranges[] = {
        {Damage::Drop, 0, 1, 1},      // header broken: the frame alone is lost
        {Damage::Drop, 2, 46, 2},     // frame short: it takes the next header with it
        {Damage::Insert, 0, 0, 0},    // noise before the header is skipped
        {Damage::Insert, 1, 46, 1},   // the frame is lost, its last byte is skipped as noise
        {Damage::Insert, 47, 47, 0},  // noise between frames is skipped
    };
    for (const Range& range : ranges) {
        for (std::size_t offset = range.firstOffset; offset <= range.lastOffset; ++offset) {
            SCOPED_TRACE((range.damage == Damage::Drop ? "drop at " : "insert at ") + std::to_string(offset));
            std::vector<std::uint8_t> stream = HexBytes(kGood[0]);
            if (range.damage == Damage::Drop)
                stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(offset));
            else
                stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(offset), 0x55);
            std::vector<std::string> expected;
            for (std::size_t i = 1; i < std::size(kGood); ++i) {
                const std::vector<std::uint8_t> good = HexBytes(kGood[i]);
                stream.insert(stream.end(), good.begin(), good.end());
            }
            for (std::size_t i = range.firstDelivered; i < std::size(kGood); ++i)
                expected.push_back(kGood[i]);
            EXPECT_EQ(Delivered(stream), Frames(expected));
        }
    }
}

}  // namespace
