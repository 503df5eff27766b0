// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_session.h"

#include "control_ids.h"
#include "gimbal_frame_builder.h"
#include "parameter_set.h"
#include "parameter_table.h"
#include "recording_gimbal_view.h"
#include "text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace checks;
using namespace gimbal;
using namespace texts;

namespace {

using Calls = std::vector<std::string>;
using Frame = GimbalFrameBytes;

// Frame with only an acknowledgement, a gimbal state and an echo.
Frame CommonFrame(int ack, int state, int echo)
{
    // Each pair is a byte offset and its value: byte 2 is the acknowledgement, byte 3 the state,
    // byte 24 the echoed mode. An echo of 0 matches none of the modes the session asks for in
    // these tests, so such a frame brings its common part without reading a page or moving the
    // mode on.
    return GimbalFrame({{2, ack}, {3, state}, {24, echo}});
}

// GoogleTest builds a new fixture for each test, so every test starts with zero counters, an empty
// call record and parameters at their initial values. A test that needs the telemetry pages or a
// pending command has to bring the session there itself.
class FrameSessionTest : public ::testing::Test {
protected:
    // The session handles the frame within this call, so tests read the view and the session's
    // state straight after it. The CRC is checked inside the session, which is why damaged frames
    // go in by the same way as good ones.
    void Feed(const Frame& frame) { session.OnGimbalFrame(frame.data()); }

    // Every real parameter with its value, for comparing whole records.
    std::map<std::string, double> NonZeroReals() const
    {
        // Zero values are left out, so comparing the whole map with an expected one also proves
        // that every real parameter not listed stayed at 0. A byte decoded into the wrong
        // parameter shows up as an extra key.
        std::map<std::string, double> values;
        for (std::size_t row = 0; row < kParameterCount; ++row) {
            // Rows of other kinds, such as list positions and signs, are not in the map; tests
            // check those through the view's calls or with Integer().
            if (IsReal(kParameterTable[row].kind) && parameters.Real(row) != 0.0)
                values[std::string(kParameterTable[row].key)] = parameters.Real(row);
        }
        return values;
    }

    // Only the status-line writes among the calls.
    static Calls StatusCalls(const Calls& calls)
    {
        Calls status;
        for (const std::string& call : calls) {
            // With a start position of 0, rfind can match at the beginning of the string alone,
            // which makes this a prefix test. The other calls, such as state, field and text
            // writes, fall away.
            if (call.rfind("status ", 0) == 0)
                status.push_back(call);
        }
        return status;
    }

    // The session is built from the two members before it, and members are constructed in the
    // order of declaration, so parameters and view must stay above session.
    ParameterSet parameters;
    RecordingGimbalView view;
    FrameSession session{parameters, view};
};

TEST_F(FrameSessionTest, StartsWithoutCommandAskingForBlock1)
{
    EXPECT_EQ(session.CommandCode(), 0);
    EXPECT_EQ(session.FrameMode(), 17);
    EXPECT_EQ(session.LinkTicks(), 0u);
    // 255 stands for no state shown yet. The first frame's state then differs from it, so even
    // state 0 gets its text.
    EXPECT_EQ(session.LastShown().gimbal_state, 255);
    // Here the start value is 0, an ordinary byte value, so a first frame that reports version 0
    // shows no version.
    EXPECT_EQ(session.LastShown().firmware_version, 0);
    // The code arrives in one byte, so 65535 can equal none that a frame brings, and the first
    // code is shown whatever it is, 0 and 255 included.
    EXPECT_EQ(session.LastShown().calibration_code, 65535);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(FrameSessionTest, DownloadHandshakeThenTelemetryPagesAlternate)
{
    session.OnPortOpened();
    // Take() hands over the calls recorded so far and empties the record, so each check sees just
    // what happened since the one before.
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING)}));
    EXPECT_EQ(session.CommandCode(), 2);
    EXPECT_EQ(session.FrameMode(), 17);

    // Block 1, with the stop acknowledged. Bytes 44-45, 56-57 and 72 lie outside the block.
    Feed(GimbalFrame({{2, 2},    {3, 2},    {24, 17},  {25, 10},  {26, 20}, {39, 255}, {43, 1},
                      {44, 99},  {45, 99},  {46, 46},  {55, 55},  {56, 77}, {58, 58},  {61, 200},
                      {62, 100}, {63, 101}, {68, 255}, {69, 255}, {70, 1},  {71, 255}, {72, 9}}));
    // The order is part of the check: acknowledgement text, state, error code, common telemetry,
    // then the page's own controls and the refresh. Byte 70 picks list entry 1, and 255 in byte 71
    // becomes -1, nothing chosen. Byte 5 is not set, so no version is written.
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourBlack, IDS_GIMBAL_STOP_OK), StateCall(IDS_GIMBAL_STOPPED),
                                  FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                                  ListCall(IDC_GIMBAL_TYPE_LIST, 1), ListCall(IDC_CAMERA_TYPE_LIST, -1), "refresh"}));
    // The acknowledgement in byte 2 ended the pending stop, and the echo of 17 moved the mode to
    // 18. These are separate effects of one frame. A download counts only once its second block
    // has arrived.
    EXPECT_EQ(session.CommandCode(), 0);
    EXPECT_EQ(session.FrameMode(), 18);
    EXPECT_EQ(session.DownloadsCompleted(), 0u);
    // Power values are limited to 100 on the way into the ParameterSet: bytes 61 to 63 bring 200,
    // 100 and 101 and all end as 100. The temperature target keeps its 255 while the temperature
    // power beside it is cut to 100. Nothing from bytes 44, 45, 56 or 57 appears.
    EXPECT_EQ(NonZeroReals(), (std::map<std::string, double>{{"m_roll_pid_kt", 10},
                                                             {"m_roll_pid_kp", 20},
                                                             {"m_heading_pid_kdp", 255},
                                                             {"m_gb_roll_pid_kdp", 1},
                                                             {"m_gb_pitch_pid_kp", 46},
                                                             {"m_gb_heading_pid_kdp", 55},
                                                             {"m_roll_max_rate", 58},
                                                             {"m_roll_max_power", 100},
                                                             {"m_pitch_max_power", 100},
                                                             {"m_heading_max_power", 100},
                                                             {"m_pid_temp_target", 255},
                                                             {"m_pid_temp_max_power", 100}}));

    // Block 2. Byte 52 lies outside the block.
    Feed(GimbalFrame({{3, 2},  {4, 0x0A}, {5, 12}, {24, 18},  {25, 1},   {26, 0},   {27, 1},   {28, 2},
                      {29, 0}, {30, 3},   {31, 0}, {32, 7},   {33, 255}, {34, 1},   {35, 1},   {36, 0},
                      {37, 0}, {38, 1},   {39, 1}, {40, 150}, {41, 23},  {42, 100}, {43, 5},   {44, 6},
                      {45, 7}, {46, 8},   {47, 9}, {48, 10},  {49, 11},  {50, 12},  {51, 255}, {52, 77}}));
    // The state is still 2, so it is not written again. A nonzero error code is red and in
    // hexadecimal, and version byte 12 reads as 1.2. The download's success text comes last, after
    // the controls have been set and refreshed.
    EXPECT_EQ(view.Take(),
              (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourRed, " 0A"), TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2"),
                     TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD), CheckCall(IDC_SENSOR_X_SIGN_CHECK, 1),
                     CheckCall(IDC_SENSOR_Y_SIGN_CHECK, 0), CheckCall(IDC_SENSOR_Z_SIGN_CHECK, 1),
                     ListCall(IDC_SENSOR_X_INDEX_LIST, 2), ListCall(IDC_SENSOR_Y_INDEX_LIST, 0),
                     ListCall(IDC_SENSOR_Z_INDEX_LIST, 3), CheckCall(IDC_MOTOR_1_REVERSE_CHECK, 1),
                     CheckCall(IDC_MOTOR_2_REVERSE_CHECK, 1), CheckCall(IDC_MOTOR_3_REVERSE_CHECK, 0),
                     CheckCall(IDC_ANGLE_1_REVERSE_CHECK, 0), CheckCall(IDC_ANGLE_2_REVERSE_CHECK, 1),
                     CheckCall(IDC_ANGLE_3_REVERSE_CHECK, 1), "refresh",
                     StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK)}));
    EXPECT_EQ(session.FrameMode(), 33);
    EXPECT_EQ(session.DownloadsCompleted(), 1u);
    EXPECT_EQ(session.UploadsCompleted(), 0u);
    const std::map<std::string, double> reals = NonZeroReals();
    // Byte 31 brings 0 pole pairs, which is raised to the lower limit of 1; 7 and 255 pass
    // unchanged.
    EXPECT_EQ(reals.at("m_motor1_pole_pairs"), 1.0);
    EXPECT_EQ(reals.at("m_motor2_pole_pairs"), 7.0);
    EXPECT_EQ(reals.at("m_motor3_pole_pairs"), 255.0);
    // The ratio bytes count tenths, limited to 10: 150 would be 15 and becomes 10, 23 gives 2.3,
    // and 100 gives exactly 10.
    EXPECT_EQ(reals.at("m_roll_pidtgain_ratio"), 10.0);
    EXPECT_DOUBLE_EQ(reals.at("m_pitch_pidtgain_ratio"), 2.3);
    EXPECT_EQ(reals.at("m_heading_pidtgain_ratio"), 10.0);
    EXPECT_EQ(reals.at("m_roll_objtrack_kp"), 5.0);
    EXPECT_EQ(reals.at("m_heading_objtrack_kd"), 255.0);
    // The 12 values of block 1 are still there, joined by 3 pole pairs, 3 gain ratios and 9
    // tracking gains from bytes 43 to 51. A 28th entry would mean that byte 52 had been read.
    EXPECT_EQ(reals.size(), 12u + 3u + 3u + 9u);

    // After the download, modes 33 and 34 take turns. Each step needs the echo of the mode now
    // being asked for, so the pages advance at the pace of the gimbal's answers.
    Feed(GimbalFrame({{3, 2}, {24, 33}}));
    EXPECT_EQ(session.FrameMode(), 34);
    Feed(GimbalFrame({{3, 2}, {24, 34}}));
    EXPECT_EQ(session.FrameMode(), 33);
    Feed(GimbalFrame({{3, 2}, {24, 33}}));
    EXPECT_EQ(session.FrameMode(), 34);
}

