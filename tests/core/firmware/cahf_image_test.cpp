// SPDX-License-Identifier: GPL-3.0-or-later
// The image reader takes only images whose every field checks, whatever the damage.

#include "cahf_image.h"
#include "crc32.h"
#include "little_endian.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>
#include <vector>

using namespace checks;
using namespace firmware;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes counting up from 7 and wrapping from 255 to 0, so that neighbouring bytes differ. The
// default size of 1000 is the 0x3E8 that the header checks below rely on.
Bytes SomePayload(std::size_t size = 1000)
{
    Bytes payload(size);
    std::iota(payload.begin(), payload.end(), static_cast<std::uint8_t>(7));
    return payload;
}

// Recomputes the header checksum after a header field was changed on purpose, so that the
// check after it is the one that must catch the change.
void Reseal(Bytes& image)
{
    // The checksum covers bytes 0 to 19 and is stored right after them, so it never covers itself.
    WriteLittle32(image, 20, Crc32(std::span<const std::uint8_t>(image).first(20)));
}

TEST(CahfImage, BuildsAnImageThatReadsBackFieldByField)
{
    const Bytes payload = SomePayload();
    const Bytes image = BuildCahfImage(0x1234, 13, payload);
    ASSERT_EQ(image.size(), kCahfHeaderSize + payload.size());
    // Numbers are little-endian: device type 0x1234 becomes 34 12, and the length 1000 becomes E8
    // 03 00 00. Byte 8 is the firmware version.
    const Bytes header_start{'C', 'A', 'H', 'F', 1, 0, 0x34, 0x12, 13, 0, 0, 0, 0xE8, 0x03, 0, 0};
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 16), header_start);
    EXPECT_EQ(ReadLittle32(image, 16), Crc32(payload));

    const CahfCheck check = CheckCahfImage(image);
    ASSERT_EQ(check.fault, CahfFault::None) << CahfFaultText(check.fault);
    EXPECT_EQ(check.header.device_type, 0x1234);
    EXPECT_EQ(check.header.firmware_version, 13);
    EXPECT_EQ(check.header.payload_length, 1000u);
    EXPECT_EQ(Bytes(check.payload.begin(), check.payload.end()), payload);

    // The builder answers an empty payload, firmware version 0 or a payload one byte over the
    // limit with an empty image.
    EXPECT_TRUE(BuildCahfImage(1, 13, {}).empty());
    EXPECT_TRUE(BuildCahfImage(1, 0, payload).empty());
    EXPECT_TRUE(BuildCahfImage(1, 13, Bytes(kCahfMaxPayloadLength + 1)).empty());
    // Both upper ends at once, version 255 and the longest payload, are still accepted.
    EXPECT_EQ(CheckCahfImage(BuildCahfImage(1, 255, Bytes(kCahfMaxPayloadLength, 0xFF))).fault, CahfFault::None);
}

