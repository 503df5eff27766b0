// SPDX-License-Identifier: GPL-3.0-or-later
// The physical model against its linearised loop: a step of the base under gain sets, vibration
// through a soft and a stiff loop, wrong motor settings, the heater, and runs that repeat.

#include "linearised_loop.h"
#include "physical_motion.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Settings = std::initializer_list<std::pair<const char*, std::uint8_t>>;

constexpr double kStepStart = 3.0;   // s: the gimbal holds from 2 s on
constexpr double kStepRate = 50.0;   // deg/s
constexpr double kStepLength = 0.2;  // s: 10 degrees
constexpr double kStepEnd = kStepStart + kStepLength;

// The base turns about the roll axis by 10 degrees at a steady rate, starting and stopping at
// once; it stands still before and after.
class BaseStep : public BaseMotion {
public:
    explicit BaseStep(double size = kStepRate * kStepLength) : size_(size) {}

    BaseState At(double seconds) const override
    {
        const double moved = std::clamp(seconds - kStepStart, 0.0, kStepLength);
        const bool turning = seconds >= kStepStart && seconds < kStepEnd;
        BaseState state{};
        state.angle.roll = moved / kStepLength * size_;
        state.rate.roll = turning ? size_ / kStepLength : 0.0;
        return state;
    }

private:
    double size_;
};

FlashImage StoredWith(Settings settings)
{
    FlashImage stored = FactoryFlashImage();
    for (const auto& [key, value] : settings)
        stored.parameters[*FindParameter(key)] = value;
    return stored;
}

// Every millisecond of the run, as the model reports it.
std::vector<LiveValues> RunMillis(const FlashImage& stored, std::unique_ptr<BaseMotion> base, double seconds)
{
    MemoryFlashStore flash;
    GimbalModel gimbal(stored, flash, {});
    PhysicalMotion motion(std::move(base), 7);
    std::vector<LiveValues> values;
    const auto steps = static_cast<int>(seconds * 1000.0);
    for (int step = 1; step <= steps; ++step) {
        motion.AdvanceTo(std::chrono::milliseconds(step), gimbal);
        values.push_back(motion.Values());
    }
    return values;
}

double RollRateAt(const std::vector<LiveValues>& run, int millisecond)
{
    return run[static_cast<std::size_t>(millisecond - 1)].loop_rates.roll;
}

struct Swing {
    double seconds;  // where an extreme of the roll rate lies, between samples
    double value;
};

// The extremes of the roll rate from `from` seconds on, each placed on the parabola through its
// sample and the two beside it.
std::vector<Swing> Extremes(const std::vector<LiveValues>& run, double from, double to)
{
    std::vector<Swing> swings;
    for (int ms = static_cast<int>(from * 1000.0) + 1; ms < static_cast<int>(to * 1000.0); ++ms) {
        const double before = RollRateAt(run, ms - 1);
        const double here = RollRateAt(run, ms);
        const double after = RollRateAt(run, ms + 1);
        if ((here - before) * (after - here) >= 0.0)
            continue;
        const double curve = before - 2.0 * here + after;
        const double shift = curve != 0.0 ? 0.5 * (before - after) / curve : 0.0;
        swings.push_back({(ms + shift) / 1000.0, here - 0.25 * (before - after) * shift});
    }
    return swings;
}

// The parameters' bytes as the model reads them, for the linearised loop.
AxisSettings RollSettings(const FlashImage& stored)
{
    return AxisSettingsFrom(stored.parameters, Axis::Roll);
}