TEST_F(FrameSessionTest, StatusAndCellPagesAreStoredAndShownInOrder)
{
    // Two otherwise nearly empty blocks take the session through the download to mode 33. They
    // also use up the first showing of state 1, so no state text appears in the checks below.
    session.StartDownload();
    Feed(CommonFrame(0, 1, 17));
    Feed(CommonFrame(0, 1, 18));
    ASSERT_EQ(session.FrameMode(), 33);
    view.Take();

    // Values of several bytes arrive low byte first. Bytes 37 to 42 carry 0xEE as a marker: none
    // of the expected texts below comes from them, so a wrong offset would be noticed.
    Feed(GimbalFrame({{3, 1},     {6, 0xFF},  {7, 0xFF},  {10, 0xFF}, {11, 0xFF}, {12, 0x18}, {13, 0xFC},
                      {14, 0xFF}, {15, 0xFF}, {24, 33},   {25, 0x0A}, {26, 0x00}, {27, 0xF6}, {28, 0xFF},
                      {31, 0x64}, {32, 0x00}, {33, 0x00}, {34, 0x80}, {35, 0x32}, {37, 0xEE}, {38, 0xEE},
                      {39, 0xEE}, {40, 0xEE}, {41, 0xEE}, {42, 0xEE}, {43, 0xFF}, {44, 0xFF}, {45, 0x01},
                      {47, 0x28}, {48, 0x23}, {49, 0xFB}, {50, 0xFF}, {51, 0xFF}, {52, 0x7F}, {55, 0x01},
                      {56, 0xF6}, {57, 0x09}, {58, 0x00}, {59, 0x80}, {60, 1},    {61, 40},   {62, 0xFF}}));
    // Progress state 1 lights the lamp FF00FF and passes byte 61 on as 40 percent. The calibration
    // code differs from the initial 65535, so it is shown; 0xFF is written in black.
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD), "lamp FF00FF", "progress 40",
                                  FieldCall(IDC_CALIBRATION_CODE_FIELD, kColourBlack, " FF"),
                                  TelemetryCall(IDC_ACC_X_FIELD, IDC_TEMPERATURE_OUTPUT_FIELD)}));
    EXPECT_EQ(session.FrameMode(), 34);
    EXPECT_EQ(session.Telemetry().calibration_ready, 1);
    // Angles are hundredths in 16 bits. Roll is signed, so FF FF is -1 and shows -0.01, while the
    // same bytes read unsigned for yaw give 65535, or 655.35. Gyr X is a signed 32-bit count of
    // thousandths: 18 FC FF FF is -1000, or -1.0. Gyro X counts tenths, so 10 gives 1.0.
    // Temperature bytes F6 09 make 2550, or 25.50.
    const std::map<int, std::string> expected_texts{
        {IDC_ROLL_ANGLE_FIELD, "-0.01"},  {IDC_PITCH_ANGLE_FIELD, "0.00"},
        {IDC_YAW_ANGLE_FIELD, "655.35"},  {IDC_GYR_X_FIELD, "-1.0"},
        {IDC_GYR_Y_FIELD, "0.0"},         {IDC_GYR_Z_FIELD, "0.0"},
        {IDC_ACC_X_FIELD, "1.00"},        {IDC_ACC_Y_FIELD, "-327.68"},
        {IDC_ACC_Z_FIELD, "0.50"},        {IDC_GYRO_X_FIELD, "1.0"},
        {IDC_GYRO_Y_FIELD, "-1.0"},       {IDC_GYRO_Z_FIELD, "0.0"},
        {IDC_ANGLE_1_FIELD, "655.35"},    {IDC_ANGLE_2_FIELD, "0.01"},
        {IDC_ANGLE_3_FIELD, "90.00"},     {IDC_POWER_1_FIELD, "-5"},
        {IDC_POWER_2_FIELD, "32767"},     {IDC_POWER_3_FIELD, "0"},
        {IDC_TEMPERATURE_FIELD, "25.50"}, {IDC_TEMPERATURE_OUTPUT_FIELD, "-32768"}};
    EXPECT_EQ(view.telemetry_texts, expected_texts);

    // The cells are signed 16-bit numbers from byte 25 on, two bytes each, so cell 15 starts at 25
    // + 2 * 15 = 55. Byte 57 is the first one past them.
    Feed(GimbalFrame(
        {{3, 1}, {24, 34}, {25, 0x00}, {26, 0x80}, {27, 0xFF}, {28, 0xFF}, {55, 0xFF}, {56, 0x7F}, {57, 0x55}}));
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                                  TelemetryCall(IDC_CELL_00_FIELD, IDC_CELL_15_FIELD)}));
    EXPECT_EQ(session.FrameMode(), 33);
    EXPECT_EQ(view.telemetry_texts.at(IDC_CELL_00_FIELD), "-32768");
    EXPECT_EQ(view.telemetry_texts.at(IDC_CELL_01_FIELD), "-1");
    EXPECT_EQ(view.telemetry_texts.at(IDC_CELL_02_FIELD), "0");
    EXPECT_EQ(view.telemetry_texts.at(IDC_CELL_15_FIELD), "32767");

    // Same calibration code: its field is left alone. An unknown progress state turns the lamp off.
    Feed(GimbalFrame({{3, 1}, {24, 33}, {60, 7}, {61, 99}, {62, 0xFF}}));
    // State 7 puts the progress at 0 although byte 61 says 99, so the percentage is not taken from
    // the frame in an unknown state.
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD), "lamp off", "progress 0",
                                  TelemetryCall(IDC_ACC_X_FIELD, IDC_TEMPERATURE_OUTPUT_FIELD)}));
    // The mode is 34 after the last status page, so an echo of 33 would not match now. This frame
    // brings the turn back to the status page.
    Feed(GimbalFrame({{3, 1}, {24, 34}}));
    Feed(GimbalFrame({{3, 1}, {24, 33}, {60, 2}, {61, 7}, {62, 0x00}}));
    // These are the calls of both frames. State 2 shows 100 percent whatever byte 61 says, here 7.
    // The calibration code changed from 0xFF to 0x00, so its field is written again, this time in
    // red.
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                                  TelemetryCall(IDC_CELL_00_FIELD, IDC_CELL_15_FIELD),
                                  FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD), "lamp FF0000", "progress 100",
                                  FieldCall(IDC_CALIBRATION_CODE_FIELD, kColourRed, " 00"),
                                  TelemetryCall(IDC_ACC_X_FIELD, IDC_TEMPERATURE_OUTPUT_FIELD)}));
}

