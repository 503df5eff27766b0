// SPDX-License-Identifier: GPL-3.0-or-later
// The host's upgrade protocol against the simulated gimbal's core, byte-fed, on simulated time:
// no thread, no clock, no line.

#include "boot_packet.h"
#include "cahf_image.h"
#include "gimbal_simulator.h"
#include "loader_session.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

constexpr std::uint16_t kDeviceType = 7;
constexpr std::uint8_t kNewVersion = 21;
constexpr std::uint8_t kRequestHello = 0x01;
constexpr std::uint8_t kRequestBlock = 0x03;
constexpr std::uint8_t kRequestErase = 0x02;

Bytes SomeImage(std::size_t payload_size, std::uint16_t device_type = kDeviceType)
{
    Bytes payload(payload_size);
    std::iota(payload.begin(), payload.end(), static_cast<std::uint8_t>(0x31));
    return BuildCahfImage(device_type, kNewVersion, payload);
}

// The simulated gimbal and one loader session between them, with the clock in the test's hand.
class UpgradeBench {
public:
    explicit UpgradeBench(const Bytes& image_file, SimulatorConfig config = {})
        : image_file_(image_file)
        , simulator_(config, FactoryFlashImage(), flash_)
    {
        const CahfCheck check = CheckCahfImage(image_file_);
        EXPECT_EQ(check.fault, CahfFault::None);
        session_.emplace(check.header, check.payload);
    }

    static SimulatorConfig Gimbal(std::uint16_t device_type = kDeviceType)
    {
        SimulatorConfig config;
        config.boot_loader.device_type = device_type;
        return config;
    }

    void Begin() { Deliver(session_->Begin(now_)); }

    // Runs until the session ends, `until` holds, or a minute of simulated time has passed.
    void Run(const std::function<bool()>& until = [] { return false; })
    {
        const LoaderTime limit = now_ + std::chrono::minutes(1);
        while (!session_->Finished() && !until() && now_ < limit) {
            Bytes answer;
            simulator_.TakeDue(SimNow(), answer);
            if (!answer.empty()) {
                last_answer_at_ = now_;
                Deliver(session_->Receive(answer, now_));
                continue;
            }
            LoaderTime next = *session_->Deadline();
            if (const auto due = simulator_.NextDue())
                next = std::min(next, std::chrono::ceil<milliseconds>(*due));
            now_ = std::max(now_, next);
            Deliver(session_->Tick(now_));
        }
    }

    // A new session with the same image, as after the user pressed the button again.
    void Restart()
    {
        const CahfCheck check = CheckCahfImage(image_file_);
        session_.emplace(check.header, check.payload);
        notifications.clear();
        host_packets.clear();
        Begin();
    }

    void Wait(milliseconds span) { now_ += span; }

    // The line goes away (the board leaves the bus) when the host has read only the first
    // `bytes_read` bytes of what the gimbal sent; the rest is lost with it.
    void LoseLine(std::size_t bytes_read)
    {
        Bytes answer;
        simulator_.TakeDue(SimNow(), answer);
        answer.resize(std::min(bytes_read, answer.size()));
        Deliver(session_->Receive(answer, now_));
        simulator_.DiscardQueuedAnswers();
    }

    // The device is back on a new line.
    void ReplaceLine() { Deliver(session_->LineReplaced(now_)); }

    // Byte 5 of the gimbal's answer to an ordinary host frame, or nothing when it does not answer
    // with a frame (its boot loader has the line).
    std::optional<std::uint8_t> ReportedVersion()
    {
        Bytes earlier;
        simulator_.TakeDue(SimNow(), earlier);
        simulator_.Receive(LinkHostFrame(0, 33), SimNow());
        Bytes answer;
        simulator_.TakeDue(SimNow(), answer);
        if (answer.size() != 80 || answer[0] != 0x2B)
            return std::nullopt;
        return answer[5];
    }

    std::vector<std::int32_t> Kinds() const
    {
        std::vector<std::int32_t> kinds;
        for (const LoaderNotification& notification : notifications)
            kinds.push_back(notification.notice_kind);
        return kinds;
    }

    std::vector<std::int32_t> Percents() const
    {
        std::vector<std::int32_t> percents;
        for (const LoaderNotification& notification : notifications) {
            if (notification.notice_kind == kNoticeProgress)
                percents.push_back(notification.upgrade_percent);
        }
        return percents;
    }

    std::size_t CountSent(std::uint8_t type, std::optional<std::uint16_t> block = std::nullopt) const
    {
        return static_cast<std::size_t>(
            std::count_if(host_packets.begin(), host_packets.end(), [&](const Bytes& packet) {
                return packet[0] == type &&
                       (!block || (packet.size() >= 3 && (packet[1] | (packet[2] << 8)) == *block));
            }));
    }

