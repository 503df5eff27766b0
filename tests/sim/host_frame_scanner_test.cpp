// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting host frames of both kinds out of one received byte stream.

#include "host_frame_scanner.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <string>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One frame as the scanner handed it over. The defaulted comparison covers both the kind and the
// bytes, so comparing two vectors of these checks content, count and order in one go.
struct Found {
    HostProtocol protocol;
    Bytes frame;
    bool operator==(const Found&) const = default;
};

// GoogleTest picks this up by argument-dependent lookup when a comparison fails. The length
// decides where the command is read: byte 2 in an 80-byte frame, byte 36 in any other, so other
// frames must hold at least 37 bytes.
void PrintTo(const Found& found, std::ostream* out)
{
    *out << (found.protocol == HostProtocol::GimbalLink ? "80-byte frame" : "47-byte frame") << " command "
         << static_cast<int>(found.frame.size() == 80 ? found.frame[2] : found.frame[36]);
}

// A single scanner sees the whole stream, so a frame cut by a chunk border can only be found from
// what the scanner keeps between calls of Feed. The chunk size must not be 0, or the loop would
// not advance.
std::vector<Found> ScanInChunks(const Bytes& stream, std::size_t chunk)
{
    HostFrameScanner scanner;
    std::vector<Found> found;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        // The last chunk may be short: 127 bytes in chunks of 7 make 18 full ones and a last one
        // of 1 byte.
        const std::size_t count = std::min(chunk, stream.size() - at);
        scanner.Feed(std::span<const std::uint8_t>(stream.data() + at, count),
                     [&](HostProtocol protocol, std::span<const std::uint8_t> frame) {
                         // The span is only a view, so the bytes are copied to outlive the
                         // callback.
                         found.push_back({protocol, Bytes(frame.begin(), frame.end())});
                     });
    }
    return found;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

const Bytes kLink = LinkHostFrame(1, 33);
const Bytes kSbus = SbusHostFrame(0xC0, 2);

TEST(HostFrameScanner, FindsFramesOfBothKindsInAnyChunking)
{
    // A header pair inside the data of a good frame is data.
    const Bytes link_with_headers_inside = LinkHostFrame(0, 1, {{30, 0xA3}, {31, 0x5C}, {40, 0xAB}, {41, 0xCD}});
    struct Case {
        std::string name;
        Bytes stream;
        std::vector<Found> expected;
    };
    const std::vector<Case> cases{
        {"one of each", Join({kLink, kSbus}), {{HostProtocol::GimbalLink, kLink}, {HostProtocol::SbusTool, kSbus}}},
        {"noise before, between and after",
         Join({{0x00, 0xA3, 0x11, 0xAB, 0x5C}, kSbus, {0xCD, 0xFF}, kLink, {0xA3}}),
         {{HostProtocol::SbusTool, kSbus}, {HostProtocol::GimbalLink, kLink}}},
        {"repeated first header byte",
         Join({{0xA3}, kLink, {0xAB}, kSbus}),
         {{HostProtocol::GimbalLink, kLink}, {HostProtocol::SbusTool, kSbus}}},
        {"headers inside data",
         Join({link_with_headers_inside, kSbus}),
         {{HostProtocol::GimbalLink, link_with_headers_inside}, {HostProtocol::SbusTool, kSbus}}},
        {"false header right before a frame",
         Join({{0xA3, 0x5C, 0x01, 0x02}, kSbus, kLink}),
         {{HostProtocol::SbusTool, kSbus}, {HostProtocol::GimbalLink, kLink}}},
    };
    for (const Case& c : cases) {
        // Chunks of 1 put a border between every two bytes, 7 cuts frames at changing places, and
        // 4096 takes each of these streams in one call.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            SCOPED_TRACE(c.name + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(ScanInChunks(c.stream, chunk), c.expected);
        }
    }
}

TEST(HostFrameScanner, LosesOnlyTheDamagedFrameWhenAByteIsDroppedOrInserted)
{
    for (const Bytes& damaged_original : {kLink, kSbus}) {
        for (std::size_t offset = 0; offset < damaged_original.size(); ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " of a " + std::to_string(damaged_original.size()) +
                         "-byte frame");
            Bytes dropped = damaged_original;
            // An 80-byte frame is now 79 bytes long, so a scanner that just counted 80 from the
            // header would swallow the first byte of the good frame behind it.
            dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(offset));
            Bytes inserted = damaged_original;
            inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(offset), 0x5A);
            // A byte put before the header is noise, not damage: only later offsets count.
            const std::vector<Bytes> damages =
                offset == 0 ? std::vector<Bytes>{dropped} : std::vector<Bytes>{dropped, inserted};
            for (const Bytes& damaged : damages) {
                // Two good frames follow the damage. Both must come out, and nothing may be
                // reported for the damaged one.
                const auto found = ScanInChunks(Join({damaged, kSbus, kLink}), 4096);
                EXPECT_EQ(found,
                          (std::vector<Found>{{HostProtocol::SbusTool, kSbus}, {HostProtocol::GimbalLink, kLink}}));
            }
        }
    }
}

}  // namespace