TEST_F(FrameSessionTest, UploadAdvancesOnMatchingEchoesAndReadsNoPage)
{
    session.StartUpload();
    // The view is asked to capture before the status line changes, so the controls' values are
    // gathered before the upload is announced.
    EXPECT_EQ(view.Take(), (Calls{"capture", StatusCall(kColourBlack, IDS_PARAMETER_UPLOADING)}));
    EXPECT_EQ(session.FrameMode(), 1);

    // An answer to a frame sent before the upload started: its page is not read.
    Feed(GimbalFrame({{3, 1}, {24, 17}, {25, 99}, {70, 1}}));
    // Byte 70 would set the gimbal type list if this were read as block 1. The echo of 17 does not
    // match mode 1, so just the common part is shown and the upload waits on.
    EXPECT_EQ(view.Take(), (Calls{StateCall(IDS_GIMBAL_RUNNING), FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD)}));
    EXPECT_EQ(session.FrameMode(), 1);

    // The echo of 1 acknowledges the first upload block. The 99s lie where a download block holds
    // parameters, to show that an upload's answer is not decoded as one.
    Feed(GimbalFrame({{3, 1}, {24, 1}, {25, 99}, {31, 99}}));
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD)}));
    EXPECT_EQ(session.FrameMode(), 2);
    EXPECT_EQ(session.UploadsCompleted(), 0u);

    Feed(GimbalFrame({{3, 1}, {24, 2}, {25, 99}, {31, 99}}));
    EXPECT_EQ(view.Take(), (Calls{FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                                  StatusCall(kColourBlack, IDS_PARAMETER_UPLOAD_OK)}));
    // A finished upload goes straight to the telemetry pages without downloading again, so the
    // download count stays at 0.
    EXPECT_EQ(session.FrameMode(), 33);
    EXPECT_EQ(session.UploadsCompleted(), 1u);
    EXPECT_EQ(session.DownloadsCompleted(), 0u);
    // None of the 99s in bytes 25 and 31 of the three answers reached a parameter.
    EXPECT_TRUE(NonZeroReals().empty());
}