    LoaderSession& Session() { return *session_; }
    GimbalSimulator& Simulator() { return simulator_; }
    const MemoryFlashStore& Flash() const { return flash_; }
    LoaderTime Now() const { return now_; }
    LoaderTime LastAnswerAt() const { return last_answer_at_; }

    // Hands bytes from the host to the gimbal at the current time.
    void Send(const Bytes& bytes)
    {
        if (bytes.empty())
            return;
        host_decoder_.Feed(bytes, [this](std::uint8_t type, std::span<const std::uint8_t> payload) {
            Bytes packet{type};
            packet.insert(packet.end(), payload.begin(), payload.end());
            host_packets.push_back(packet);
        });
        simulator_.Receive(bytes, SimNow());
    }

    std::vector<LoaderNotification> notifications;
    std::vector<Bytes> host_packets;  // type, then payload, of each packet the host sent

private:
    SimTime SimNow() const { return std::chrono::duration_cast<SimTime>(now_); }

    void Deliver(const LoaderOutput& output)
    {
        notifications.insert(notifications.end(), output.notifications.begin(), output.notifications.end());
        Send(output.send);
    }

    Bytes image_file_;
    MemoryFlashStore flash_;
    GimbalSimulator simulator_;
    std::optional<LoaderSession> session_;
    BootPacketDecoder host_decoder_{BootDirection::FromHost};
    LoaderTime now_{std::chrono::seconds(5)};
    LoaderTime last_answer_at_{0};
};

TEST(LoaderSession, UpgradesTheGimbalWithProgressInWholePercentsThenOk)
{
    // 256 blocks of 256 bytes and a short last one: every percent is passed.
    UpgradeBench bench(SomeImage(256 * 256 + 100), UpgradeBench::Gimbal());
    EXPECT_EQ(bench.ReportedVersion(), kFactoryFirmwareVersion);
    bench.Begin();
    bench.Run();

    ASSERT_TRUE(bench.Session().Finished());
    ASSERT_FALSE(bench.notifications.empty());
    EXPECT_EQ(bench.notifications.back().notice_kind, kNoticeUpgradeOk);
    std::vector<std::int32_t> every_percent(101);
    std::iota(every_percent.begin(), every_percent.end(), 0);
    EXPECT_EQ(bench.Percents(), every_percent);
    EXPECT_EQ(bench.notifications.size(), 102u) << "progress and the final ok, nothing else";
    const LoaderNotification& ok = bench.notifications.back();
    EXPECT_EQ(ok.bytes_acknowledged, 256 * 256 + 100);
    EXPECT_EQ(ok.bytes_total, 256 * 256 + 100);
    EXPECT_EQ(ok.gimbal_device_type, kDeviceType);
    EXPECT_EQ(ok.firmware_version, kNewVersion);
    EXPECT_EQ(bench.CountSent(kRequestBlock), 257u) << "each block once";

    ASSERT_TRUE(bench.Flash().Saved().has_value());
    EXPECT_EQ(bench.Flash().Saved()->firmware_version, kNewVersion) << "committed to flash";
    // The boot loader restarts into the new firmware once the host has gone quiet.
    bench.Wait(std::chrono::seconds(2));
    EXPECT_EQ(bench.ReportedVersion(), kNewVersion);
}

TEST(LoaderSession, ALostAcknowledgementCostsOneRetry)
{
    SimulatorConfig gimbal = UpgradeBench::Gimbal();
    gimbal.boot_loader.fail_block = 3;
    UpgradeBench bench(SomeImage(10 * 256), gimbal);
    bench.Begin();
    bench.Run();

    EXPECT_EQ(bench.Kinds().back(), kNoticeUpgradeOk);
    EXPECT_EQ(bench.CountSent(kRequestBlock, 3), 2u);
    EXPECT_EQ(bench.CountSent(kRequestBlock, 4), 1u);
    EXPECT_EQ(bench.CountSent(kRequestBlock), 11u);
    const auto percents = bench.Percents();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << "no percent twice";
    EXPECT_EQ(percents.back(), 100);
}

