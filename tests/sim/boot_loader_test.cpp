// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated gimbal's boot loader, packet by packet: entered only on the whole request,
// identity before erase, blocks in order, the old image kept until the new one checks.

#include "boot_entry_frame.h"
#include "boot_messages.h"
#include "boot_packet.h"
#include "crc32.h"
#include "gimbal_simulator.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <optional>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::seconds;

// Drives the simulated gimbal's boot loader with encoded requests and checks its replies, its
// flash store and the firmware that runs afterwards. The helpers build packets, and the bench
// feeds them to the simulator at its own clock, takes the bytes that are due and decodes them.
// State carries over from one request to the next, so a successful update has to go through entry,
// erase, blocks from 0 upwards and finish. Ordinary frames show which side is running, since the
// firmware answers them and the boot loader does not.
constexpr std::uint16_t kDeviceType = 9;

Bytes Packet(BootRequest type, const Bytes& payload = {})
{
    return EncodeBootPacket(BootDirection::FromHost, static_cast<std::uint8_t>(type), payload);
}

// The fixed 33 is the firmware version announced for the new image; it turns up again in the saved
// image and in the frames sent after the restart.
Bytes Erase(std::uint32_t length, std::uint32_t crc, std::uint16_t device_type = kDeviceType)
{
    return Packet(BootRequest::Erase, EncodeEraseRequest({device_type, 33, length, crc}));
}

Bytes Block(std::uint16_t number, const Bytes& data)
{
    return Packet(BootRequest::Block, EncodeBlockRequest(number, data));
}

// Holds one simulated gimbal together with its flash store and clock. Each request is sent and its
// answer collected at the same instant, so time passes only through Wait.
class BootLoaderBench {
public:
    explicit BootLoaderBench(BootLoaderSettings settings = {kDeviceType, std::nullopt, false})
        : simulator_(Config(settings), FactoryFlashImage(), flash_)
    {}

    // Restarts the gimbal into its boot loader; true when the running firmware answered the
    // request with a frame.
    bool Enter()
    {
        const auto frame = MakeEnterBootLoaderFrame();
        simulator_.Receive(frame, now_);
        return Take().size() == 80;
    }

    // Sends one request; the one reply it got (type and payload), if any.
    std::optional<std::pair<std::uint8_t, Bytes>> Ask(const Bytes& request)
    {
        simulator_.Receive(request, now_);
        std::optional<std::pair<std::uint8_t, Bytes>> reply;
        BootPacketDecoder decoder(BootDirection::FromBootLoader);
        // The callback runs once for each decoded packet, so a second reply trips the expectation.
        // The payload is copied because the reply outlives the decoder and the span it hands over.
        decoder.Feed(Take(), [&](std::uint8_t type, std::span<const std::uint8_t> payload) {
            EXPECT_FALSE(reply.has_value()) << "one reply per request";
            reply.emplace(type, Bytes(payload.begin(), payload.end()));
        });
        return reply;
    }

    // Gives nothing when no reply came. The reply must carry the type of the request, which is the
    // packet's third byte, with the reply flag added.
    std::optional<StatusReply> Status(const Bytes& request)
    {
        const auto reply = Ask(request);
        if (!reply)
            return std::nullopt;
        EXPECT_EQ(reply->first, request[2] | kBootReplyFlag);
        return DecodeStatusReply(reply->second);
    }

    // Byte 5 of the answer to an ordinary host frame; nothing when no frame comes back.
    std::optional<std::uint8_t> FrameVersion()
    {
        simulator_.Receive(LinkHostFrame(0, 33), now_);
        const Bytes answer = Take();
        // Anything other than a full 80-byte frame counts as no answer, which also keeps the read
        // of byte 5 within bounds.
        if (answer.size() != 80)
            return std::nullopt;
        return answer[5];
    }

