// SPDX-License-Identifier: GPL-3.0-or-later
// gimbalctl's core against the simulator's core in one program: the bytes of gimbalctl's line
// sessions go to the simulated gimbal, its answers come back, and the clock is the test's. No
// thread, no sleep, no pseudo-terminal: params get, params set (--store) and upgrade run in
// simulated time through the same driver that runs them on a serial device.
#include "cahf_image.h"
#include "gimbal_operations.h"
#include "line_driver.h"
#include "loader_notice_table.h"
#include "loader_notification.h"
#include "parameter_blocks.h"
#include "parameter_file_values.h"
#include "text_table.h"
#include "upgrade_operation.h"

#include "gimbal_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gimbalctl {

void PrintTo(ParameterUpload::Result result, std::ostream* out)
{
    constexpr const char* kNames[] = {"Pending", "Verified", "Mismatch", "Stored", "StoreFailed"};
    *out << kNames[static_cast<int>(result)];
}

void PrintTo(LineRunResult result, std::ostream* out)
{
    constexpr const char* kNames[] = {"Finished", "TimedOut", "LineFailed", "Interrupted", "WriteTimedOut"};
    *out << kNames[static_cast<int>(result)];
}

}  // namespace gimbalctl

using namespace gimbalctl;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

constexpr milliseconds kTimeout{10000};  // gimbalctl's default --timeout

// The simulated gimbal as the line a session runs on: what the session writes reaches the gimbal
// at once, the gimbal's answers are received when they fall due, and a wait moves the clock to
// the next answer or to the end of the wait, whichever comes first.
class SimulatedLine : public Line {
public:
    explicit SimulatedLine(sim::GimbalSimulator& gimbal) : gimbal_(gimbal) {}

    LineTime Now() override { return now_; }

    // A line that has stopped taking bytes holds a write until the run's end or its own deadline.
    Sent Write(std::span<const std::uint8_t> bytes, std::optional<LineTime> until) override
    {
        if (gone_)
            return Sent::Failed;
        if (write_deadline_) {
            now_ = until ? std::min(*until, now_ + *write_deadline_) : now_ + *write_deadline_;
            return Sent::TimedOut;
        }
        // Byte by byte: the bytes after the one that sends the gimbal into its boot loader may be
        // lost with the line.
        for (std::size_t i = 0; i < bytes.size() && !gone_; ++i) {
            const bool was_in_boot_loader = gimbal_.InBootLoader();
            gimbal_.Receive(bytes.subspan(i, 1), SimNow());
            if (leaves_on_boot_loader_entry_ && !was_in_boot_loader && gimbal_.InBootLoader()) {
                gimbal_.DiscardQueuedAnswers();
                gone_ = true;
            }
        }
        bytes_written_ += bytes.size();
        return Sent::All;
    }

    Wait WaitForBytes(LineTime until, std::vector<std::uint8_t>& received) override
    {
        if (gone_)
            return Wait::Failed;
        gimbal_.TakeDue(SimNow(), received);
        if (!received.empty())
            return Wait::Received;
        LineTime next = until;
        if (const std::optional<sim::SimTime> due = gimbal_.NextDue())
            next = std::min(next, std::chrono::ceil<milliseconds>(*due));
        now_ = std::max(now_, next);
        gimbal_.TakeDue(SimNow(), received);
        return received.empty() ? Wait::TimedOut : Wait::Received;
    }

    // Time passing with nobody on the line.
    void Idle(milliseconds span) { now_ += span; }
    // From now on no write gets through; each gives up after `deadline`.
    void StopTakingBytes(milliseconds deadline) { write_deadline_ = deadline; }
    std::size_t BytesWritten() const { return bytes_written_; }
    // From now on the gimbal takes the line away as it enters its boot loader, as a board with
    // native USB leaves the bus when it restarts: its unsent answers are dropped, and the line
    // fails until it comes back.
    void LeaveOnBootLoaderEntry() { leaves_on_boot_loader_entry_ = true; }
    // The board back after `pause`, on a line of its own.
    void ComeBack(milliseconds pause)
    {
        now_ += pause;
        gone_ = false;
        leaves_on_boot_loader_entry_ = false;
    }

private:
    sim::SimTime SimNow() const { return std::chrono::duration_cast<sim::SimTime>(now_); }