TEST(PhysicalMotion, ABaseStepUnderEachGainSetAnswersAsTheLinearisedLoopSays)
{
    // No gains: the camera goes along with the base, through the bearing's friction.
    {
        const std::vector<LiveValues> run = RunMillis(StoredWith({{"m_roll_pid_kt", 0},
                                                                  {"m_roll_pid_kp", 0},
                                                                  {"m_roll_pid_ki", 0},
                                                                  {"m_roll_pid_kd", 0},
                                                                  {"m_gb_roll_pid_kp", 0},
                                                                  {"m_gb_roll_pid_ki", 0},
                                                                  {"m_gb_roll_pid_kd", 0}}),
                                                      std::make_unique<BaseStep>(), 4.0);
        double turned = 0.0;  // what the gyro says the camera turned by
        for (int ms = 2500; ms <= 4000; ++ms)
            turned += RollRateAt(run, ms) / 1000.0;
        EXPECT_NEAR(turned, 10.0, 0.5);
        EXPECT_NEAR(run.back().attitude.roll, 10.0, 0.5);
        EXPECT_EQ(run.back().powers[0], 0.0);
    }
    // The factory set: held within a small error, and level again soon after.
    {
        const std::vector<LiveValues> run = RunMillis(FactoryFlashImage(), std::make_unique<BaseStep>(), 4.0);
        double worst = 0.0;
        for (std::size_t ms = 2500; ms < run.size(); ++ms)
            worst = std::max(worst, std::abs(run[ms].attitude.roll));
        EXPECT_LT(worst, 1.0);
        EXPECT_LT(std::abs(run.back().attitude.roll), 0.1);
        EXPECT_NEAR(run.back().motor_angles[0], 170.0, 0.2) << "the motor took up the base's turn";
    }
    // Rate KP doubled, KD 0: the axis rings, at the frequency and with the decay predicted.
    struct Case {
        const char* name;
        Settings settings;
    };
    for (const Case& c : {Case{"rate KP doubled, KD 0", {{"m_roll_pid_kp", 120}, {"m_roll_pid_kd", 0}}},
                          Case{"rate KP 150, KD 0", {{"m_roll_pid_kp", 150}, {"m_roll_pid_kd", 0}}}}) {
        SCOPED_TRACE(c.name);
        const FlashImage stored = StoredWith(c.settings);
        const LinearisedLoop::Ringing predicted = LinearisedLoop(RollSettings(stored)).LeastDampedRinging();
        ASSERT_LT(predicted.decay, 0.0) << "these sets are predicted to ring and calm down";
        const std::vector<LiveValues> run = RunMillis(stored, std::make_unique<BaseStep>(), kStepEnd + 0.5);
        const std::vector<Swing> swings = Extremes(run, kStepEnd + 0.005, kStepEnd + 0.4);
        // The first two periods, while the ringing stands well above the gyro's noise.
        ASSERT_GE(swings.size(), 5u);
        const double period = (swings[4].seconds - swings[0].seconds) / 2.0;
        EXPECT_NEAR(1.0 / period, predicted.ring_hertz, 0.1 * predicted.ring_hertz);
        // Swing against swing a period later: the ringing dies away as fast as predicted.
        const double first = std::abs(swings[0].value - swings[1].value);
        const double later = std::abs(swings[2].value - swings[3].value);
        EXPECT_LT(later, first);
        EXPECT_NEAR(later / first, predicted.RatioPerPeriod(), 0.15);
    }
}

TEST(PhysicalMotion, TooHighAGainGrowsUntilMaxPowerHoldsIt)
{
    const FlashImage stored = StoredWith({{"m_roll_pid_kt", 60}, {"m_roll_pid_kp", 200}, {"m_roll_pid_kd", 0}});
    EXPECT_GT(LinearisedLoop(RollSettings(stored)).LeastDampedRinging().decay, 0.0);
    const std::vector<LiveValues> run = RunMillis(stored, std::make_unique<BaseStep>(0.0), 4.0);
    // From the gyro's noise alone, with the base still, the swing grows until the drive swings
    // between the power limits.
    const auto largest = [&run](std::size_t from, std::size_t to, auto value) {
        double most = 0.0;
        for (std::size_t ms = from; ms < to; ++ms)
            most = std::max(most, std::abs(value(run[ms])));
        return most;
    };
    const auto rate = [](const LiveValues& values) { return values.loop_rates.roll; };
    const auto power = [](const LiveValues& values) { return values.powers[0]; };
    EXPECT_LT(20.0 * largest(2000, 2050, rate), largest(3500, 4000, rate));
    EXPECT_EQ(largest(3500, 4000, power), 80.0);
}

