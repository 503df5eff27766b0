// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_synchroniser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace gimbal;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Concatenates the parts in order, so a stream can be spelled out as headers, runs and other
// streams; an empty part adds nothing.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Bytes Repeat(std::size_t count, std::uint8_t value)
{
    // The parentheses select the count-and-value constructor; braces would ask for a two-element
    // list instead.
    return Bytes(count, value);
}

// Records each delivered block in arrival order. The callback captures this, so a Collector has to
// stay at the address where it was built.
class Collector {
public:
    // The block arrives by reference, so its bytes are copied out to remain comparable after the
    // callback returns.
    FrameSynchroniser synchroniser{
        [this](const FrameBytes& block) { blocks.emplace_back(block.begin(), block.end()); }};
    std::vector<Bytes> blocks;

    void Feed(const Bytes& bytes) { synchroniser.Feed(bytes.data(), bytes.size()); }
    // Gives the synchroniser one byte per call, so any progress through a header or a block has to
    // survive between calls.
    void FeedByteByByte(const Bytes& bytes)
    {
        for (std::uint8_t b : bytes) {
            synchroniser.Feed(&b, 1);
        }
    }
};

TEST(FrameSynchroniser, CutsBlocksAtTheGimbalHeader)
{
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<Bytes> expected;
    };
    // 2 + 8 + 2 + 68 = 80 bytes, exactly one block, with a second header pair at offset 10 that
    // must not restart the cut.
    const Bytes inner_header = Join({{0x2B, 0xE6}, Repeat(8, 0x01), {0x2B, 0xE6}, Repeat(68, 0x02)});
    // Each expected block is 80 bytes and starts with its header. In the block-end case the first
    // block takes 2 + 76 bytes plus the next header pair; the 78 bytes of 0x66 are then skipped as
    // headerless, and cutting resumes at the 0x77 frame.
    const Case cases[] = {
        {"doubled first header byte is absorbed",
         Join({{0x2B, 0x2B, 0xE6}, Repeat(78, 0x11)}),
         {Join({{0x2B, 0xE6}, Repeat(78, 0x11)})}},
        {"resynchronises on the second 0x2B",
         Join({{0x2B, 0x00, 0x2B, 0xE6}, Repeat(78, 0x22)}),
         {Join({{0x2B, 0xE6}, Repeat(78, 0x22)})}},
        {"host header and noise are skipped",
         Join({{0xA3, 0x5C, 0xE6, 0x2B, 0x2B, 0x01, 0xE6, 0x2B, 0xE6}, Repeat(78, 0x33)}),
         {Join({{0x2B, 0xE6}, Repeat(78, 0x33)})}},
        {"a header inside the data is data",
         Join({inner_header, {0x2B, 0xE6}, Repeat(78, 0x44)}),
         {inner_header, Join({{0x2B, 0xE6}, Repeat(78, 0x44)})}},
        {"header bytes at the end of a block do not start the next one",
         Join({{0x2B, 0xE6}, Repeat(76, 0x55), {0x2B, 0xE6}, Repeat(78, 0x66), {0x2B, 0xE6}, Repeat(78, 0x77)}),
         {Join({{0x2B, 0xE6}, Repeat(76, 0x55), {0x2B, 0xE6}}), Join({{0x2B, 0xE6}, Repeat(78, 0x77)})}},
        {"79 bytes are not a block", Join({{0x2B, 0xE6}, Repeat(77, 0x00)}), {}},
        {"nothing but noise", {0x00, 0xE6, 0x2B, 0x00, 0xE6, 0xFF, 0x2B}, {}},
        {"empty stream", {}, {}},
    };
    // Both ways of feeding must match the same expectation, which ties the result to the bytes and
    // not to the call boundaries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector whole;
        whole.Feed(c.stream);
        EXPECT_EQ(whole.blocks, c.expected);
        Collector bytewise;
        bytewise.FeedByteByByte(c.stream);
        EXPECT_EQ(bytewise.blocks, c.expected);
    }
}