    sim::GimbalSimulator& gimbal_;
    LineTime now_{0};
    std::size_t bytes_written_ = 0;
    std::optional<milliseconds> write_deadline_;
    bool leaves_on_boot_loader_entry_ = false;
    bool gone_ = false;
};

std::string ValueOf(const gimbal::ParameterFileEntries& entries, const std::string& key)
{
    for (const auto& [name, value] : entries) {
        if (name == key)
            return value;
    }
    return {};
}

gimbal::ParameterFileEntries WithValue(gimbal::ParameterFileEntries entries, const std::string& key,
                                       const std::string& value)
{
    for (auto& [name, text] : entries) {
        if (name == key)
            text = value;
    }
    return entries;
}

std::vector<std::string> NamesOf(const std::vector<ParameterMismatch>& mismatches)
{
    std::vector<std::string> names;
    for (const ParameterMismatch& mismatch : mismatches)
        names.push_back(mismatch.key);
    return names;
}

// The slot of a parameter in the simulator's flash, by the name both sides use.
std::size_t SlotOf(std::string_view key)
{
    const std::optional<std::size_t> slot = sim::FindParameter(key);
    EXPECT_TRUE(slot.has_value()) << key;
    return slot.value_or(0);
}

class GimbalctlCoreTest : public ::testing::Test {
protected:
    void StartGimbal(const sim::SimulatorConfig& config = {}, const sim::FlashImage& image = sim::FactoryFlashImage())
    {
        line_.reset();
        gimbal_.reset();
        flash_ = sim::MemoryFlashStore{};
        gimbal_.emplace(config, image, flash_);
        line_.emplace(*gimbal_);
    }

    static sim::SimulatorConfig BootLoaderOf(std::uint16_t device_type)
    {
        sim::SimulatorConfig config;
        config.boot_loader.device_type = device_type;
        return config;
    }

    LineRunResult Run(LineSession& session, std::optional<milliseconds> limit = kTimeout)
    {
        return RunLineSession(*line_, session, limit);
    }

    // params get: the entries of the parameter file, and the firmware version the gimbal reports.
    gimbal::ParameterFileEntries ParamsGet(std::uint8_t* firmware_version = nullptr)
    {
        ParameterDownload download;
        EXPECT_EQ(Run(download), LineRunResult::Finished);
        if (firmware_version != nullptr)
            *firmware_version = download.FirmwareVersion();
        return download.Entries();
    }

    // params set FILE [--store], the file being the one params get writes for `entries`.
    ParameterUpload::Result ParamsSet(const gimbal::ParameterFileEntries& entries, bool store,
                                      std::vector<ParameterMismatch>* mismatches = nullptr)
    {
        ParameterUpload upload(FileValues(gimbal::ReadParameterFile(gimbal::NewParameterFileText(entries))), store);
        EXPECT_EQ(Run(upload), LineRunResult::Finished);
        if (mismatches != nullptr)
            *mismatches = upload.Mismatches();
        return upload.Outcome();
    }

    sim::MemoryFlashStore flash_;
    std::optional<sim::GimbalSimulator> gimbal_;
    std::optional<SimulatedLine> line_;
};

TEST_F(GimbalctlCoreTest, ParamsGetReadsBothBlocksInAFewFrames)
{
    StartGimbal();
    std::uint8_t version = 0;
    const gimbal::ParameterFileEntries entries = ParamsGet(&version);
    EXPECT_EQ(version, sim::kFactoryFirmwareVersion);
    ASSERT_EQ(entries.size(), gimbal::kParameterCount);
    EXPECT_EQ(entries.front().first, "m_gimbal_type");
    EXPECT_TRUE(gimbal::NewParameterFileText(entries).starts_with("[Param]\r\nm_gimbal_type="))
        << "the file Taluma writes";
    EXPECT_LE(line_->Now(), milliseconds{30}) << "block 1, block 2, done: three ticks of 10 ms";
    EXPECT_EQ(ParamsGet(), entries) << "read again, the same";
    EXPECT_FALSE(flash_.Saved().has_value());
}