// The record of what the gimbal holds: nothing until a download has completed, then every value as
// decoded, out of range or not, while the ParameterSet holds them limited; an acknowledged upload
// then leaves what it carried when it started.
TEST_F(FrameSessionTest, TheGimbalsRecordIsTheDownloadAsDecodedAndTheUploadAsCarried)
{
    session.OnPortOpened();
    Feed(GimbalFrame({{24, 17}, {26, 20}, {61, 200}, {70, 7}, {71, 255}}));
    EXPECT_FALSE(session.GimbalParameters().has_value()) << "one block is not a download";
    Feed(GimbalFrame({{24, 18}, {25, 2}, {30, 9}, {31, 0}, {32, 14}, {40, 150}, {41, 23}}));
    // An ASSERT rather than an EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(session.GimbalParameters().has_value());
    const ParameterSet& gimbal = *session.GimbalParameters();
    const struct {
        const char* key;
        double held;     // in the gimbal's record
        double limited;  // in the ParameterSet
    } reals[] = {
        {"m_roll_pid_kp", 20, 20},          {"m_roll_max_power", 200, 100},    {"m_motor1_pole_pairs", 0, 1},
        {"m_motor2_pole_pairs", 14, 14},    {"m_roll_pidtgain_ratio", 15, 10}, {"m_pitch_pidtgain_ratio", 2.3, 2.3},
        {"m_heading_pidtgain_ratio", 0, 0},
    };
    // Roll power arrives as 200 and is held as 200 in the record but as 100 in the ParameterSet.
    // Pole pairs of 0 stay 0 in the record and become 1, and ratio byte 150 is 15 against 10.
    // Comparing both sides catches a limit applied too early or left out.
    for (const auto& c : reals) {
        EXPECT_DOUBLE_EQ(gimbal.Real(*FindParameter(c.key)), c.held) << c.key;
        EXPECT_DOUBLE_EQ(parameters.Real(*FindParameter(c.key)), c.limited) << c.key;
    }
    // A list position as the gimbal reported it, 255 as an upload of nothing chosen sends it.
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_gimbal_type")), 7);
    // 255 in byte 71 becomes -1, while the list position 9 and the sign 2 below are kept as they
    // came.
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_camera_type")), -1);
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_sensor_z_index")), 9);
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_sensor_x_sign")), 2);
    EXPECT_EQ(gimbal.Integer(ParameterKey("m_sensor_y_sign")), 0);

    // A fraction that the upload's byte cannot carry: 30.7 should leave 30 in the record once the
    // upload is acknowledged.
    parameters.SetReal(ParameterKey("m_roll_pid_kp"), 30.7);
    parameters.SetReal(ParameterKey("m_motor1_pole_pairs"), 5);
    // What the record will take is fixed here, which is why the value set next must not turn up in
    // it.
    session.StartUpload();
    // Neither a change made while it runs nor an answer to an earlier frame is what it carried.
    parameters.SetReal(ParameterKey("m_roll_pid_kp"), 40);
    Feed(GimbalFrame({{24, 1}}));
    // One acknowledged block is not a finished upload, so the record still has the 0 pole pairs
    // from the download and not the 5 on their way.
    EXPECT_EQ(session.GimbalParameters()->Real(ParameterKey("m_motor1_pole_pairs")), 0.0);
    Feed(GimbalFrame({{24, 2}}));
    // 30 rules out two errors at once: 30.7 would mean that the unrounded value was recorded, and
    // 40 that the ParameterSet was read at the end of the upload instead of at its start.
    EXPECT_EQ(session.GimbalParameters()->Real(ParameterKey("m_roll_pid_kp")), 30.0);
    EXPECT_EQ(session.GimbalParameters()->Real(ParameterKey("m_motor1_pole_pairs")), 5.0);
    // The download had left 200 here. The upload carried the limited value, so the record now
    // agrees with what was sent.
    EXPECT_DOUBLE_EQ(session.GimbalParameters()->Real(ParameterKey("m_roll_max_power")), 100.0);
}

TEST_F(FrameSessionTest, MismatchedEchoAppliesTheCommonPartOnly)
{
    session.StartUpload();
    view.Take();
    // The frame echoes status page 33 while the session waits for upload echo 1. It carries values
    // for the page as well, so any that were read would show below.
    Feed(GimbalFrame({{3, 1}, {4, 0xFF}, {6, 0x10}, {24, 33}, {56, 0xF6}, {57, 0x09}, {60, 2}, {62, 0}}));
    EXPECT_EQ(view.Take(), (Calls{StateCall(IDS_GIMBAL_RUNNING), FieldCall(IDC_ERROR_CODE_FIELD, kColourRed, " FF"),
                                  TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD)}));
    EXPECT_EQ(session.FrameMode(), 1);
    // Roll belongs to the common part: 0x10 is 16 hundredths. Bytes 56 and 57 would make a
    // temperature of 25.5, yet it stays 0, as does the progress state.
    EXPECT_DOUBLE_EQ(session.Telemetry().roll_angle, 0.16);
    EXPECT_EQ(session.Telemetry().temperature, 0.0);
    EXPECT_EQ(session.Telemetry().progress_state, 0);
    // The code 0 in byte 62 must not count as shown, or the field would be left alone when a
    // matching status page later brings the same code.
    EXPECT_EQ(session.LastShown().calibration_code, 65535);
}

TEST_F(FrameSessionTest, AcknowledgementShowsItsTextAndClearsWhateverIsPending)
{
    struct Case {
        std::uint8_t pending;
        int ack;
        Calls status;
        std::uint8_t pending_after;
    };
    // A success is acknowledged with the command's own number and a failure with 128 added, so 129
    // is the failure of 1 and 136 that of 8. Clearing does not compare numbers: 17 ends a pending
    // 18, and 22 shows its text with nothing pending. Bytes without a text, such as 12, 140 and
    // 154, leave the pending 5 alone.
    const Case cases[] = {
        {1, 1, {StatusCall(kColourBlack, IDS_GIMBAL_RUN_OK)}, 0},
        {1, 129, {StatusCall(kColourRed, IDS_GIMBAL_RUN_FAILED)}, 0},
        {8, 136, {StatusCall(kColourRed, IDS_GYRO_ADVANCED_CALIBRATION_FAILED)}, 0},
        {8, 8, {StatusCall(kColourBlack, IDS_GYRO_ADVANCED_CALIBRATION_OK)}, 0},
        {18, 17, {StatusCall(kColourBlack, IDS_CAMERA_PHOTO_OK)}, 0},  // a late answer to the previous command
        {0, 22, {StatusCall(kColourBlack, IDS_CAMERA_FOCUS_OK)}, 0},
        {5, 12, {}, 5},
        {5, 0, {}, 5},
        {5, 128, {}, 5},
        {5, 140, {}, 5},
        {5, 154, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ack);
        // Each case starts by overwriting whatever command the case before left pending, so the
        // rows do not depend on each other.
        session.IssueCommand(c.pending);
        view.Take();
        Feed(CommonFrame(c.ack, 1, 0));
        // The frame also writes the common fields, and the first one the state, so the status line
        // is picked out of the calls.
        EXPECT_EQ(StatusCalls(view.Take()), c.status);
        EXPECT_EQ(session.CommandCode(), c.pending_after);
    }
}

