// gimbal-sim's receive path: the host-frame scanner finds frames of both protocols in any byte
// stream, and the simulated gimbal answers each one.

#include "frame_crc16.h"
#include "fuzz_check.h"
#include "gimbal_simulator.h"

#include <algorithm>
#include <vector>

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
    {HostProtocol::SbusTool, 0xAB, 0xCD, kSbusFrameSize},
};

// What the scanner must find: reading from the left, every valid frame that does not overlap one
// already found, so a false header never hides a real frame behind it. A header whose frame
// the stream has not completed yet holds everything after it back until more bytes come.
std::vector<FoundFrame> ExpectedFrames(std::span<const std::uint8_t> stream)
{
    std::vector<FoundFrame> frames;
    for (std::size_t begin = 0; begin + 1 < stream.size();) {
        const auto format = std::find_if(std::begin(kHostFormats), std::end(kHostFormats), [&](const HostFormat& f) {
            return stream[begin] == f.first && stream[begin + 1] == f.second;
        });
        if (format == std::end(kHostFormats)) {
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
    return frames;
}

struct ScannedFrame {
    HostProtocol protocol;
    std::vector<std::uint8_t> bytes;

    bool operator==(const ScannedFrame&) const = default;
};

std::vector<ScannedFrame> Scan(std::span<const std::uint8_t> stream)
{
    std::vector<ScannedFrame> frames;
    HostFrameScanner scanner;
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) {
        scanner.Feed(chunk, [&](HostProtocol protocol, std::span<const std::uint8_t> frame) {
            frames.push_back({protocol, {frame.begin(), frame.end()}});
        });
    });
    return frames;
}

// The answers the simulated gimbal sends to the stream, fed in reads 1 ms apart, without line
// faults.
std::vector<std::uint8_t> Answers(std::span<const std::uint8_t> stream)
{
    MemoryFlashStore flash;
    GimbalSimulator simulator(SimulatorConfig{}, FactoryFlashImage(), flash);
    SimTime now{0};
    ForEachChunk(stream, [&](std::span<const std::uint8_t> chunk) {
        simulator.Receive(chunk, now);
        now += std::chrono::milliseconds{1};
    });
    std::vector<std::uint8_t> answers;
    simulator.TakeDue(now, answers);
    return answers;
}

void CheckAnswers(std::span<const std::uint8_t> stream, const std::vector<FoundFrame>& frames,
                  std::span<const std::uint8_t> answers)
{
    std::size_t position = 0;
    for (const FoundFrame& frame : frames) {
        const bool gimbal_link = frame.protocol == HostProtocol::GimbalLink;
        const std::size_t length = gimbal_link ? kGimbalLinkFrameSize : kSbusFrameSize;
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
    const std::span<const std::uint8_t> stream(data, size);
    const std::vector<FoundFrame> expected = ExpectedFrames(stream);
    std::vector<ScannedFrame> expected_frames;
    for (const FoundFrame& frame : expected) {
        const auto bytes = stream.subspan(frame.begin, frame.length);
        expected_frames.push_back({frame.protocol, {bytes.begin(), bytes.end()}});
    }
    FuzzRequire(Scan(stream) == expected_frames,
                "the scanner finds every valid frame that no earlier frame covers, however the stream is cut into reads");
    CheckAnswers(stream, expected, Answers(stream));
    return 0;
}