// The file read from the gimbal, edited in one parameter and set with --store, changes that
// parameter in the gimbal's flash and nothing else; a later params get reads the edited file.
TEST_F(GimbalctlCoreTest, ParamsSetStoreChangesExactlyTheEditedParameterInFlash)
{
    StartGimbal();
    const gimbal::ParameterFileEntries before = ParamsGet();
    const gimbal::ParameterFileEntries edited = WithValue(before, "m_roll_pid_kp", "77");
    ASSERT_NE(edited, before);

    std::vector<ParameterMismatch> mismatches;
    EXPECT_EQ(ParamsSet(edited, true, &mismatches), ParameterUpload::Result::Stored);
    EXPECT_TRUE(mismatches.empty());
    ASSERT_TRUE(flash_.Saved().has_value()) << "stored";
    const sim::FlashImage factory = sim::FactoryFlashImage();
    for (const sim::ParameterSlot& slot : sim::ParameterSlots()) {
        const std::size_t index = SlotOf(slot.key);
        if (slot.key == "m_roll_pid_kp")
            EXPECT_NE(flash_.Saved()->parameters[index], factory.parameters[index]) << slot.key;
        else
            EXPECT_EQ(flash_.Saved()->parameters[index], factory.parameters[index]) << slot.key;
    }
    EXPECT_EQ(flash_.Saved()->channel_map, factory.channel_map);
    EXPECT_EQ(flash_.Saved()->firmware_version, factory.firmware_version);
    EXPECT_EQ(ParamsGet(), edited);
    const ParameterValues file = FileValues(gimbal::ReadParameterFile(gimbal::NewParameterFileText(edited)));
    EXPECT_EQ(CompareEntries(ParamsGet(), edited, file).size(), 0u) << "params diff finds nothing";
}

// Values for some keys only: the gimbal's values are read first and go back as they were, so
// only the keys given change, in the gimbal and in its flash.
TEST_F(GimbalctlCoreTest, ParamsSetOfSomeKeysChangesOnlyThoseAndKeepsTheRest)
{
    StartGimbal();
    const gimbal::ParameterFileEntries before = ParamsGet();
    const ParsedAssignments parsed =
        ParseAssignments(std::vector<std::string>{"m_roll_pid_kp=42", "m_motor2_dir_rev=1", "m_gimbal_type=-1"});
    ASSERT_TRUE(parsed.values) << parsed.error;
    ParameterUpload upload(*parsed.values, true);
    EXPECT_EQ(Run(upload), LineRunResult::Finished);
    EXPECT_EQ(upload.Outcome(), ParameterUpload::Result::Stored);
    gimbal::ParameterFileEntries expected =
        WithValue(WithValue(WithValue(before, "m_roll_pid_kp", "42"), "m_motor2_dir_rev", "1"), "m_gimbal_type", "-1");
    EXPECT_EQ(ParamsGet(), expected);
    ASSERT_TRUE(flash_.Saved().has_value());
}