TEST_F(FrameSessionTest, FrameFailingItsCrcChangesNothing)
{
    // A pending command and a count of 10 ticks give the damaged frames something to disturb: an
    // accepted one would clear both.
    session.IssueCommand(1);
    for (int tick = 0; tick < 10; ++tick)
        session.WatchdogTick();
    view.Take();

    // Every part of this frame would leave a trace: it acknowledges the pending command, changes
    // state and version, moves roll, and echoes 17 with a parameter and a list position.
    const Frame good = GimbalFrame({{2, 1}, {3, 1}, {4, 3}, {5, 12}, {6, 0x10}, {24, 17}, {25, 9}, {70, 1}});
    struct Corruption {
        const char* what;
        int offset;
        std::uint8_t mask;
    };
    // One bit is flipped in each place: a common byte, a page byte, the CRC itself and the header.
    // All four frames must count as CRC failures.
    const Corruption corruptions[] = {
        {"acknowledgement bit", 2, 0x01}, {"page bit", 25, 0x80}, {"CRC low bit", 79, 0x01}, {"header", 1, 0x10}};
    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(corruption.what);
        Frame bad = good;
        bad[corruption.offset] ^= corruption.mask;
        Feed(bad);
    }
    Frame swapped = good;
    std::swap(swapped[78], swapped[79]);
    // If the two CRC bytes were equal, swapping them would change nothing and the frame would
    // rightly be accepted, so the test first makes sure that they differ.
    ASSERT_NE(swapped[78], swapped[79]);
    Feed(swapped);

    EXPECT_TRUE(view.calls.empty());
    // Still 10: a frame that fails its CRC is no sign of life and does not restart the watchdog's
    // count.
    EXPECT_EQ(session.LinkTicks(), 10u);
    EXPECT_EQ(session.CommandCode(), 1);
    EXPECT_EQ(session.FrameMode(), 17);
    EXPECT_EQ(session.Telemetry().roll_angle, 0.0);
    EXPECT_TRUE(NonZeroReals().empty());
    // Four single-bit damages and the swapped CRC make five, and none of them counts as received.
    EXPECT_EQ(session.CrcFailures(), 5u);
    EXPECT_EQ(session.FramesReceived(), 0u);

    Feed(good);  // the same frame intact is taken
    // The good frame resets the tick count, ends command 1 and moves the mode on, which shows that
    // it was the damage that held the earlier ones back. The failure count keeps its 5.
    EXPECT_EQ(session.LinkTicks(), 0u);
    EXPECT_EQ(session.CommandCode(), 0);
    EXPECT_EQ(session.FrameMode(), 18);
    EXPECT_EQ(session.FramesReceived(), 1u);
    EXPECT_EQ(session.CrcFailures(), 5u);
}

TEST_F(FrameSessionTest, WatchdogAnnouncesALostLinkOncePerSilence)
{
    session.OnPortOpened();
    // Opening the port leaves command 2 pending. Clearing it makes the 2 after the loss
    // recognisable as the watchdog's doing.
    session.IssueCommand(0);
    view.Take();
    // 49 ticks, one short of the limit, must pass without a word; the 50th announces the loss.
    for (int tick = 1; tick < 50; ++tick)
        session.WatchdogTick();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(session.LinkAlive());
    EXPECT_EQ(session.CommandCode(), 0);

    session.WatchdogTick();
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST)}));
    // A lost link makes the stop command pending again, as opening a port does.
    EXPECT_EQ(session.CommandCode(), 2);
    EXPECT_FALSE(session.LinkAlive());

    // Past the counter's ceiling: it stays there and never comes round to 50 again.
    session.IssueCommand(0);
    view.Take();
    // A 16-bit counter that wrapped would pass 50 again 65536 ticks after the announcement. 70000
    // ticks go beyond that point, so a second announcement or a new command 2 would show up below.
    for (int tick = 0; tick < 70000; ++tick)
        session.WatchdogTick();
    EXPECT_EQ(session.LinkTicks(), 65535u);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(session.CommandCode(), 0);

    // A good frame restarts the count, and so does opening a port: a gimbal that never answers
    // the new connection is announced 50 ticks after it opened.
    Feed(CommonFrame(0, 1, 0));
    EXPECT_EQ(session.LinkTicks(), 0u);
    EXPECT_TRUE(session.LinkAlive());
    session.IssueCommand(0);
    view.Take();
    for (int tick = 1; tick < 50; ++tick)
        session.WatchdogTick();
    EXPECT_TRUE(view.calls.empty());
    session.WatchdogTick();
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST)}));
    EXPECT_EQ(session.CommandCode(), 2);

    // Closing and opening again must start the count at 0, so that the new connection gets its
    // full 50 ticks before a loss is announced.
    session.OnPortClosedByUser();
    session.OnPortOpened();
    EXPECT_EQ(session.LinkTicks(), 0u);
    view.Take();
    for (int tick = 0; tick < 50; ++tick)
        session.WatchdogTick();
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST)}));
}

// Nothing connected is not a loss: before the first "Open Port", after "Close Port" and once an
// upgrade has taken the port, the watchdog's silence says nothing and counts no loss, so what the
// status line says stays; the count goes on all the same (Enter uploads only below it).
TEST_F(FrameSessionTest, APortClosedOnPurposeIsNoLostLink)
{
    const auto ticks = [&](int count) {
        for (int tick = 0; tick < count; ++tick)
            session.WatchdogTick();
    };
    // Twice the limit of 50, so a wrong announcement would have had time to appear. LinkAlive()
    // still turns false, because the count runs on without a port.
    ticks(100);
    EXPECT_TRUE(view.calls.empty()) << "before any port was opened";
    EXPECT_FALSE(session.LinkAlive());
    EXPECT_EQ(session.CommandCode(), 0);

    session.OnPortOpened();
    // The good frame gives the session a living link before each close, so the silence that
    // follows would count as a loss if the close did not mark it as intended.
    Feed(CommonFrame(0, 1, 0));
    session.OnPortClosedByUser();
    EXPECT_EQ(StatusCalls(view.Take()), (Calls{StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING),
                                               StatusCall(kColourBlack, IDS_NOT_CONNECTED)}));
    ticks(100);
    EXPECT_TRUE(view.calls.empty()) << "after Close Port";
    EXPECT_EQ(session.CommandCode(), 0);

    session.OnPortOpened();
    // A pending command tells the ways of closing apart: choosing another port keeps it, while
    // Close Port and the upgrade leave 0.
    session.IssueCommand(1);
    Feed(CommonFrame(0, 1, 0));
    session.OnPortClosedByNewChoice();
    view.Take();
    ticks(100);
    EXPECT_TRUE(view.calls.empty()) << "after another port was chosen";
    EXPECT_EQ(session.CommandCode(), 1) << "the choice leaves the command as it was";

    session.OnPortOpened();
    Feed(CommonFrame(0, 1, 0));
    session.OnFirmwareUpgradeStarted();
    view.Take();
    ticks(100);
    EXPECT_TRUE(view.calls.empty()) << "after the upgrade took the port";
    EXPECT_EQ(session.CommandCode(), 0);
    // One total for all the closed stretches above: none of the silences counted as a loss.
    EXPECT_EQ(session.LinkLosses(), 0u);
}

