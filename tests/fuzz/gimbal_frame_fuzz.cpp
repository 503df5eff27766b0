// SPDX-License-Identifier: GPL-3.0-or-later
// Taluma's receive path: the synchroniser cuts blocks out of any byte stream and the decoder
// reads each block.

#include "frame_envelope.h"
#include "frame_synchroniser.h"
#include "fuzz_check.h"
#include "gimbal_frame.h"
#include "parameter_table.h"

#include <algorithm>
#include <vector>

using namespace gimbal;

namespace {

// Checks the synchroniser against the stream it was fed and against itself. One pass feeds single
// bytes and notes where each block was completed; every such block must carry the header, match
// the stream at that place and decode in line with its CRC and mode echo. A second pass feeds the
// same stream in chunks and must give the same blocks in the same order.
struct CutBlock {
    FrameBytes bytes;
    std::size_t end;  // index just past the byte of the stream that completed the block
};

// Both cutters fill buffers kept across inputs: the target allocates nothing per input of its own.
void CutByteByByte(std::span<const std::uint8_t> stream, std::vector<CutBlock>& blocks)
{
    blocks.clear();
    std::size_t fed = 0;
    FrameSynchroniser synchroniser([&](const FrameBytes& block) { blocks.push_back({block, fed}); });
    for (const std::uint8_t& byte : stream) {
        // Counted before the feed because the callback reads this variable by reference: a block
        // completed by the 80th byte gets end 80 and so begins at offset 0.
        ++fed;
        synchroniser.Feed(&byte, 1);
    }
}

void CutInChunks(std::span<const std::uint8_t> stream, std::vector<FrameBytes>& blocks)
{
    blocks.clear();
    FrameSynchroniser synchroniser([&](const FrameBytes& block) { blocks.push_back(block); });
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) { synchroniser.Feed(chunk.data(), chunk.size()); });
}

// States the mapping apart from the decoder, so that the two can be compared. An accepted block
// with any other echo must report no page.
GimbalPage PageForEcho(std::uint8_t echo)
{
    switch (echo) {
    case 17:
        return GimbalPage::ParameterBlock1;
    case 18:
        return GimbalPage::ParameterBlock2;
    case 33:
        return GimbalPage::Status;
    case 34:
        return GimbalPage::Cells;
    default:
        return GimbalPage::None;
    }
}

void CheckDecoded(const FrameBytes& block)
{
    const DecodedGimbalFrame decoded = DecodeGimbalFrame(block.data());
    FuzzRequire(decoded.accepted == FrameCrcIsValid(block.data()),
                "a block is accepted exactly when the CRC over its 80 bytes is 0");
    if (!decoded.accepted) {
        FuzzRequire(decoded.page == GimbalPage::None, "a rejected block fills no page");
        return;
    }
    FuzzRequire(decoded.page == PageForEcho(block[24]), "the page follows the mode echo");
    const auto parameters = decoded.block.Parameters();
    // Holds trivially for a block that brings no parameters, since all_of is true on an empty
    // range.
    FuzzRequire(std::all_of(parameters.begin(), parameters.end(),
                            [](const DownloadedParameter& p) { return p.parameter < kParameterCount; }),
                "a downloaded value names a row of the parameter table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::vector<CutBlock> blocks;
    static std::vector<FrameBytes> chunked;
    const std::span<const std::uint8_t> stream(data, size);
    CutByteByByte(stream, blocks);
    for (const CutBlock& block : blocks) {
        FuzzRequire(block.bytes[0] == kGimbalHeader0 && block.bytes[1] == kGimbalHeader1,
                    "every block starts with the gimbal header");
        // The length test comes first: with end below 80 the unsigned subtraction would wrap and
        // point outside the stream.
        FuzzRequire(block.end >= kFrameSize &&
                        std::equal(block.bytes.begin(), block.bytes.end(), stream.begin() + (block.end - kFrameSize)),
                    "a block is the 80 bytes of the stream that end where it was completed");
        CheckDecoded(block.bytes);
    }
    CutInChunks(stream, chunked);
    // With both ends given, equal also fails when one pass found more blocks than the other.
    FuzzRequire(std::equal(chunked.begin(), chunked.end(), blocks.begin(), blocks.end(),
                           [](const FrameBytes& a, const CutBlock& b) { return a == b.bytes; }),
                "how the stream is cut into reads does not change the blocks");
    return 0;
}