    void Wait(SimTime span) { now_ += span; }
    GimbalSimulator& Simulator() { return simulator_; }
    const MemoryFlashStore& Flash() const { return flash_; }

private:
    // Static because it is called from the initialiser list, before the bench is fully built.
    static SimulatorConfig Config(const BootLoaderSettings& settings)
    {
        SimulatorConfig config;
        config.boot_loader = settings;
        return config;
    }

    Bytes Take()
    {
        Bytes out;
        simulator_.TakeDue(now_, out);
        return out;
    }

    // Must stay declared before the simulator: members are built in this order, and the simulator
    // is handed the store in its constructor.
    MemoryFlashStore flash_;
    GimbalSimulator simulator_;
    SimTime now_{seconds(5)};
};

TEST(SimBootLoader, EntersOnlyOnTheWholeRequestAndReportsItsIdentity)
{
    BootLoaderBench bench;
    EXPECT_FALSE(bench.Ask(Packet(BootRequest::Hello)).has_value()) << "the running firmware ignores packets";
    EXPECT_EQ(bench.FrameVersion(), kFactoryFirmwareVersion);
    // The right command without its text. A frame the firmware may answer with is no boot packet
    // and Ask would not show it, so the state is checked directly as well.
    EXPECT_FALSE(bench.Ask(LinkHostFrame(kEnterBootLoaderCommand, 0)).has_value());
    EXPECT_FALSE(bench.Simulator().InBootLoader()) << "code 14 without its text";

    EXPECT_TRUE(bench.Enter());
    EXPECT_TRUE(bench.Simulator().InBootLoader());
    EXPECT_EQ(bench.FrameVersion(), std::nullopt) << "the boot loader does not answer frames";
    const auto hello = bench.Ask(Packet(BootRequest::Hello));
    ASSERT_TRUE(hello.has_value());
    EXPECT_EQ(hello->first, 0x81);
    const auto identity = DecodeHelloReply(hello->second);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->device_type, kDeviceType);
    EXPECT_EQ(identity->block_size, kBootBlockSize);
    EXPECT_EQ(identity->capacity, BootLoader::kCapacity);
    EXPECT_EQ(identity->firmware_version, kFactoryFirmwareVersion);
}

TEST(SimBootLoader, RefusesWhatIsOutOfPlaceAndKeepsTheOldImage)
{
    // 600 bytes make blocks of 256, 256 and 88 bytes, numbered 0 to 2, so block 3 lies beyond the
    // image.
    const Bytes image(600, 0x5A);
    const Bytes first(image.begin(), image.begin() + 256);
    const Bytes last(image.begin() + 512, image.end());
    struct Step {
        const char* what;
        Bytes request;
        BootStatus status;
    };
    // The steps share one bench and depend on their order. The refused erases leave blocks
    // unwelcome, and the good one opens the way for block 0. Sending block 0 again is accepted
    // only with the same data, as after a lost reply. The early finish fails its check and ends
    // the update, so block 1, which would have been next, is refused as well.
    const std::vector<Step> steps{
        {"block before erase", Block(0, first), BootStatus::WrongState},
        {"finish before erase", Packet(BootRequest::Finish), BootStatus::WrongState},
        {"erase for another device", Erase(600, Crc32(image), kDeviceType + 1), BootStatus::WrongDevice},
        {"erase of nothing", Erase(0, 0), BootStatus::BadImage},
        {"erase beyond the capacity", Erase(BootLoader::kCapacity + 1, 0), BootStatus::BadImage},
        {"erase", Erase(600, Crc32(image)), BootStatus::Ok},
        {"block 1 first", Block(1, first), BootStatus::OutOfOrder},
        {"short block 0", Block(0, Bytes(first.begin(), first.end() - 1)), BootStatus::BadBlock},
        {"block 0", Block(0, first), BootStatus::Ok},
        {"block 0 again", Block(0, first), BootStatus::Ok},
        {"block 0 again, other data", Block(0, Bytes(256, 0x11)), BootStatus::BadBlock},
        {"block 3 beyond the image", Block(3, last), BootStatus::OutOfOrder},
        {"finish too early", Packet(BootRequest::Finish), BootStatus::CheckFailed},
        {"block after the failed check", Block(1, first), BootStatus::WrongState},
    };
    BootLoaderBench bench;
    ASSERT_TRUE(bench.Enter());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto reply = bench.Status(step.request);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, step.status);
    }
    // An erase and a block were accepted, yet nothing has reached the store: the old image stays
    // until a finish succeeds.
    EXPECT_FALSE(bench.Flash().Saved().has_value());
    bench.Wait(BootLoader::kIdleTimeout);
    EXPECT_EQ(bench.FrameVersion(), kFactoryFirmwareVersion) << "after its idle time the old firmware starts";
}