// The values shown are current from the first good frame on the open port until a silence, a
// closed or lost port or an upgrade; a new connection's values wait for its first frame.
TEST_F(FrameSessionTest, ValuesAreCurrentOnlyBetweenAGoodFrameAndTheNextSilenceOrClose)
{
    EXPECT_FALSE(session.ValuesCurrent());
    Feed(CommonFrame(0, 1, 0));
    EXPECT_FALSE(session.ValuesCurrent()) << "a frame left over from a closed port";

    const struct {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers; the
        // session comes in as the argument.
        void (*end)(FrameSession&);
    } ends[] = {
        {"silence",
         [](FrameSession& s) {
             for (std::uint32_t tick = 0; tick < FrameSession::kLinkLostTicks; ++tick)
                 s.WatchdogTick();
         }},
        {"closed", [](FrameSession& s) { s.OnPortClosedByUser(); }},
        {"another port chosen", [](FrameSession& s) { s.OnPortClosedByNewChoice(); }},
        {"lost", [](FrameSession& s) { s.OnPortLost(); }},
        {"upgrade", [](FrameSession& s) { s.OnFirmwareUpgradeStarted(); }},
        {"opened again", [](FrameSession& s) { s.OnPortOpened(); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        // Opening a port starts each case afresh, whichever way the case before it ended. The
        // values are not current until the frame below has arrived.
        session.OnPortOpened();
        EXPECT_FALSE(session.ValuesCurrent());
        Feed(GimbalFrame({{5, 12}}));
        EXPECT_EQ(session.ReportedFirmwareVersion(), 12);
        // One tick short of the limit the values still count as current, so it is the ending under
        // test that makes them stale and not the time already passed.
        for (std::uint32_t tick = 1; tick < FrameSession::kLinkLostTicks; ++tick)
            session.WatchdogTick();
        EXPECT_TRUE(session.ValuesCurrent());
        end.end(session);
        EXPECT_FALSE(session.ValuesCurrent());
        // Only an upgrade leaves the version the gimbal now runs unknown.
        EXPECT_EQ(session.ReportedFirmwareVersion(), std::string(end.what) == "upgrade" ? 0 : 12);
    }
}

// The count of lost links is the watchdog's own: one for each silence that reaches the limit,
// however long it goes on; a good frame ends a silence, a frame failing its CRC does not; the
// count is kept for the whole run (a good frame or a new port does not clear it).
TEST_F(FrameSessionTest, LinkLossesCountEachSilenceOnce)
{
    const auto ticks = [&](int count) {
        for (int tick = 0; tick < count; ++tick)
            session.WatchdogTick();
    };
    session.OnPortOpened();
    view.Take();
    EXPECT_EQ(session.LinkLosses(), 0u);
    // 49 ticks and then 1: the loss is counted on exactly the 50th tick.
    ticks(49);
    EXPECT_EQ(session.LinkLosses(), 0u);
    ticks(1);
    EXPECT_EQ(session.LinkLosses(), 1u);
    ticks(70000);
    EXPECT_EQ(session.LinkLosses(), 1u) << "one silence, however long";

    Feed(CommonFrame(0, 1, 0));
    EXPECT_EQ(session.LinkLosses(), 1u);
    // The two runs add up to 98 ticks, but the frame between them restarts the count, so neither
    // reaches 50. The single tick that follows completes the second run.
    ticks(49);
    Feed(CommonFrame(0, 1, 0));
    ticks(49);
    EXPECT_EQ(session.LinkLosses(), 1u) << "two silences, each short of the limit";
    ticks(1);
    EXPECT_EQ(session.LinkLosses(), 2u);

    Feed(CommonFrame(0, 1, 0));
    // 40 ticks, a damaged frame and 10 more make 50. Had the damaged frame restarted the count, it
    // would stand at 10 and no third loss would be counted.
    ticks(40);
    Frame bad = CommonFrame(0, 1, 0);
    bad[79] ^= 0x01;
    Feed(bad);
    ticks(10);
    EXPECT_EQ(session.LinkLosses(), 3u) << "a frame failing its CRC does not end the silence";
    EXPECT_EQ(StatusCalls(view.Take()), (Calls{StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST),
                                               StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST),
                                               StatusCall(kColourMagenta, IDS_COMMUNICATION_LOST)}))
        << "each loss counted is the one shown";
}

// A device that vanishes takes the link with it at once: counted once, said once, and the
// watchdog's later silence adds nothing. Its return starts a connection as opening the port does.
TEST_F(FrameSessionTest, AVanishedDeviceIsALostLinkAtOnceAndItsReturnStartsAConnection)
{
    Feed(CommonFrame(0, 1, 0));
    // With no command pending, the 2 checked below can come from the loss alone.
    session.IssueCommand(0);
    view.Take();
    session.OnPortLost();
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourMagenta, IDS_PORT_LOST_WAITING)}));
    EXPECT_FALSE(session.LinkAlive());
    EXPECT_EQ(session.LinkLosses(), 1u);
    EXPECT_EQ(session.CommandCode(), 2);
    // 100 ticks carry the count past the limit, where the watchdog would announce a silence of its
    // own if the loss had not been counted already.
    for (int tick = 0; tick < 100; ++tick)
        session.WatchdogTick();
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(session.LinkLosses(), 1u);

    // With false the download after the return writes the working values again; the next test
    // covers true. The stop command and mode 17 are as after opening a port.
    session.OnPortReturned(false);
    EXPECT_EQ(view.Take(), (Calls{StatusCall(kColourBlack, IDS_PORT_RECONNECTED)}));
    EXPECT_EQ(session.CommandCode(), 2);
    EXPECT_EQ(session.FrameMode(), 17);
    Feed(GimbalFrame({{5, 12}}));
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2")),
              view.calls.end())
        << "the version is shown again for the new connection";
}

