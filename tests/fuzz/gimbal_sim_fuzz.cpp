// SPDX-License-Identifier: GPL-3.0-or-later
// gimbal-sim's receive path: the host-frame scanner finds frames of both protocols in any byte
// stream, and the simulated gimbal answers each one.

#include "frame_crc16.h"
#include "fuzz_check.h"
#include "gimbal_simulator.h"

#include <algorithm>
#include <vector>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

struct FoundFrame {
    HostProtocol protocol;
    std::size_t begin;
    std::size_t length;
};

struct HostFormat {
    HostProtocol protocol;
    std::uint8_t first;
    std::uint8_t second;
    std::size_t length;
};

constexpr HostFormat kHostFormats[] = {
    {HostProtocol::GimbalLink, 0xA3, 0x5C, kGimbalLinkFrameSize},
    {HostProtocol::SbusTool, 0xAB, 0xCD, kSbusToolFrameSize},
};

// What the scanner must find: reading from the left, every valid frame that does not overlap one
// already found, so a false header never hides a real frame behind it. A header whose frame
// the stream has not completed yet holds everything after it back until more bytes come.
// Filled into a buffer kept across inputs: the target allocates nothing per input of its own.
void FindExpectedFrames(std::span<const std::uint8_t> stream, std::vector<FoundFrame>& frames)
{
    frames.clear();
    for (std::size_t begin = 0; begin + 1 < stream.size();) {
        const HostFormat* format = nullptr;
        for (const HostFormat& f : kHostFormats) {
            if (stream[begin] == f.first && stream[begin + 1] == f.second)
                format = &f;
        }
        if (format == nullptr) {
            ++begin;
            continue;
        }
        if (stream.size() - begin < format->length)
            break;
        if (FrameCrc16(stream.data() + begin, static_cast<std::uint8_t>(format->length)) != 0) {
            ++begin;
            continue;
        }
        frames.push_back({format->protocol, begin, format->length});
        begin += format->length;
    }
}

// Each frame the scanner hands on is compared with the expected one in place.
void CheckScanner(std::span<const std::uint8_t> stream, const std::vector<FoundFrame>& expected)
{
    constexpr const char* kProperty =
        "the scanner finds every valid frame that no earlier frame covers, however the stream is cut into reads";
    std::size_t found = 0;
    HostFrameScanner scanner;
    const HostFrameScanner::Sink check = [&](HostProtocol protocol, std::span<const std::uint8_t> frame) {
        FuzzRequire(found < expected.size(), kProperty);
        const FoundFrame& wanted = expected[found++];
        const auto bytes = stream.subspan(wanted.begin, wanted.length);
        FuzzRequire(protocol == wanted.protocol && std::equal(frame.begin(), frame.end(), bytes.begin(), bytes.end()),
                    kProperty);
    };
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) { scanner.Feed(chunk, check); });
    FuzzRequire(found == expected.size(), kProperty);
}

// The answers the simulated gimbal sends to the stream, fed in reads 100 µs apart, without line
// faults: a read arrives as it would on a fast line, and the motion, stepped once a millisecond,
// moves on a little between answers without taking most of each run.
void CollectAnswers(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& answers)
{
    static const FlashImage factory = FactoryFlashImage();
    MemoryFlashStore flash;
    GimbalSimulator simulator(SimulatorConfig{}, factory, flash);
    SimTime now{0};
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) {
        simulator.Receive(chunk, now);
        now += std::chrono::microseconds{100};
    });
    answers.clear();
    simulator.TakeDue(now, answers);
}

void CheckAnswers(std::span<const std::uint8_t> stream, const std::vector<FoundFrame>& frames,
                  std::span<const std::uint8_t> answers)
{
    std::size_t position = 0;
    for (const FoundFrame& frame : frames) {
        const bool gimbal_link = frame.protocol == HostProtocol::GimbalLink;
        const std::size_t length = gimbal_link ? kGimbalLinkFrameSize : kSbusToolFrameSize;
        FuzzRequire(answers.size() - position >= length, "every host frame gets an answer");
        const auto answer = answers.subspan(position, length);
        FuzzRequire(gimbal_link ? answer[0] == 0x2B && answer[1] == 0xE6 : answer[0] == 0xBE && answer[1] == 0xA0,
                    "an answer carries the header of the host frame's protocol");
        FuzzRequire(FrameCrc16(answer.data(), static_cast<std::uint8_t>(length)) == 0, "an answer's CRC checks");
        const std::size_t echo = gimbal_link ? 24 : 36;  // the frame mode, the tool's command
        FuzzRequire(answer[echo] == stream[frame.begin + echo], "an answer echoes what the host frame asked for");
        position += length;
    }
    FuzzRequire(position == answers.size(), "nothing is sent but answers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::vector<FoundFrame> expected;
    static std::vector<std::uint8_t> answers;
    const std::span<const std::uint8_t> stream(data, size);
    FindExpectedFrames(stream, expected);
    CheckScanner(stream, expected);
    CollectAnswers(stream, answers);
    CheckAnswers(stream, expected, answers);
    return 0;
}
