// SPDX-License-Identifier: GPL-3.0-or-later
// Ferrow's receive path: the S.Bus synchroniser finds the gimbal's frames in any byte stream and
// SbusLink applies them between the ticks that build the tool's frames.

#include "frame_crc16.h"
#include "fuzz_check.h"
#include "sbus_link.h"

#include <algorithm>

using namespace checks;
using namespace sbus;

namespace {

// The commands the link may have current at a tick; a command missing from this list makes the
// check in the tick loop fail.
constexpr ToolCommand kToolCommands[] = {
    ToolCommand::ReadMapLow,   ToolCommand::ReadMapHigh, ToolCommand::ReadMapEnd,   ToolCommand::ReadLiveLow,
    ToolCommand::ReadLiveHigh, ToolCommand::WriteMapLow, ToolCommand::WriteMapHigh, ToolCommand::WriteMapEnd,
};

bool IsValidFrame(const SbusFrame& frame, std::uint8_t first, std::uint8_t second)
{
    // The CRC runs over the whole frame, its own CRC bytes included, and comes out as zero when
    // they are correct, so the stored value need not be picked out.
    return frame[0] == first && frame[1] == second &&
           FrameCrc16(frame.data(), static_cast<std::uint8_t>(kSbusFrameSize)) == 0;
}

// Byte by byte, so that each frame's place in the stream is known. Returns the frame count.
unsigned CheckSynchroniser(std::span<const std::uint8_t> stream)
{
    SbusSynchroniser synchroniser;
    unsigned frames = 0;
    // end is the number of bytes pushed so far. A frame that starts at offset 3 is complete at end
    // = 50, and 50 - 47 leads back to 3.
    for (std::size_t end = 1; end <= stream.size(); ++end) {
        if (!synchroniser.Push(stream[end - 1]))
            continue;
        ++frames;
        const SbusFrame& frame = synchroniser.frame();
        FuzzRequire(IsValidFrame(frame, kGimbalHeader0, kGimbalHeader1),
                    "the synchroniser reports only frames with the gimbal header and a correct CRC");
        // The size test comes first so that end - kSbusFrameSize cannot wrap below zero.
        FuzzRequire(end >= kSbusFrameSize &&
                        std::equal(frame.begin(), frame.end(), stream.begin() + (end - kSbusFrameSize)),
                    "a frame is the 47 bytes of the stream that end where it was completed");
    }
    return frames;
}

// What two links are compared by. The defaulted operator== covers each member, so a field added
// here is compared as soon as StateOf fills it.
struct LinkState {
    ToolCommand command;
    ChannelMap read_back;
    LiveValues live;
    std::uint16_t yaw, roll, pitch;
    std::uint8_t save_request;
    StatusMessage message;
    std::uint8_t silence;

    bool operator==(const LinkState&) const = default;
};

LinkState StateOf(const SbusLink& link)
{
    // The values are assigned by position, in the order the members are declared. Yaw, roll and
    // pitch share one type, so swapping them would still compile.
    return {link.currentCommand(), link.readBackMap(), link.liveValues(),  link.attitude().yaw, link.attitude().roll,
            link.attitude().pitch, link.saveRequest(), link.messageCode(), link.silenceTicks()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> stream(data, size);
    const unsigned frames = CheckSynchroniser(stream);

    // The reference: one link that gets the whole stream in a single call.
    SbusLink whole;
    const SbusFeedResult all = whole.FeedSbusBytes(stream);
    FuzzRequire(all.validFrames == frames, "the link applies every frame the synchroniser finds");
    FuzzRequire(all.matchedFrames <= all.validFrames, "only valid frames can match the command");

    // chunked gets the same bytes in pieces and nothing else, so its state can be compared with
    // whole. ticking also builds frames in between, which may change its state, so it is only held
    // to the rules inside the loop.
    SbusLink chunked;
    SbusLink ticking;
    // Makes the ticks run with a save requested, a state the received bytes are not relied on to
    // bring about.
    ticking.requestSave();
    unsigned valid = 0;
    // Most ticks repeat the frame before them; bytes already checked need no second CRC.
    SbusFrame checked{};
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) {
        // A frame split between chunks is counted by the call that completes it, so the sum can be
        // compared with the count for the whole stream.
        valid += chunked.FeedSbusBytes(chunk).validFrames;

        const SbusFrame sent = ticking.BuildSbusFrame();
        if (sent != checked) {
            FuzzRequire(IsValidFrame(sent, kHostHeader0, kHostHeader1), "every tick builds a frame with a correct CRC");
            checked = sent;
        }
        FuzzRequire(std::find(std::begin(kToolCommands), std::end(kToolCommands), ticking.currentCommand()) !=
                        std::end(kToolCommands),
                    "the link only ever sends commands of its cycles");
        const SbusFeedResult fed = ticking.FeedSbusBytes(chunk);
        // Reads as "if a valid frame came, then silence is zero"; a chunk without one says nothing
        // about the counter.
        FuzzRequire(fed.validFrames == 0 || ticking.silenceTicks() == 0, "a valid frame ends the silence");
        FuzzRequire(ticking.silenceTicks() <= 21, "the silence counter stops at 21");
    });
    FuzzRequire(valid == frames && StateOf(chunked) == StateOf(whole),
                "how the stream is cut into reads does not change what the link holds");
    return 0;
}