// The link-health counters: every thrown-away byte counts, and each run of them is one
// resynchronisation, however the stream is split.
TEST(FrameSynchroniser, CountsBlocksDiscardedBytesAndResynchronisations)
{
    const Bytes frame = Join({{0x2B, 0xE6}, Repeat(78, 0x10)});
    struct Case {
        const char* name;
        Bytes stream;
        FrameSynchroniser::Counters expected;
    };
    // Expected values are blocks, discarded bytes, resynchronisations. With noise before and
    // between frames, 3 + 5 = 8 bytes go in two separate runs. Without its 0x2B, the middle frame
    // leaves 79 bytes that hold no header, all discarded as a single run.
    const Case cases[] = {
        {"clean frames", Join({frame, frame}), {2, 0, 0}},
        {"host header and noise in one run", Join({{0xA3, 0x5C, 0xE6, 0x2B, 0x2B, 0x01, 0xE6}, frame}), {1, 7, 1}},
        {"noise before and between frames", Join({Repeat(3, 0x00), frame, Repeat(5, 0xE6), frame}), {2, 8, 2}},
        {"a lost header byte", Join({frame, Bytes(frame.begin() + 1, frame.end()), frame}), {2, 79, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Collector for each mode keeps the counters from adding up across the two passes.
        for (bool bytewise : {false, true}) {
            Collector collector;
            if (bytewise)
                collector.FeedByteByByte(c.stream);
            else
                collector.Feed(c.stream);
            const FrameSynchroniser::Counters& counted = collector.synchroniser.Statistics();
            EXPECT_EQ(counted.blocks, c.expected.blocks);
            EXPECT_EQ(counted.discarded_bytes, c.expected.discarded_bytes);
            EXPECT_EQ(counted.resynchronisations, c.expected.resynchronisations);
        }
    }
}

TEST(FrameSynchroniser, SplitAndJoinedChunksGiveTheSameBlocks)
{
    const Bytes a = Join({{0x2B, 0xE6}, Repeat(78, 0xA1)});
    // The payload switches from 0x2B to 0xE6 halfway, which forms a header pair at offsets 40 and
    // 41 inside the block.
    const Bytes b = Join({{0x2B, 0xE6}, Repeat(39, 0x2B), Repeat(39, 0xE6)});
    const Bytes c = Join({{0x2B, 0xE6}, Repeat(78, 0x00)});
    const Bytes stream = Join({a, b, c});
    const std::vector<Bytes> expected = {a, b, c};

    Collector joined;
    joined.Feed(stream);
    EXPECT_EQ(joined.blocks, expected);

    Collector single_bytes;
    single_bytes.FeedByteByByte(stream);
    EXPECT_EQ(single_bytes.blocks, expected);

    // Chunk boundaries inside the header, right after it, at block ends and across blocks.
    const std::vector<std::size_t> chunk_sizes = {1, 1, 77, 2, 1, 80, 3, 75};
    Collector chunked;
    std::size_t offset = 0;
    for (std::size_t size : chunk_sizes) {
        chunked.synchroniser.Feed(stream.data() + offset, size);
        offset += size;
    }
    // The sizes must add up to the whole stream, otherwise the last block would stay unfinished
    // and the comparison would mean nothing.
    ASSERT_EQ(offset, stream.size());
    EXPECT_EQ(chunked.blocks, expected);
}

// A null pointer is acceptable when the count is zero. The call after the full frame also shows
// that an empty feed does not deliver the last block again.
TEST(FrameSynchroniser, ZeroCountDoesNothing)
{
    Collector collector;
    collector.synchroniser.Feed(nullptr, 0);
    collector.Feed(Join({{0x2B, 0xE6}, Repeat(78, 0x10)}));
    collector.synchroniser.Feed(nullptr, 0);
    EXPECT_EQ(collector.blocks.size(), 1u);
}

TEST(FrameSynchroniser, UnfinishedBlockIsCompletedByTheNextBytes)
{
    // Nothing resets the synchroniser between connections: the rest of a cut-off block is taken
    // from the next bytes, and the search starts again after it.
    const Bytes first_part = Join({{0x2B, 0xE6}, Repeat(38, 0x01)});
    const Bytes next = Join({{0x2B, 0xE6}, Repeat(78, 0x02)});
    const Bytes after = Join({{0x2B, 0xE6}, Repeat(78, 0x03)});
    Collector collector;
    collector.Feed(first_part);
    EXPECT_TRUE(collector.blocks.empty());
    collector.Feed(Join({next, after}));
    const std::vector<Bytes> expected = {
        Join({{0x2B, 0xE6}, Repeat(38, 0x01), {0x2B, 0xE6}, Repeat(38, 0x02)}),
        after,
    };
    EXPECT_EQ(collector.blocks, expected);
}

// Good frames for the resynchronisation test: payloads that hold no 0x2B 0xE6 pair, so that
// only real headers can start a block.
std::vector<Bytes> GoodFrames()
{
    std::vector<Bytes> frames;
    for (std::uint8_t seed : {0x10, 0x40, 0x70, 0xA0, 0xD0}) {
        FrameBytes frame{};
        frame[0] = 0x2B;
        frame[1] = 0xE6;
        // Neighbouring bytes rise by one, wrapping at 0xFF, so a 0x2B here is followed by 0x2C and
        // not by 0xE6.
        for (std::size_t i = 2; i < kFrameCrcOffset; ++i) {
            frame[i] = static_cast<std::uint8_t>(seed + i);
        }
        // Sealing comes last because the checksum has to match the finished contents; the test
        // later uses it to tell intact blocks from damaged ones.
        SealFrame(frame);
        frames.emplace_back(frame.begin(), frame.end());
    }
    return frames;
}

// Looks for a header pair anywhere except at a multiple of the frame size, where real headers sit.
// This also covers the checksum bytes and the joins between frames, which the payload pattern
// cannot vouch for.
bool HasFalseHeader(const Bytes& stream)
{
    for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
        if (stream[i] == 0x2B && stream[i + 1] == 0xE6 && i % kFrameSize != 0) {
            return true;
        }
    }
    return false;
}

// A lost or extra byte costs the frame it hits and at most the next one: frames from the second
// after the damaged one on arrive intact. Tried at every offset of the damaged frame.
TEST(FrameSynchroniser, LostOrExtraByteCostsAtMostTwoFrames)
{
    const std::vector<Bytes> frames = GoodFrames();  // P, D (damaged), N, then two more
    const Bytes clean = Join({frames[0], frames[1], frames[2], frames[3], frames[4]});
    // A stray header pair could start a block in the wrong place and cost more frames than the
    // test allows, so the input is checked first.
    ASSERT_FALSE(HasFalseHeader(clean));

    enum class Fault { Drop, InsertZero, InsertHeaderByte };
    for (Fault fault : {Fault::Drop, Fault::InsertZero, Fault::InsertHeaderByte}) {
        for (std::size_t offset = 0; offset < kFrameSize; ++offset) {
            SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " at offset " << offset);
            Bytes stream = clean;
            // Skips the first frame, so every fault lands inside the second one or directly before
            // it.
            const auto at = stream.begin() + static_cast<std::ptrdiff_t>(kFrameSize + offset);
            if (fault == Fault::Drop) {
                stream.erase(at);
            } else {
                stream.insert(at, fault == Fault::InsertZero ? 0x00 : 0x2B);
            }

            Collector collector;
            collector.Feed(stream);
            std::vector<Bytes> good;
            for (const Bytes& block : collector.blocks) {
                // Blocks cut across the damage may still be delivered; the checksum filters them
                // out, leaving only frames that count as received.
                if (FrameCrcIsValid(block.data())) {
                    good.push_back(block);
                }
            }
            // P, then an unbroken run of the originals that ends with the last two frames.
            ASSERT_GE(good.size(), 3u);
            EXPECT_EQ(good.front(), frames[0]);
            // The number of survivors varies with the fault. A byte dropped from the payload makes
            // the damaged block swallow the next frame's 0x2B, so both are lost and the tail is 2.
            // A zero inserted at offset 0 is merely skipped, so the tail is 4.
            const std::size_t tail = good.size() - 1;
            const std::vector<Bytes> expected_tail(frames.end() - static_cast<std::ptrdiff_t>(tail), frames.end());
            EXPECT_EQ(std::vector<Bytes>(good.begin() + 1, good.end()), expected_tail);
        }
    }
}

}  // namespace