// A board with native USB leaves the bus when it restarts into its boot loader and comes back as a
// new line; a cable may also drop for a moment. Wherever the gap falls, the request awaiting its
// reply goes out again as soon as the line is back, and the upgrade carries on.
TEST(LoaderSession, CarriesOnWhenTheLineComesBackAfterAGap)
{
    const struct {
        const char* where;
        std::uint8_t pending_type;
        std::optional<std::uint16_t> pending_block;
        std::function<bool(const UpgradeBench&)> gap_comes;
    } cases[] = {
        {"between the enter request and the hello reply", kRequestHello, std::nullopt,
         [](const UpgradeBench&) { return true; }},
        {"while the erase awaits its reply", kRequestErase, std::nullopt,
         [](const UpgradeBench& bench) { return bench.CountSent(kRequestErase) == 1; }},
        {"after a block whose acknowledgement was lost", kRequestBlock, 4,
         [](const UpgradeBench& bench) { return bench.CountSent(kRequestBlock, 4) == 1; }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.where);
        UpgradeBench bench(SomeImage(10 * 256), UpgradeBench::Gimbal());
        bench.Begin();
        bench.Run([&] { return item.gap_comes(bench); });
        bench.LoseLine(7);
        bench.Wait(std::chrono::seconds(4));
        const std::size_t sent_before = bench.CountSent(item.pending_type, item.pending_block);
        bench.ReplaceLine();
        EXPECT_EQ(bench.CountSent(item.pending_type, item.pending_block), sent_before + 1) << "sent again at once";
        bench.Run();

        const std::vector<std::int32_t> kinds = bench.Kinds();
        EXPECT_EQ(kinds.back(), kNoticeUpgradeOk);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNoticeStepError), 0);
        ASSERT_TRUE(bench.Flash().Saved().has_value());
        EXPECT_EQ(bench.Flash().Saved()->firmware_version, kNewVersion);
    }
}

// A line that keeps coming back without the request ever being answered does not go on for ever:
// each new line costs the request one of its attempts.
TEST(LoaderSession, ANewLineCostsAnAttemptAndTheLastOneEndsInAStepError)
{
    SimulatorConfig gimbal = UpgradeBench::Gimbal();
    gimbal.boot_loader.dead = true;
    UpgradeBench bench(SomeImage(10 * 256), gimbal);
    bench.Begin();
    bench.Run([&] { return bench.CountSent(kRequestBlock, 5) == 4; });
    bench.ReplaceLine();
    EXPECT_EQ(bench.CountSent(kRequestBlock, 5), 5u);
    EXPECT_FALSE(bench.Session().Finished());
    bench.ReplaceLine();
    EXPECT_EQ(bench.CountSent(kRequestBlock, 5), 5u) << "no attempt left";
    EXPECT_TRUE(bench.Session().Finished());
    EXPECT_EQ(bench.Kinds().back(), kNoticeStepError);
}

// A late acknowledgement of the block before must not count for the block just sent: taking it
// would run one block ahead and never send again the block the gimbal lost.
TEST(LoaderSession, ALateAcknowledgementOfAnEarlierBlockDoesNotAdvance)
{
    SimulatorConfig gimbal = UpgradeBench::Gimbal();
    gimbal.boot_loader.fail_block = 3;
    UpgradeBench bench(SomeImage(10 * 256), gimbal);
    bench.Begin();
    bench.Run([&] { return bench.CountSent(kRequestBlock, 3) == 1; });

    const StatusReply late{BootStatus::Ok, 2};
    const Bytes late_packet =
        EncodeBootPacket(BootDirection::FromBootLoader, static_cast<std::uint8_t>(BootRequest::Block) | kBootReplyFlag,
                         EncodeStatusReply(late));
    const LoaderOutput output = bench.Session().Receive(late_packet, bench.Now());
    EXPECT_TRUE(output.send.empty());
    bench.Run();

    EXPECT_EQ(bench.Kinds().back(), kNoticeUpgradeOk);
    EXPECT_EQ(bench.CountSent(kRequestBlock, 3), 2u);
    EXPECT_EQ(bench.CountSent(kRequestBlock), 11u);
}

TEST(LoaderSession, ADeadBootLoaderEndsInAStepErrorWithinTheTimeOut)
{
    SimulatorConfig gimbal = UpgradeBench::Gimbal();
    gimbal.boot_loader.dead = true;
    UpgradeBench bench(SomeImage(10 * 256), gimbal);
    bench.Begin();
    bench.Run();

    ASSERT_TRUE(bench.Session().Finished());
    const std::vector<std::int32_t> kinds = bench.Kinds();
    EXPECT_EQ(kinds.back(), kNoticeStepError);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kNoticeUpgradeOk), 0);
    const auto block_wait = LoaderSession::kBlockTiming.reply_timeout * LoaderSession::kBlockTiming.attempts;
    EXPECT_LE(bench.Now() - bench.LastAnswerAt(), block_wait);
    EXPECT_EQ(bench.CountSent(kRequestBlock, 5), 5u) << "the unanswered block, sent the allowed number of times";
    EXPECT_FALSE(bench.Flash().Saved().has_value()) << "nothing committed";
}