// A device that comes back while the window holds unsent changes: its download renews the
// gimbal's record only, touching neither the ParameterSet nor a control. Any other start of a
// transfer writes the working values again.
TEST_F(FrameSessionTest, AReturnThatKeepsTheWorkingValuesRenewsOnlyTheRecord)
{
    // Both blocks must come in this order, because block 2 is read just when the echo of 17 has
    // moved the mode to 18. Byte 26 is the gain, byte 25 of block 2 the sign and byte 31 the pole
    // pairs.
    const auto download = [&](int kp, int pole_pairs, int sign) {
        Feed(GimbalFrame({{24, 17}, {26, kp}}));
        Feed(GimbalFrame({{24, 18}, {25, sign}, {31, pole_pairs}}));
    };
    // This 40 stands for a change not yet sent. The download below brings 20, so the two sides
    // cannot be confused.
    parameters.SetReal(ParameterKey("m_roll_pid_kp"), 40);
    session.OnPortReturned(true);
    view.Take();
    download(20, 0, 1);
    // Two frames' worth of common fields, but no list, check box or refresh call between them, and
    // a status text of its own instead of the usual success.
    EXPECT_EQ(view.Take(),
              (Calls{StateCall(IDS_GIMBAL_INITIALIZING), FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                     TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                     FieldCall(IDC_ERROR_CODE_FIELD, kColourBlack, " 00"),
                     TelemetryCall(IDC_ROLL_ANGLE_FIELD, IDC_GYR_Z_FIELD),
                     StatusCall(kColourBlack, IDS_DOWNLOAD_KEPT_UNSENT_CHANGES)}));
    EXPECT_EQ(parameters.Real(ParameterKey("m_roll_pid_kp")), 40.0);
    // A pole pair count of 0 written into the ParameterSet would have been raised to 1. The 0
    // shows that the download left it alone.
    EXPECT_EQ(parameters.Real(ParameterKey("m_motor1_pole_pairs")), 0.0);
    ASSERT_TRUE(session.GimbalParameters().has_value());
    EXPECT_EQ(session.GimbalParameters()->Real(ParameterKey("m_roll_pid_kp")), 20.0);
    EXPECT_EQ(session.GimbalParameters()->Integer(ParameterKey("m_sensor_x_sign")), 1);
    EXPECT_TRUE(session.LastDownloadKeptWorkingValues());
    EXPECT_EQ(session.DownloadsCompleted(), 1u);

    // These lambdas capture the fixture's session, so they need std::function where other tests
    // make do with function pointers.
    const std::function<void()> other_starts[] = {
        [&] { session.StartDownload(); },
        [&] { session.OnPortOpened(); },
        [&] { session.OnPortReturned(false); },
        [&] {
            session.OnPortClosedByUser();
            session.OnPortOpened();
        },
    };
    for (const auto& start : other_starts) {
        // Each round first asks for the working values to be kept and then starts a transfer
        // another way, which must cancel that wish.
        session.OnPortReturned(true);
        start();
        view.Take();
        download(30, 7, 0);
        const Calls calls = view.Take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "refresh"), calls.end());
        EXPECT_EQ(calls.back(), StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOAD_OK));
        EXPECT_EQ(parameters.Real(ParameterKey("m_roll_pid_kp")), 30.0);
        EXPECT_FALSE(session.LastDownloadKeptWorkingValues());
        // Back to 40, so the next round's 30 proves that its own download wrote the value rather
        // than the one before.
        parameters.SetReal(ParameterKey("m_roll_pid_kp"), 40);
    }
    // An upload that started meanwhile abandons the download that would have kept them.
    session.OnPortReturned(true);
    session.StartUpload();
    session.StartDownload();
    view.Take();
    download(30, 7, 0);
    EXPECT_EQ(parameters.Real(ParameterKey("m_roll_pid_kp")), 30.0);
}