TEST(PhysicalMotion, MaxPowerHoldsTheDrive)
{
    const std::vector<LiveValues> limited =
        RunMillis(StoredWith({{"m_roll_max_power", 10}}), std::make_unique<BaseStep>(), 4.0);
    double most = 0.0;
    for (const LiveValues& values : limited)
        most = std::max(most, std::abs(values.powers[0]));
    EXPECT_EQ(most, 10.0) << "the step asks for more than 10 %";
}

TEST(PhysicalMotion, WrongMotorSettingsRunAwayOrStall)
{
    struct Case {
        const char* name;
        Settings settings;
        bool holds;
    };
    const Case cases[] = {
        {"as the motors are", {}, true},
        {"motor reversed: runs away", {{"m_motor1_dir_rev", 1}}, false},
        {"angle reversed: stalls", {{"m_motor1_angle_rev", 1}}, false},
        {"half the pole pairs: stalls", {{"m_motor1_pole_pairs", 7}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LiveValues> run =
            RunMillis(StoredWith(c.settings), std::make_unique<BaseStep>(30.0), kStepEnd + 1.0);
        double worst = 0.0;
        for (std::size_t ms = 2000; ms < run.size(); ++ms)
            worst = std::max(worst, std::abs(run[ms].attitude.roll));
        if (c.holds)
            EXPECT_LT(worst, 2.0);
        else
            EXPECT_GT(worst, 5.0);
    }
}

TEST(PhysicalMotion, TheHeaterBringsTheSensorToItsTarget)
{
    const std::vector<LiveValues> run =
        RunMillis(FactoryFlashImage(), MakeSwayingBase({BaseSway::Still, {}}, 1), 240.0);
    EXPECT_NEAR(run.front().temperature, 25.0, 0.1);
    EXPECT_EQ(run.front().heater_output, 60.0) << "full heater, TMAX, while far below";
    EXPECT_NEAR(run.back().temperature, 45.0, 0.3);
    EXPECT_GT(run.back().heater_output, 20.0);
    EXPECT_LT(run.back().heater_output, 45.0);
}

// Goertzel: the amplitude of the `hertz` line in samples taken every `period` seconds.
double LineAmplitude(const std::vector<double>& samples, double hertz, double period)
{
    const double omega = 2.0 * std::numbers::pi * hertz * period;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0;
    double before = 0.0;
    for (double sample : samples) {
        const double next = sample + coefficient * previous - before;
        before = previous;
        previous = next;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

// GYRX of 10.24 s of frames every 10 ms, from 3 s on.
std::vector<double> FramedRollRates(const FlashImage& stored, const SimulatorConfig& config)
{
    MemoryFlashStore flash;
    GimbalSimulator simulator(config, stored, flash);
    std::vector<double> rates;
    for (int frame = 0; frame < 1324; ++frame) {
        const Bytes answer = Exchange(simulator, LinkHostFrame(0, 33), SimTime{frame * 10000});
        if (frame >= 300) {
            const auto raw = static_cast<std::int32_t>(answer[12] | (answer[13] << 8) | (answer[14] << 16) |
                                                       (static_cast<std::uint32_t>(answer[15]) << 24));
            rates.push_back(raw * 0.001);
        }
    }
    return rates;
}

TEST(PhysicalMotion, VibrationShowsAsALineInTheCameraGyroThatAStifferLoopLowers)
{
    SimulatorConfig config;
    config.motion.base = {BaseSway::Still, {{12.0, 5.0}}};
    const FlashImage soft = StoredWith({{"m_roll_pid_kp", 20}, {"m_roll_pid_kd", 0}});
    const FlashImage stiff = StoredWith({{"m_roll_pid_kp", 100}});
    const std::vector<double> soft_rates = FramedRollRates(soft, config);
    const std::vector<double> stiff_rates = FramedRollRates(stiff, config);

    const double soft_line = LineAmplitude(soft_rates, 12.0, 0.01);
    std::vector<double> elsewhere;
    for (double hertz = 2.0; hertz < 45.0; hertz += 0.5) {
        if (std::abs(hertz - 12.0) > 1.0)
            elsewhere.push_back(LineAmplitude(soft_rates, hertz, 0.01));
    }
    EXPECT_GT(soft_line, 20.0 * *std::max_element(elsewhere.begin(), elsewhere.end())) << "a clear line";
    EXPECT_NEAR(
        soft_line,
        5.0 * LinearisedLoop(RollSettings(soft)).Transmissibility(12.0) /
            std::abs(1.0 + std::complex<double>(0.0, 2.0 * std::numbers::pi * 12.0 * AxisPhysics::kGyroFilterTime)),
        0.15 * soft_line)
        << "the line as the loop's gyro reads it";

    const double predicted_factor = LinearisedLoop(RollSettings(soft)).Transmissibility(12.0) /
                                    LinearisedLoop(RollSettings(stiff)).Transmissibility(12.0);
    ASSERT_GT(predicted_factor, 1.5);
    EXPECT_NEAR(soft_line / LineAmplitude(stiff_rates, 12.0, 0.01), predicted_factor, 0.1 * predicted_factor);
}

// Near the rate loop's predicted crossover the loop neither wins nor loses clearly against the
// base: how much of a vibration there reaches the camera is the closest look at the loop's gain
// and phase there, sampled every millisecond.
TEST(PhysicalMotion, AtEachPredictedCrossoverTheBaseReachesTheCameraAsPredicted)
{
    for (const Settings& settings :
         {Settings{}, Settings{{"m_roll_pid_kp", 100}}, Settings{{"m_roll_pid_kp", 30}, {"m_roll_pid_kd", 20}}}) {
        const FlashImage stored = StoredWith(settings);
        const LinearisedLoop loop(RollSettings(stored));
        const double hertz = loop.RateLoopCrossoverHertz();
        SCOPED_TRACE(hertz);
        ASSERT_NEAR(std::abs(loop.RateLoopGain(2.0 * std::numbers::pi * hertz)), 1.0, 1e-6);
        const std::vector<LiveValues> run =
            RunMillis(stored, MakeSwayingBase({BaseSway::Still, {{hertz, 10.0}}}, 3), 7.0);
        std::vector<double> rates;
        for (std::size_t ms = 3000; ms < run.size(); ++ms)
            rates.push_back(run[ms].loop_rates.roll);
        const double seen = LineAmplitude(rates, hertz, 0.001);
        const double filter =
            std::abs(1.0 + std::complex<double>(0.0, 2.0 * std::numbers::pi * hertz * AxisPhysics::kGyroFilterTime));
        EXPECT_NEAR(seen, 10.0 * loop.Transmissibility(hertz) / filter, 0.1 * seen);
    }
}

// The answers to a run of frames with an upload half-way, from a simulator with the sway of a
// hand, a vibration and the seed given.
Bytes Answers(std::uint64_t seed)
{
    SimulatorConfig config;
    config.motion.base = {BaseSway::Hand, {{30.0, 2.0}}};
    config.motion.seed = seed;
    MemoryFlashStore flash;
    GimbalSimulator simulator(config, FactoryFlashImage(), flash);
    ParameterBytes raised = FactoryParameters();
    raised[*FindParameter("m_roll_pid_kp")] = 120;
    Bytes upload = LinkHostFrame(0, 1);
    WriteParameterBlock(1, raised, upload);
    checks::SealFrameCrc(upload);
    Bytes answers;
    for (int frame = 0; frame < 600; ++frame) {
        const Bytes host = frame == 300 ? upload : LinkHostFrame(0, frame % 2 == 0 ? 33 : 34);
        const Bytes answer = Exchange(simulator, host, SimTime{frame * 10000 + (frame % 3) * 700});
        answers.insert(answers.end(), answer.begin(), answer.end());
    }
    return answers;
}

TEST(PhysicalMotion, TheSameSeedAndGainsGiveTheSameBytes)
{
    const Bytes first = Answers(5);
    EXPECT_EQ(Answers(5), first);
    EXPECT_NE(Answers(6), first) << "another seed sways and jitters otherwise";
}

}  // namespace