TEST(LoaderSession, AWrongDeviceIsReportedBeforeAnythingIsErased)
{
    UpgradeBench bench(SomeImage(1000, kDeviceType + 1), UpgradeBench::Gimbal(kDeviceType));
    bench.Begin();
    bench.Run();

    EXPECT_EQ(bench.Kinds(), std::vector<std::int32_t>{kNoticeDeviceTypeError});
    EXPECT_EQ(bench.notifications.back().gimbal_device_type, kDeviceType);
    EXPECT_EQ(bench.notifications.back().image_device_type, kDeviceType + 1);
    EXPECT_EQ(bench.CountSent(kRequestErase), 0u);
    EXPECT_EQ(bench.CountSent(kRequestBlock), 0u);
    EXPECT_FALSE(bench.Flash().Saved().has_value());
}

TEST(LoaderSession, AGimbalThatNeverAnswersEndsInAStepError)
{
    SimulatorConfig gimbal = UpgradeBench::Gimbal();
    gimbal.faults.silent_after = SimTime{0};
    UpgradeBench bench(SomeImage(1000), gimbal);
    bench.Begin();
    bench.Run();

    EXPECT_EQ(bench.Kinds(), std::vector<std::int32_t>{kNoticeStepError});
    EXPECT_LE(bench.Now() - std::chrono::seconds(5),
              LoaderSession::kHelloTiming.reply_timeout * LoaderSession::kHelloTiming.attempts);
}

TEST(LoaderSession, StopHalfWayLeavesTheOldFirmwareRunning)
{
    UpgradeBench bench(SomeImage(40 * 256), UpgradeBench::Gimbal());
    bench.Begin();
    bench.Run([&] { return !bench.Percents().empty() && bench.Percents().back() >= 50; });
    ASSERT_FALSE(bench.Session().Finished());
    const std::size_t reported = bench.notifications.size();

    bench.Send(bench.Session().Stop());
    EXPECT_TRUE(bench.Session().Finished());
    EXPECT_FALSE(bench.Session().Deadline().has_value());
    EXPECT_TRUE(bench.Session().Stop().empty()) << "a second stop sends nothing";
    EXPECT_EQ(bench.notifications.size(), reported) << "no notification for a stop";

    EXPECT_EQ(bench.ReportedVersion(), kFactoryFirmwareVersion);
    EXPECT_FALSE(bench.Flash().Saved().has_value());
}

// The stop request is lost (cable pulled): the gimbal sits in its boot loader. The next upgrade is
// answered by the boot loader directly; without one, the boot loader starts the old firmware again
// after its idle time.
TEST(LoaderSession, AGimbalLeftInItsBootLoaderIsUpgradedOrStartsItsOldFirmware)
{
    for (const bool upgrade_again : {true, false}) {
        SCOPED_TRACE(upgrade_again);
        UpgradeBench bench(SomeImage(40 * 256), UpgradeBench::Gimbal());
        bench.Begin();
        bench.Run([&] { return !bench.Percents().empty() && bench.Percents().back() >= 30; });
        bench.Session().Stop();
        ASSERT_TRUE(bench.Simulator().InBootLoader());
        EXPECT_EQ(bench.ReportedVersion(), std::nullopt) << "the boot loader ignores frames";

        if (upgrade_again) {
            bench.Wait(std::chrono::seconds(3));
            bench.Restart();
            bench.Run();
            EXPECT_EQ(bench.Kinds().back(), kNoticeUpgradeOk);
            bench.Wait(std::chrono::seconds(2));
            EXPECT_EQ(bench.ReportedVersion(), kNewVersion);
        } else {
            bench.Wait(std::chrono::duration_cast<milliseconds>(BootLoader::kIdleTimeout));
            EXPECT_EQ(bench.ReportedVersion(), kFactoryFirmwareVersion);
        }
    }
}

// Bytes lost or changed on the way back: every outcome is either a verified upgrade or a step
// error, and success is only reported for a committed image.
TEST(LoaderSession, ALossyLineNeverGivesAFalseOutcome)
{
    int upgrades = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        SimulatorConfig gimbal = UpgradeBench::Gimbal();
        gimbal.faults.drop_rate = 0.003;
        gimbal.faults.noise_rate = 0.003;
        gimbal.faults.seed = seed;
        UpgradeBench bench(SomeImage(30 * 256), gimbal);
        bench.Begin();
        bench.Run();
        ASSERT_TRUE(bench.Session().Finished());
        const std::int32_t outcome = bench.Kinds().back();
        ASSERT_TRUE(outcome == kNoticeUpgradeOk || outcome == kNoticeStepError) << outcome;
        if (outcome == kNoticeUpgradeOk) {
            ++upgrades;
            ASSERT_TRUE(bench.Flash().Saved().has_value());
            EXPECT_EQ(bench.Flash().Saved()->firmware_version, kNewVersion);
        }
    }
    EXPECT_GT(upgrades, 6) << "retries carry most upgrades through";
}

}  // namespace
