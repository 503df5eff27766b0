// SPDX-License-Identifier: GPL-3.0-or-later
// What a recording keeps beside it: the side files' names, the parameter file it began with, and
// the events as they are written.
#include "recording_side_files.h"

#include "parameter_changes.h"
#include "parameter_file.h"
#include "parameter_table.h"

#include <gtest/gtest.h>

#include <string>

using namespace gimbal;

// Pins what is stored next to a recording: file names by table, then texts that are written,
// compared whole or read back. The tests share no state. Each builds its own ParameterSet records,
// turns them into text through RecordingParameterFileText or RecordingEvents, and hands that text
// to the matching reader where a round trip is wanted. Event times and the start stamp are passed
// in as arguments, so the expected text is exact and no clock is involved.
TEST(RecordingSideFiles, NamesReplaceTheCsvExtension)
{
    const struct {
        const char* csv;
        const char* parameters;
        const char* events;
    } cases[] = {
        {"/tmp/run.csv", "/tmp/run.qzpf", "/tmp/run.events.csv"},
        {"run.CSV", "run.qzpf", "run.events.csv"},
        {"/tmp/run", "/tmp/run.qzpf", "/tmp/run.events.csv"},
        {"/tmp/run.log", "/tmp/run.log.qzpf", "/tmp/run.log.events.csv"},
        // A file called only ".csv" keeps its name as the stem.
        {"/tmp/.csv", "/tmp/.csv.qzpf", "/tmp/.csv.events.csv"},
        {"/tmp.d/x", "/tmp.d/x.qzpf", "/tmp.d/x.events.csv"},
    };
    for (const auto& c : cases) {
        // Only a .csv ending is taken off, in either case; another extension stays part of the
        // stem, so run.log gives run.log.qzpf. The dot in /tmp.d belongs to a directory and must
        // not be taken for an extension.
        const RecordingSideFiles files = SideFilesOf(c.csv);
        EXPECT_EQ(files.parameters, c.parameters) << c.csv;
        EXPECT_EQ(files.events, c.events) << c.csv;
    }
}

TEST(RecordingSideFiles, TheParameterFileReadsBackAsTheHeldValues)
{
    ParameterSet held;
    held.SetReal(ParameterKey("m_roll_pid_kp"), 37);
    held.SetReal(ParameterKey("m_pitch_pid_kp"), 12);
    held.SetInteger(ParameterKey("m_gimbal_type"), 2);
    const ParameterFileReading reading = ReadParameterFile(RecordingParameterFileText(held));
    // Only three values are set, yet the reader must find a key for each table row. The assertion
    // stops the test before the loop compares rows that were not read.
    ASSERT_EQ(reading.known_keys, kParameterCount);
    for (std::size_t row = 0; row < kParameterCount; ++row)
        EXPECT_EQ(reading.keys[row].text, ParameterValueText(held, row)) << kParameterTable[row].key;
    EXPECT_EQ(reading.keys[ParameterKey("m_roll_pid_kp").index].text, "37");
}

TEST(RecordingSideFiles, EventsAreTimedLinesWithTheUploadsChangedKeys)
{
    RecordingEvents events("2027-01-04T10:55:00.123Z");
    ParameterSet before;
    before.SetReal(ParameterKey("m_roll_pid_kp"), 20);
    ParameterSet after = before;
    after.SetReal(ParameterKey("m_roll_pid_kp"), 35);
    after.SetReal(ParameterKey("m_pitch_pid_kd"), 4);
    // The detail lists only keys whose value differs between the two records: kp went from 20 to
    // 35 and kd from its default to 4. The time is cut to three decimals, 3.2104 to 3.210.
    events.Upload(3.2104, before, after);
    events.LinkLost(5.5);
    events.LinkReturned(6.25);
    events.Command(7.0, "Gimbal Run Ok");
    // A comma or quote in the detail would break the CSV, so the field is quoted and its inner
    // quotes doubled; the plain text above stays bare.
    events.Command(8.0, "said \"no\", twice");
    // An upload that changes nothing is still an event, with an empty detail.
    events.Upload(9.0, after, after);
    EXPECT_EQ(events.Text(), "seconds,event,detail\n"
                             "0.000,start,2027-01-04T10:55:00.123Z\n"
                             "3.210,upload,m_roll_pid_kp=35 m_pitch_pid_kd=4\n"
                             "5.500,link_lost,\n"
                             "6.250,link_returned,\n"
                             "7.000,command,Gimbal Run Ok\n"
                             "8.000,command,\"said \"\"no\"\", twice\"\n"
                             "9.000,upload,\n");
}

TEST(RecordingSideFiles, EventsAndParameterFilesReadBack)
{
    RecordingEvents written("2027-01-04T10:55:00.123Z");
    written.Command(7.0, "said \"no\", twice");
    written.LinkLost(8.5);
    // The two appended lines have too few fields and are skipped without spoiling the lines before
    // them. The column heading is no event either, which leaves start, command and link_lost.
    const std::vector<RecordingEvent> events = ReadRecordingEvents(written.Text() + "broken line\n9.0,x\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, "start");
    EXPECT_EQ(events[0].detail, "2027-01-04T10:55:00.123Z");
    EXPECT_EQ(events[1].seconds, 7.0);
    EXPECT_EQ(events[1].detail, "said \"no\", twice");
    EXPECT_EQ(events[2].event, "link_lost");
    EXPECT_EQ(events[2].detail, "");

    ParameterSet before;
    before.SetReal(ParameterKey("m_roll_pid_kp"), 20);
    ParameterSet after = before;
    after.SetReal(ParameterKey("m_roll_pid_kp"), 35);
    // The comparison works on two file texts and reports values as text, with first taken from the
    // left file and second from the right.
    const std::vector<ParameterDifference> differences =
        DifferingParameters(RecordingParameterFileText(before), RecordingParameterFileText(after));
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].key, "m_roll_pid_kp");
    EXPECT_EQ(differences[0].first, "20");
    EXPECT_EQ(differences[0].second, "35");
    EXPECT_TRUE(DifferingParameters(RecordingParameterFileText(after), RecordingParameterFileText(after)).empty());
}