// A gimbal that holds a value outside its range: setting other keys would send it back limited,
// a change nobody asked for, so nothing is sent; named too, it is sent as given.
TEST_F(GimbalctlCoreTest, ParamsSetOfSomeKeysSendsNothingThatWouldChangeAKeyNotGiven)
{
    sim::FlashImage image = sim::FactoryFlashImage();
    image.parameters[SlotOf("m_motor1_pole_pairs")] = 0;
    StartGimbal({}, image);
    const gimbal::ParameterFileEntries before = ParamsGet();
    ParameterUpload refused(*ParseAssignments(std::vector<std::string>{"m_roll_pid_kp=42"}).values, true);
    EXPECT_EQ(Run(refused), LineRunResult::Finished);
    EXPECT_EQ(refused.Outcome(), ParameterUpload::Result::HeldOutOfRange);
    ASSERT_EQ(refused.Mismatches().size(), 1u);
    EXPECT_EQ(refused.Mismatches()[0].key, "m_motor1_pole_pairs");
    EXPECT_EQ(refused.Mismatches()[0].sent, "1");
    EXPECT_EQ(refused.Mismatches()[0].read_back, "0");
    EXPECT_EQ(refused.Link().Session().UploadsCompleted(), 0u);
    EXPECT_FALSE(flash_.Saved().has_value());
    EXPECT_EQ(ParamsGet(), before);

    ParameterUpload both(
        *ParseAssignments(std::vector<std::string>{"m_roll_pid_kp=42", "m_motor1_pole_pairs=7"}).values, false);
    EXPECT_EQ(Run(both), LineRunResult::Finished);
    EXPECT_EQ(both.Outcome(), ParameterUpload::Result::Verified);
    EXPECT_EQ(ValueOf(ParamsGet(), "m_motor1_pole_pairs"), "7");
}