TEST(SimBootLoader, CommitsOnlyAVerifiedImageAndAnswersARepeatedFinish)
{
    const Bytes image(300, 0x77);
    BootLoaderBench bench;
    ASSERT_TRUE(bench.Enter());
    // The checksum has its lowest bit flipped, so every block is accepted and only the finish can
    // notice.
    ASSERT_EQ(bench.Status(Erase(300, Crc32(image) ^ 1))->status, BootStatus::Ok);
    // The 300 bytes go out as one full block of 256 and a last one of 44.
    ASSERT_EQ(bench.Status(Block(0, Bytes(image.begin(), image.begin() + 256)))->status, BootStatus::Ok);
    ASSERT_EQ(bench.Status(Block(1, Bytes(image.begin() + 256, image.end())))->status, BootStatus::Ok);
    const auto wrong = bench.Status(Packet(BootRequest::Finish));
    EXPECT_EQ(wrong->status, BootStatus::CheckFailed);
    // The failed check reports the checksum worked out from the bytes received, which here is the
    // true one of the image.
    EXPECT_EQ(wrong->detail, Crc32(image));
    EXPECT_FALSE(bench.Flash().Saved().has_value());

    // After a failed check the update starts over with a new erase and block 0, without entering
    // the boot loader again.
    ASSERT_EQ(bench.Status(Erase(300, Crc32(image)))->status, BootStatus::Ok);
    ASSERT_EQ(bench.Status(Block(0, Bytes(image.begin(), image.begin() + 256)))->status, BootStatus::Ok);
    ASSERT_EQ(bench.Status(Block(1, Bytes(image.begin() + 256, image.end())))->status, BootStatus::Ok);
    EXPECT_EQ(bench.Status(Packet(BootRequest::Finish))->status, BootStatus::Ok);
    ASSERT_TRUE(bench.Flash().Saved().has_value());
    EXPECT_EQ(bench.Flash().Saved()->firmware_version, 33);
    // Half the delay is still before the restart, so a repeated finish gets its answer from the
    // boot loader.
    bench.Wait(BootLoader::kRestartDelay / 2);
    EXPECT_EQ(bench.Status(Packet(BootRequest::Finish))->status, BootStatus::Ok) << "a lost reply asked again";
    EXPECT_TRUE(bench.Simulator().InBootLoader());
    // A full delay after the repeated finish and one and a half after the first, so the restart is
    // due whichever of the two it is counted from.
    bench.Wait(BootLoader::kRestartDelay);
    EXPECT_EQ(bench.FrameVersion(), 33);
}

TEST(SimBootLoader, AbortStartsTheOldFirmwareAtOnce)
{
    BootLoaderBench bench;
    ASSERT_TRUE(bench.Enter());
    // The erase takes the checksum as given, since it can be compared only once the blocks are
    // there.
    ASSERT_EQ(bench.Status(Erase(300, 0))->status, BootStatus::Ok);
    EXPECT_EQ(bench.Status(Packet(BootRequest::Abort))->status, BootStatus::Ok);
    // The clock has not moved since the abort, so the old firmware must answer without a restart
    // delay.
    EXPECT_EQ(bench.FrameVersion(), kFactoryFirmwareVersion);
}

}  // namespace
