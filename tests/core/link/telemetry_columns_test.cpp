// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace gimbal;

namespace {

// The columns gimbalctl's monitor has always written: a recording must still begin with them.
constexpr const char* kMonitorColumns =
    "seconds,state,error_code,roll,pitch,yaw,gyro_x,gyro_y,gyro_z,acc_x,acc_y,acc_z,temperature,"
    "link_alive,frames_sent,frames_received,crc_failures,resynchronisations,link_losses";

// Cuts a CSV line at each comma without regard to quotes, which is enough here because the names
// and values compared hold neither quotes nor commas. An empty line gives no cells.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ','))
        cells.push_back(cell);
    // getline reports no cell after a final comma, so "a,b," would come out as two cells. The
    // missing empty one is added here; a line whose last cell column is blank needs it to match
    // the header's length.
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

// Compares the whole header, so both the names and their order are fixed: 19 monitor columns, then
// 10 further values and 16 cells, 45 in all. New columns can only go behind the monitor's.
TEST(TelemetryColumns, HeaderKeepsTheMonitorColumnsFirst)
{
    EXPECT_EQ(TelemetryCsvHeader(), std::string(kMonitorColumns) +
                                        ",gyr_x,gyr_y,gyr_z,angle_1,angle_2,angle_3,power_1,power_2,power_3,"
                                        "temp_control_output,cell_00,cell_01,cell_02,cell_03,cell_04,cell_05,"
                                        "cell_06,cell_07,cell_08,cell_09,cell_10,cell_11,cell_12,cell_13,cell_14,"
                                        "cell_15");
}

// Every value distinct and with more digits than its field shows.
TelemetryRecord FullRecord()
{
    TelemetryRecord record;
    record.seconds = 12.345;
    GimbalTelemetry& t = record.telemetry;
    t.gimbal_state = 3;
    // Given in hexadecimal but written in decimal: 0x8A becomes 138.
    t.error_code = 0x8A;
    t.roll_angle = -12.345;
    t.pitch_angle = 0.004;
    t.yaw_angle = 655.35;
    // Rounds to zero at one decimal but keeps its sign, so the line shows -0.0. The gyr_ and gyro_
    // triples are separate fields in separate columns; their different values would reveal a swap.
    t.gyr_x = -0.001;
    t.gyr_y = 2147483.647;
    t.gyr_z = 1.26;
    t.gyro_x = -3276.8;
    t.gyro_y = 0.05;
    t.gyro_z = 12.34;
    t.acc_x = -0.01;
    t.acc_y = 1.0;
    t.acc_z = 327.67;
    t.angle_1 = 180.5;
    t.angle_2 = 0.0;
    t.angle_3 = 655.35;
    t.power_1 = -5.0;
    t.power_2 = 32767.0;
    t.power_3 = 0.0;
    t.temperature = 25.5;
    t.temp_control_output = -32768.0;
    // Gives -8000, -7000 and so on up to 6000 for cell 14. The subtraction is done in an unsigned
    // type and wraps for the first eight cells; narrowing to 16 bits brings the negative values
    // back.
    for (std::size_t cell = 0; cell < t.cells.size(); ++cell)
        t.cells[cell] = static_cast<std::int16_t>(cell * 1000 - 8000);
    // Replaces the 7000 the loop left here with the lowest 16-bit value, so the widest negative
    // number is written too.
    t.cells[15] = -32768;
    // With the three sections carried and the counters set, no cell of the line is blank. The
    // flags stand for the common values, the status page and the cell page, in that order, as the
    // cases further down show.
    record.carried = {true, true, true};
    record.link_alive = true;
    // The first and last counters are the largest 64-bit and 32-bit unsigned values; passing them
    // through a signed or floating type would change the digits.
    record.counts = LinkCounts{18446744073709551615ull, 41, 2, 3, 4294967295u};
    return record;
}

TEST(TelemetryColumns, LineWritesEachValueAsItsFieldShowsIt)
{
    // The values appear in header order, not in the order FullRecord sets them: gyro_ and acc_
    // come early, while gyr_, angles and powers follow the counters. Decimals differ by field, two
    // for angles, one for rates and none for powers.
    EXPECT_EQ(TelemetryCsvLine(FullRecord()),
              // as the monitor writes them
              "12.345,3,138,-12.35,0.00,655.35,-3276.8,0.1,12.3,-0.01,1.00,327.67,25.50,"
              "1,18446744073709551615,41,2,3,4294967295,"
              // and the columns after them
              "-0.0,2147483.6,1.3,180.50,0.00,655.35,-5,32767,0,-32768,"
              "-8000,-7000,-6000,-5000,-4000,-3000,-2000,-1000,0,1000,2000,3000,4000,5000,6000,-32768");
}

// A value the record's sections do not carry is an empty cell, not the record's stale value or
// zero; the seconds and the link state are always known.
TEST(TelemetryColumns, CellsOfSectionsNotCarriedAreEmpty)
{
    struct Case {
        const char* name;
        CarriedSections carried;
        bool counts;
        std::set<std::string> filled;
    };
    const std::set<std::string> always = {"seconds", "link_alive"};
    const std::set<std::string> common = {"state", "error_code", "roll", "pitch", "yaw", "gyr_x", "gyr_y", "gyr_z"};
    const std::set<std::string> status = {
        "gyro_x",  "gyro_y",  "gyro_z",  "acc_x",   "acc_y",   "acc_z",       "angle_1",
        "angle_2", "angle_3", "power_1", "power_2", "power_3", "temperature", "temp_control_output"};
    const std::set<std::string> counts = {"frames_sent", "frames_received", "crc_failures", "resynchronisations",
                                          "link_losses"};
    std::set<std::string> cells;
    // Column names pad the number to two digits, so cell 7 is cell_07 and cell 12 is cell_12.
    for (int cell = 0; cell < 16; ++cell)
        cells.insert((cell < 10 ? "cell_0" : "cell_") + std::to_string(cell));
    const auto joined = [](std::initializer_list<std::set<std::string>> sets) {
        std::set<std::string> all;
        for (const std::set<std::string>& set : sets)
            all.insert(set.begin(), set.end());
        return all;
    };

    // The counters do not depend on the three flags: they are filled when the record has counts,
    // even if no section has arrived, and blank in the cell page case although a frame was
    // received.
    const Case cases[] = {
        {"nothing received yet, no counters", {false, false, false}, false, always},
        {"a frame with its status page", {true, true, false}, true, joined({always, common, status, counts})},
        {"a frame with its cell page", {true, false, true}, false, joined({always, common, cells})},
        {"counters only", {false, false, false}, true, joined({always, counts})},
    };
    const std::vector<std::string> names = Split(TelemetryCsvHeader());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a full record means the withheld sections still hold values. A blank cell
        // can then only come from the flags or the missing counts.
        TelemetryRecord record = FullRecord();
        record.carried = c.carried;
        if (!c.counts)
            record.counts.reset();
        const std::vector<std::string> values = Split(TelemetryCsvLine(record));
        // The loop below pairs values with names by position, so unequal lengths must stop the
        // test before it indexes past the end.
        ASSERT_EQ(values.size(), names.size());
        std::set<std::string> filled;
        // Collects the names of columns with any text at all. A zero counts as filled: angle_2 is
        // 0.0 and is written as 0.00.
        for (std::size_t column = 0; column < names.size(); ++column)
            if (!values[column].empty())
                filled.insert(names[column]);
        EXPECT_EQ(filled, c.filled);
    }
}

}  // namespace