TEST(ParameterAssignments, TakeKnownKeysWithWholeNumbersInsideTheirRange)
{
    const struct {
        std::vector<std::string> operands;
        const char* error;  // nullptr: taken
    } cases[] = {
        {{"m_roll_pid_kp=42", "m_roll_pidtgain_ratio=2.5", "m_sensor_x_index=-1", "m_camera_type=7"}, nullptr},
        {{"m_roll_pid_kp=1", "m_roll_pid_kp=255"}, nullptr},
        {{"m_roll_pid_kp=256"}, "m_roll_pid_kp needs a number from 0 to 255, not \"256\""},
        {{"m_roll_pid_kp=abc"}, "m_roll_pid_kp needs a number from 0 to 255, not \"abc\""},
        {{"m_roll_pid_kp="}, "m_roll_pid_kp needs a number from 0 to 255, not \"\""},
        {{"m_motor1_pole_pairs=0"}, "m_motor1_pole_pairs needs a number from 1 to 255, not \"0\""},
        {{"m_roll_pidtgain_ratio=11"}, "m_roll_pidtgain_ratio needs a number from 0.0 to 10.0, not \"11\""},
        {{"m_motor1_dir_rev=1.0"}, "m_motor1_dir_rev needs a whole number from 0 to 1, not \"1.0\""},
        {{"m_gimbal_type=-2"}, "m_gimbal_type needs a whole number from -1 up, not \"-2\""},
        {{"m_roll_kp=4"}, "\"m_roll_kp=4\" is not KEY=VALUE with a parameter's key; see 'gimbalctl params list'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operands.front());
        const ParsedAssignments parsed = ParseAssignments(c.operands);
        EXPECT_EQ(parsed.values.has_value(), c.error == nullptr);
        EXPECT_EQ(parsed.error, c.error == nullptr ? "" : c.error);
    }
    const ParsedAssignments twice = ParseAssignments(std::vector<std::string>{"m_roll_pid_kp=1", "m_roll_pid_kp=9"});
    ASSERT_TRUE(twice.values);
    EXPECT_EQ(twice.values->rows[*gimbal::FindParameter("m_roll_pid_kp")], 9);
    EXPECT_FALSE(twice.values->rows[*gimbal::FindParameter("m_roll_pid_ki")]);
}

TEST_F(GimbalctlCoreTest, ParamsSetWithoutStoreVerifiesAndLeavesTheFlashAlone)
{
    StartGimbal();
    const gimbal::ParameterFileEntries edited = WithValue(ParamsGet(), "m_pitch_max_rate", "50");
    EXPECT_EQ(ParamsSet(edited, false), ParameterUpload::Result::Verified);
    EXPECT_FALSE(flash_.Saved().has_value());
    EXPECT_EQ(ValueOf(ParamsGet(), "m_pitch_max_rate"), "50");
}

TEST_F(GimbalctlCoreTest, AStoreTheGimbalFailsIsReportedAfterACleanComparison)
{
    sim::SimulatorConfig config;
    config.failing_commands.set(3);
    StartGimbal(config);
    std::vector<ParameterMismatch> mismatches;
    EXPECT_EQ(ParamsSet(ParamsGet(), true, &mismatches), ParameterUpload::Result::StoreFailed);
    EXPECT_TRUE(mismatches.empty());
    EXPECT_FALSE(flash_.Saved().has_value());
}

// A gimbal that keeps one byte of a block wrong: the read-back after params set --store names
// that parameter alone and nothing is stored, wherever the byte sits in its block. The first and
// the last byte of each block are the edges a comparison loop gets wrong.
TEST_F(GimbalctlCoreTest, AWrongByteAtEitherEndOfEitherBlockIsNamedAndNothingIsStored)
{
    const auto key_of = [](const gimbal::BlockField& field) {
        return std::string(gimbal::kParameterTable[field.parameter].key);
    };
    const struct {
        const char* where;
        std::string key;
        std::uint8_t offset;
    } cases[] = {
        {"block 1, last byte", key_of(gimbal::kParameterBlock1.back()), gimbal::kParameterBlock1.back().offset},
        {"block 2, last byte", key_of(gimbal::kParameterBlock2.back()), gimbal::kParameterBlock2.back().offset},
        {"block 1, first byte", key_of(gimbal::kParameterBlock1.front()), gimbal::kParameterBlock1.front().offset},
        {"block 2, first byte", key_of(gimbal::kParameterBlock2.front()), gimbal::kParameterBlock2.front().offset},
        {"block 2, middle", "m_pitch_objtrack_ki", 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ": " + c.key);
        const std::size_t slot = SlotOf(c.key);
        ASSERT_EQ(sim::ParameterSlots()[slot].offset, c.offset) << "both sides put the parameter in the same byte";
        sim::SimulatorConfig config;
        config.corrupt_stored_parameter = slot;
        StartGimbal(config);
        std::vector<ParameterMismatch> mismatches;
        EXPECT_EQ(ParamsSet(ParamsGet(), true, &mismatches), ParameterUpload::Result::Mismatch);
        EXPECT_EQ(NamesOf(mismatches), std::vector<std::string>{c.key});
        EXPECT_FALSE(flash_.Saved().has_value()) << "nothing stored after a read-back that differs";
    }
}

// The same for every parameter: no byte of either block escapes the comparison.
TEST_F(GimbalctlCoreTest, AWrongByteOfAnyParameterIsNamed)
{
    for (const sim::ParameterSlot& slot : sim::ParameterSlots()) {
        SCOPED_TRACE(slot.key);
        sim::SimulatorConfig config;
        config.corrupt_stored_parameter = SlotOf(slot.key);
        StartGimbal(config);
        std::vector<ParameterMismatch> mismatches;
        EXPECT_EQ(ParamsSet(ParamsGet(), false, &mismatches), ParameterUpload::Result::Mismatch);
        EXPECT_EQ(NamesOf(mismatches), std::vector<std::string>{std::string(slot.key)});
    }
}

// A gimbal that never answers: the driver gives up at the time-out, on the line's clock.
TEST_F(GimbalctlCoreTest, ASilentGimbalTimesOutAtTheLimit)
{
    sim::SimulatorConfig config;
    config.faults.silent_after = sim::SimTime{0};
    StartGimbal(config);
    ParameterDownload download;
    EXPECT_EQ(Run(download, seconds{3}), LineRunResult::TimedOut);
    EXPECT_GE(line_->Now(), seconds{3});
    EXPECT_LT(line_->Now(), seconds{3} + milliseconds{20});
    EXPECT_FALSE(download.Finished());
}

// A line that stops taking bytes ends the run when its write gives up: as a write time-out of its
// own, or as the run's time-out when the limit came first.
TEST_F(GimbalctlCoreTest, AWriteThatDoesNotGoThroughEndsTheRun)
{
    const struct {
        std::optional<milliseconds> limit;
        LineRunResult result;
        milliseconds ended;
    } cases[] = {
        {kTimeout, LineRunResult::WriteTimedOut, seconds{2}},
        {seconds{1}, LineRunResult::TimedOut, seconds{1}},
        {std::nullopt, LineRunResult::WriteTimedOut, seconds{2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit ? c.limit->count() : -1);
        StartGimbal();
        line_->StopTakingBytes(seconds{2});
        ParameterDownload download;
        EXPECT_EQ(Run(download, c.limit), c.result);
        EXPECT_EQ(line_->Now(), c.ended);
    }
}

// The link losses that monitor shows are the frame session's own count: one for a gimbal that
// falls silent, however long it stays so. The values it last sent stay shown, with the link lost.
TEST_F(GimbalctlCoreTest, MonitorCountsALostLinkOnce)
{
    sim::SimulatorConfig config;
    config.faults.silent_after = seconds{1};
    StartGimbal(config);
    MonitorOperation monitor(milliseconds{100}, 40, seconds{2});
    EXPECT_EQ(Run(monitor, std::nullopt), LineRunResult::Finished);
    EXPECT_FALSE(monitor.NothingCame());
    const std::vector<MonitorOperation::Sample> samples = monitor.TakeSamples();
    ASSERT_EQ(samples.size(), 40u);
    EXPECT_TRUE(samples[5].link_alive);
    EXPECT_EQ(samples[5].health.link_losses, 0u);
    EXPECT_GT(samples[5].health.frames_received, 0u);
    EXPECT_TRUE(samples[5].carried.common && samples[5].carried.status && samples[5].carried.cells);
    EXPECT_FALSE(samples.back().link_alive);
    EXPECT_EQ(samples.back().health.link_losses, 1u);
    EXPECT_EQ(samples.back().health.frames_received, samples[12].health.frames_received) << "nothing after the silence";
    ASSERT_TRUE(samples.back().telemetry.has_value());
    EXPECT_EQ(samples.back().telemetry->firmware_version, sim::kFactoryFirmwareVersion);
}

// A gimbal that never answers: samples without values and without a live link, then the end at
// the first-frame limit, on the line's clock, even when the line has also stopped taking bytes.
TEST_F(GimbalctlCoreTest, MonitorOfASilentGimbalShowsNoValuesAndEndsAtTheLimit)
{
    for (const bool takes_bytes : {true, false}) {
        SCOPED_TRACE(takes_bytes ? "takes bytes" : "takes no bytes");
        sim::SimulatorConfig config;
        config.faults.silent_after = sim::SimTime{0};
        StartGimbal(config);
        if (!takes_bytes)
            line_->StopTakingBytes(seconds{5});
        MonitorOperation monitor(milliseconds{100}, std::nullopt, seconds{2});
        EXPECT_EQ(Run(monitor, std::nullopt), LineRunResult::Finished);
        EXPECT_TRUE(monitor.NothingCame());
        EXPECT_GE(line_->Now(), seconds{2});
        EXPECT_LT(line_->Now(), seconds{2} + milliseconds{20});
        for (const MonitorOperation::Sample& sample : monitor.TakeSamples()) {
            EXPECT_FALSE(sample.telemetry.has_value()) << sample.elapsed.count();
            EXPECT_FALSE(sample.carried.common || sample.carried.status || sample.carried.cells)
                << sample.elapsed.count();
            EXPECT_FALSE(sample.link_alive) << sample.elapsed.count();
        }
    }
}

std::vector<std::uint8_t> Image(std::uint16_t device_type, std::uint8_t version, std::size_t size = 16 * 1024)
{
    return firmware::BuildCahfImage(device_type, version, std::vector<std::uint8_t>(size, 0x5A));
}

// upgrade IMAGE: the parameters are read first (the backup), then the loader session has the
// line; after a good upgrade the gimbal runs the new version with the parameters it had.
TEST_F(GimbalctlCoreTest, UpgradeAfterTheBackupRunsTheNewFirmwareWithTheOldParameters)
{
    StartGimbal(BootLoaderOf(3));
    std::uint8_t old_version = 0;
    const gimbal::ParameterFileEntries backup = ParamsGet(&old_version);
    EXPECT_EQ(old_version, 12);

    const std::vector<std::uint8_t> file = Image(3, 23);
    const firmware::CahfCheck image = firmware::CheckCahfImage(file);
    ASSERT_EQ(image.fault, firmware::CahfFault::None);
    UpgradeOperation upgrade(image.header, image.payload);
    EXPECT_EQ(Run(upgrade, std::nullopt), LineRunResult::Finished);
    EXPECT_EQ(upgrade.EndKind(), firmware::kNoticeUpgradeOk);
    EXPECT_TRUE(upgrade.Succeeded());
    const std::vector<std::int32_t> progress = upgrade.TakeProgress();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<>()) == progress.end())
        << "each percent once, rising";
    EXPECT_LT(line_->Now(), seconds{5});

    const UpgradeReport report = ReportUpgradeEnd(upgrade.EndKind(), "gimbal");
    EXPECT_EQ(report.status, ExitStatus::Ok);
    EXPECT_EQ(report.result, "upgraded");
    EXPECT_EQ(report.message, "Firmware Upgrade Ok");
    ASSERT_TRUE(flash_.Saved().has_value());
    EXPECT_EQ(flash_.Saved()->firmware_version, 23);

    // The boot loader starts the new firmware once the host has gone quiet; nothing is restored.
    line_->Idle(seconds{2});
    std::uint8_t new_version = 0;
    EXPECT_EQ(ParamsGet(&new_version), backup);
    EXPECT_EQ(new_version, 23);
}