// Each entry damages a fresh image in one way and names the exact fault expected. Entries that
// change a header field reseal it, since otherwise the header checksum could report the damage
// before the check under test.
TEST(CahfImage, RefusesEveryKindOfDamage)
{
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
        CahfFault fault;
    };
    const std::vector<Damage> damages{
        {"short header", [](Bytes& image) { image.resize(kCahfHeaderSize - 1); }, CahfFault::ShortHeader},
        {"bad magic",
         [](Bytes& image) {
             image[0] = 'X';
             Reseal(image);
         },
         CahfFault::BadMagic},
        {"header byte changed", [](Bytes& image) { image[6] ^= 1; }, CahfFault::HeaderChecksum},
        {"header checksum changed", [](Bytes& image) { image[23] ^= 0x80; }, CahfFault::HeaderChecksum},
        {"format version 2",
         [](Bytes& image) {
             image[4] = 2;
             Reseal(image);
         },
         CahfFault::FormatVersion},
        {"format version 0",
         [](Bytes& image) {
             image[4] = 0;
             Reseal(image);
         },
         CahfFault::FormatVersion},
        {"reserved byte set",
         [](Bytes& image) {
             image[10] = 1;
             Reseal(image);
         },
         CahfFault::ReservedBytes},
        {"firmware version 0",
         [](Bytes& image) {
             image[8] = 0;
             Reseal(image);
         },
         CahfFault::FirmwareVersionZero},
        {"empty payload",
         [](Bytes& image) {
             // Length and payload checksum are made to agree with the missing payload, so that
             // emptiness is the one thing left to refuse.
             image.resize(kCahfHeaderSize);
             WriteLittle32(image, 12, 0);
             WriteLittle32(image, 16, Crc32({}));
             Reseal(image);
         },
         CahfFault::EmptyPayload},
        {"payload beyond the limit",
         [](Bytes& image) {
             WriteLittle32(image, 12, kCahfMaxPayloadLength + 1);
             Reseal(image);
         },
         CahfFault::PayloadTooLarge},
        {"length beyond the file",
         [](Bytes& image) {
             // One more than the 1000 payload bytes present, yet expected as Truncated and not as
             // PayloadTooLarge.
             WriteLittle32(image, 12, 1001);
             Reseal(image);
         },
         CahfFault::Truncated},
        {"length 0xFFFFFFFF",
         [](Bytes& image) {
             // Adding the header size to this length in 32 bits would wrap round to a small
             // number; the limit has to refuse it first.
             WriteLittle32(image, 12, 0xFFFFFFFFu);
             Reseal(image);
         },
         CahfFault::PayloadTooLarge},
        {"trailing byte", [](Bytes& image) { image.push_back(0); }, CahfFault::TrailingBytes},
        {"payload byte changed", [](Bytes& image) { image[kCahfHeaderSize + 500] ^= 0x10; },
         CahfFault::PayloadChecksum},
        {"payload CRC changed",
         [](Bytes& image) {
             // The payload's checksum lies inside the header, so the header is resealed to let the
             // reader get as far as comparing it with the payload.
             image[16] ^= 1;
             Reseal(image);
         },
         CahfFault::PayloadChecksum},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Bytes image = BuildCahfImage(3, 21, SomePayload());
        damage.apply(image);
        const CahfCheck check = CheckCahfImage(image);
        EXPECT_EQ(check.fault, damage.fault) << CahfFaultText(check.fault);
        // A refused image must not hand out any payload, even where only its checksum was wrong.
        EXPECT_TRUE(check.payload.empty());
        EXPECT_NE(CahfFaultText(check.fault), CahfFaultText(CahfFault::None));
    }
}

// The window names each fault in its own words, in both languages; a valid image has none.
TEST(CahfImage, EveryFaultHasAWindowTextOfItsOwn)
{
    EXPECT_EQ(CahfFaultTextNumber(CahfFault::None), 0);
    std::set<int> numbers;
    // Walks the enumerators by value, so a new fault is covered only if it lies between these two,
    // and the values must have no gaps.
    for (int fault = static_cast<int>(CahfFault::ShortHeader); fault <= static_cast<int>(CahfFault::PayloadChecksum);
         ++fault) {
        const int number = CahfFaultTextNumber(static_cast<CahfFault>(fault));
        // insert reports false for a number already in the set, which catches two faults sharing
        // one text.
        EXPECT_TRUE(numbers.insert(number).second) << fault;
        EXPECT_STRNE(texts::LookupText(number, texts::Language::English), "") << fault;
        EXPECT_STRNE(texts::LookupText(number, texts::Language::Chinese), "") << fault;
    }
}

// The short payload of 40 bytes keeps the test quick, as every flipped bit means a full check. A
// CRC-32 detects any single flipped bit.
TEST(CahfImage, RefusesTheImageCutAtEveryLengthAndEveryFlippedBit)
{
    const Bytes image = BuildCahfImage(3, 21, SomePayload(40));
    // Starts with the empty image and stops one byte before the full length, which would be valid.
    for (std::size_t length = 0; length < image.size(); ++length)
        EXPECT_NE(CheckCahfImage(std::span<const std::uint8_t>(image).first(length)).fault, CahfFault::None) << length;
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes damaged = image;
            damaged[offset] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_NE(CheckCahfImage(damaged).fault, CahfFault::None) << offset << " bit " << bit;
        }
    }
}

}  // namespace