TEST_F(FrameSessionTest, GimbalStateAndFirmwareVersionAreShownWhenTheyChange)
{
    struct Step {
        int state;
        int firmware;
        bool port_opened_before;
        Calls shown;
    };
    // The rows build on each other, because what is shown depends on the last state and version
    // shown. The version byte counts tenths: 105 gives 10.5 and 7 gives 0.7. Opening a port makes
    // the same version appear again but not the same state.
    const Step steps[] = {
        {0, 0, false, {StateCall(IDS_GIMBAL_INITIALIZING)}},  // first frame: the state is shown, version 0 is not
        {1, 12, false, {StateCall(IDS_GIMBAL_RUNNING), TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2")}},
        {7, 12, false, {}},  // no text for 7, but it becomes the last state shown
        {1, 12, false, {StateCall(IDS_GIMBAL_RUNNING)}},
        {1, 12, true, {TextCall(IDC_FIRMWARE_VERSION_FIELD, "  1.2")}},  // a new connection shows its version again
        {3, 105, false, {StateCall(IDS_GIMBAL_PAUSED), TextCall(IDC_FIRMWARE_VERSION_FIELD, "  10.5")}},
        {2, 7, false, {StateCall(IDS_GIMBAL_STOPPED), TextCall(IDC_FIRMWARE_VERSION_FIELD, "  0.7")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        if (step.port_opened_before)
            session.OnPortOpened();
        // Drops the status text written by opening the port, and whatever is left from the row
        // before.
        view.Take();
        Feed(GimbalFrame({{3, step.state}, {5, step.firmware}}));
        Calls shown;
        for (const std::string& call : view.Take()) {
            if (call.rfind("state ", 0) == 0 || call.rfind("text ", 0) == 0)
                shown.push_back(call);
        }
        EXPECT_EQ(shown, step.shown);
    }
}

TEST_F(FrameSessionTest, WritersOfCommandAndMode)
{
    struct Step {
        const char* what;
        void (*operation)(FrameSession&);
        Calls calls;
        std::uint8_t command;
        std::uint8_t mode;
    };
    // Each row goes on from the state the row before left. Issuing a command changes the command
    // alone, and starting a transfer the mode alone, so 18 stays pending through an upload and a
    // download. Opening, closing and the upgrade set both.
    const Step steps[] = {
        {"port opened",
         [](FrameSession& s) { s.OnPortOpened(); },
         {StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING)},
         2,
         17},
        {"photo",
         [](FrameSession& s) { s.IssueCommand(17); },
         {StatusCall(kColourBlack, IDS_SENDING_CAMERA_PHOTO)},
         17,
         17},
        {"video replaces it",
         [](FrameSession& s) { s.IssueCommand(18); },
         {StatusCall(kColourBlack, IDS_SENDING_CAMERA_VIDEO)},
         18,
         17},
        {"upload",
         [](FrameSession& s) { s.StartUpload(); },
         {"capture", StatusCall(kColourBlack, IDS_PARAMETER_UPLOADING)},
         18,
         1},
        {"download",
         [](FrameSession& s) { s.StartDownload(); },
         {StatusCall(kColourBlack, IDS_PARAMETER_DOWNLOADING)},
         18,
         17},
        {"gyro calibration",
         [](FrameSession& s) { s.IssueCommand(7); },
         {StatusCall(kColourBlack, IDS_GYRO_CALIBRATION_RUNNING)},
         7,
         17},
        {"upload again",
         [](FrameSession& s) { s.StartUpload(); },
         {"capture", StatusCall(kColourBlack, IDS_PARAMETER_UPLOADING)},
         7,
         1},
        {"closed by the button",
         [](FrameSession& s) { s.OnPortClosedByUser(); },
         {StatusCall(kColourBlack, IDS_NOT_CONNECTED)},
         0,
         17},
        {"run", [](FrameSession& s) { s.IssueCommand(1); }, {StatusCall(kColourBlack, IDS_SENDING_GIMBAL_RUN)}, 1, 17},
        {"upload once more",
         [](FrameSession& s) { s.StartUpload(); },
         {"capture", StatusCall(kColourBlack, IDS_PARAMETER_UPLOADING)},
         1,
         1},
        {"firmware upgrade", [](FrameSession& s) { s.OnFirmwareUpgradeStarted(); }, {}, 0, 17},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // One session goes through all the rows, so a row moved or left out changes what the later
        // ones should expect.
        step.operation(session);
        EXPECT_EQ(view.Take(), step.calls);
        EXPECT_EQ(session.CommandCode(), step.command);
        EXPECT_EQ(session.FrameMode(), step.mode);
    }
}

// What a listener hears, in order: each section written with the value it brought, each applied frame.
class RecordingListener : public TelemetryListener {
public:
    void OnSectionWritten(TelemetrySection section, const GimbalTelemetry& telemetry) override
    {
        // The section's number is the index here, so the names must follow the order of the
        // enumeration's values.
        const char* names[] = {"common", "status", "cells"};
        // Roll goes into the text in whole hundredths, so each call also shows that the telemetry
        // already held the new frame's value when the listener heard of it.
        calls.push_back(std::string(names[static_cast<int>(section)]) + " roll " +
                        std::to_string(static_cast<int>(telemetry.roll_angle * 100)));
    }
    void OnFrameApplied(const GimbalTelemetry&) override { calls.push_back("frame"); }
    void OnLinkLost() override { calls.push_back("lost"); }
    void OnCommandAcknowledged(std::uint8_t ack_code) override { calls.push_back("ack " + std::to_string(ack_code)); }

    Calls calls;
};

TEST_F(FrameSessionTest, ListenerHearsEachSectionAndFrameAppliedAndEachLossOnce)
{
    RecordingListener listener;
    // The session gets a plain pointer to a local object, so no frame or tick may reach the
    // session once the test body has ended.
    session.SetTelemetryListener(&listener);
    session.OnPortOpened();
    session.StartDownload();
    // The parameter blocks bring no telemetry section of their own: both frames are heard as the
    // common part and the end of the frame.
    Feed(CommonFrame(0, 1, 17));
    Feed(CommonFrame(0, 1, 18));
    Feed(GimbalFrame({{6, 0x10}, {24, 33}}));  // roll 0.16, status page
    Feed(GimbalFrame({{6, 0x20}, {24, 34}}));  // roll 0.32, cell page
    Frame bad = GimbalFrame({{6, 0x30}, {24, 33}});
    bad[79] ^= 1;
    Feed(bad);
    // The common section comes first, then the page's, then the frame as a whole, each with the
    // roll of its own frame. The damaged frame with roll 0.48 is not heard at all.
    EXPECT_EQ(listener.calls, (Calls{"common roll 0", "frame", "common roll 0", "frame", "common roll 16",
                                     "status roll 16", "frame", "common roll 32", "cells roll 32", "frame"}));

    // A silence the watchdog counts is one loss however long it lasts; a vanished device is one
    // at once, and not again when the watchdog's count reaches its end.
    listener.calls.clear();
    for (std::uint32_t tick = 0; tick < 2 * FrameSession::kLinkLostTicks; ++tick)
        session.WatchdogTick();
    // The good frame ends the first silence. Without it, the lost port would fall within a loss
    // already reported.
    Feed(CommonFrame(0, 1, 0));
    session.OnPortLost();
    for (std::uint32_t tick = 0; tick < 2 * FrameSession::kLinkLostTicks; ++tick)
        session.WatchdogTick();
    EXPECT_EQ(listener.calls, (Calls{"lost", "common roll 0", "frame", "lost"}));
}

// A recording's events name each command's outcome: the listener hears the acknowledgement of each
// pending command once, as the frame's first news, and nothing for a byte that acknowledges nothing.
TEST_F(FrameSessionTest, ListenerHearsEachAcknowledgement)
{
    RecordingListener listener;
    session.SetTelemetryListener(&listener);
    session.IssueCommand(1);
    Feed(GimbalFrame({{2, 1}}));
    Feed(GimbalFrame({{2, 0}}));
    session.IssueCommand(5);
    // A failure is heard with its 128 included, so the listener gets 133 and can tell it from a
    // success.
    Feed(GimbalFrame({{2, 5 + 128}}));
    // Repeated in the next answer: the command has ended already.
    Feed(GimbalFrame({{2, 5 + 128}}));
    // 77 has no command pending to end, so the listener hears the frame and no acknowledgement.
    Feed(GimbalFrame({{2, 77}}));
    // Five frames but two acknowledgements, each ahead of its frame's common section. The repeated
    // 133 is left out because its command had already ended.
    EXPECT_EQ(listener.calls, (Calls{"ack 1", "common roll 0", "frame", "common roll 0", "frame", "ack 133",
                                     "common roll 0", "frame", "common roll 0", "frame", "common roll 0", "frame"}));
}

}  // namespace