// A board with native USB leaves the bus as it restarts into its boot loader, and the run ends
// with a failed line. Once the edge has the board on a new line, the upgrade carries on: the
// request it awaits goes out again at the first tick, not at its reply time-out, and the new
// firmware is committed.
TEST_F(GimbalctlCoreTest, AnUpgradeCarriesOnWhereTheLineIsReplaced)
{
    StartGimbal(BootLoaderOf(3));
    line_->LeaveOnBootLoaderEntry();
    const std::vector<std::uint8_t> file = Image(3, 23);
    const firmware::CahfCheck image = firmware::CheckCahfImage(file);
    UpgradeOperation upgrade(image.header, image.payload);
    EXPECT_EQ(Run(upgrade, std::nullopt), LineRunResult::LineFailed);
    EXPECT_FALSE(upgrade.Finished());

    line_->ComeBack(milliseconds{20});
    upgrade.LineReplaced();
    const std::size_t written = line_->BytesWritten();
    EXPECT_EQ(Run(upgrade, milliseconds{0}), LineRunResult::TimedOut);
    EXPECT_GT(line_->BytesWritten(), written) << "the request again at once";
    EXPECT_EQ(Run(upgrade, std::nullopt), LineRunResult::Finished);
    EXPECT_EQ(upgrade.EndKind(), firmware::kNoticeUpgradeOk);
    ASSERT_TRUE(flash_.Saved().has_value());
    EXPECT_EQ(flash_.Saved()->firmware_version, 23);
}

// How an upgrade ends is the loader notice table's answer, and so are gimbalctl's exit status and
// result: the gimbal refuses an image for another device before anything is written; a boot
// loader that stops answering half-way or never answers ends in a step error.
TEST_F(GimbalctlCoreTest, UpgradesThatFailEndAsTheNoticeTableSays)
{
    sim::SimulatorConfig dead = BootLoaderOf(3);
    dead.boot_loader.dead = true;
    sim::SimulatorConfig silent = BootLoaderOf(3);
    silent.faults.silent_after = sim::SimTime{0};
    const struct {
        const char* name;
        sim::SimulatorConfig gimbal;
        std::int32_t end_kind;
        const char* result;
        const char* message_start;
    } cases[] = {
        {"another device", BootLoaderOf(4), firmware::kNoticeDeviceTypeError, "device-type-error",
         "Device Type Error ! "},
        {"dead boot loader", dead, firmware::kNoticeStepError, "step-error", "Firmware Upgrade Step Error ! "},
        {"silent gimbal", silent, firmware::kNoticeStepError, "step-error", "Firmware Upgrade Step Error ! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartGimbal(c.gimbal);
        const std::vector<std::uint8_t> file = Image(3, 23);
        const firmware::CahfCheck image = firmware::CheckCahfImage(file);
        UpgradeOperation upgrade(image.header, image.payload);
        EXPECT_EQ(Run(upgrade, std::nullopt), LineRunResult::Finished);
        EXPECT_EQ(upgrade.EndKind(), c.end_kind);
        EXPECT_FALSE(upgrade.Succeeded());
        const UpgradeReport report = ReportUpgradeEnd(upgrade.EndKind(), "gimbal");
        EXPECT_EQ(report.status, ExitStatus::GimbalFailed);
        EXPECT_EQ(report.result, c.result);
        EXPECT_TRUE(report.message.starts_with(c.message_start)) << report.message;
        EXPECT_FALSE(flash_.Saved().has_value()) << "nothing committed";
    }
}

TEST(UpgradeOperation, APortThatCannotBeOpenedOrALineLostEndsTheUpgrade)
{
    const std::vector<std::uint8_t> file = Image(3, 23);
    const firmware::CahfCheck image = firmware::CheckCahfImage(file);

    UpgradeOperation unopened(image.header, image.payload);
    EXPECT_FALSE(unopened.Finished());
    unopened.PortUnusable();
    EXPECT_TRUE(unopened.Finished());
    EXPECT_EQ(unopened.EndKind(), firmware::kNoticePortOpenFailed);
    const UpgradeReport report = ReportUpgradeEnd(unopened.EndKind(), "ttyUSB0");
    EXPECT_EQ(report.status, ExitStatus::PortUnusable);
    EXPECT_EQ(report.result, "port-open-failed");
    EXPECT_EQ(report.message, "Port Open Failed ! (ttyUSB0)");

    UpgradeOperation lost(image.header, image.payload);
    EXPECT_FALSE(lost.Tick(LineTime{0}).empty()) << "the first tick begins";
    lost.LineLost();
    EXPECT_EQ(lost.EndKind(), firmware::kNoticeStepError);
    lost.PortUnusable();
    EXPECT_EQ(lost.EndKind(), firmware::kNoticeStepError) << "the first end stands";
}

// Every notice that the table says ends an upgrade has its own result in gimbalctl, whose line
// starts with the text the window shows for it; only the one the table calls a success exits 0.
TEST(UpgradeOperation, EveryEndingOfTheTableHasItsReport)
{
    std::vector<std::string_view> results;
    for (const firmware::LoaderNoticeRule& rule : firmware::LoaderNoticeRules()) {
        SCOPED_TRACE(rule.notice_kind);
        const UpgradeReport report = ReportUpgradeEnd(rule.notice_kind, "p");
        if (!rule.ends_upgrade) {
            EXPECT_EQ(report.result, "step-error") << "a notice that ends nothing is no outcome";
            continue;
        }
        results.push_back(report.result);
        EXPECT_TRUE(report.message.starts_with(texts::LookupText(rule.status_text, texts::Language::English)))
            << report.message;
        EXPECT_EQ(report.status == ExitStatus::Ok, rule.upgrade_succeeded);
    }
    std::sort(results.begin(), results.end());
    EXPECT_EQ(std::adjacent_find(results.begin(), results.end()), results.end()) << "a result of its own each";
    EXPECT_EQ(ReportUpgradeEnd(std::nullopt, "p").result, "step-error");
}

}  // namespace
