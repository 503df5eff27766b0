// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz targets' seed inputs: frames with correct CRCs (answers of the simulated
// gimbal to hand-built host frames) and small initialisation files. The output is the same on
// every run, so regenerating the committed corpus changes nothing unless the protocols change.
//
// Usage: fuzz-corpus-generator <corpus directory>

#include "cahf_image.h"
#include "frame_crc16.h"
#include "gimbal_simulator.h"
#include "telemetry_columns.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace checks;
using namespace firmware;
using namespace gimbal;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Answer uses this one simulated instant both to deliver a host frame and to collect the reply, so
// no real clock can change the seeds between runs.
constexpr SimTime kAfterStartUp = std::chrono::seconds{5};

// Sealing comes last: a byte changed afterwards would no longer match the CRC. The frame is taken
// by value, so the caller's copy stays unsealed.
Bytes Sealed(Bytes frame)
{
    SealFrameCrc(frame);
    return frame;
}

// Bytes not set here stay zero. The simulated gimbal echoes byte 24 in its answer, so the mode
// decides which page comes back.
Bytes GimbalLinkHostFrame(std::uint8_t command, std::uint8_t mode)
{
    Bytes frame(kGimbalLinkFrameSize, 0);
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[2] = command;
    frame[24] = mode;
    return Sealed(frame);
}

Bytes SbusHostFrame(std::uint8_t command, std::uint8_t save_request)
{
    Bytes frame(kSbusToolFrameSize, 0);
    frame[0] = 0xAB;
    frame[1] = 0xCD;
    frame[4] = save_request;
    frame[36] = command;
    // Bytes 37 to 44 carry 1 to 8 whatever the command, so eight neighbouring bytes differ and
    // none is zero.
    for (std::uint8_t i = 0; i < 8; ++i)
        frame[37 + i] = static_cast<std::uint8_t>(i + 1);
    return Sealed(frame);
}

// Each call builds a fresh simulator and flash store, so a write or save request in one seed
// cannot alter the answer recorded for the next.
Bytes Answer(const Bytes& host_frame)
{
    MemoryFlashStore flash;
    GimbalSimulator simulator(SimulatorConfig{}, FactoryFlashImage(), flash);
    simulator.Receive(host_frame, kAfterStartUp);
    Bytes answer;
    simulator.TakeDue(kAfterStartUp, answer);
    return answer;
}

// Pieces are joined in order with nothing between them; callers add any separator as a piece of
// its own.
Bytes Joined(const std::vector<Bytes>& pieces)
{
    Bytes joined;
    for (const Bytes& piece : pieces)
        joined.insert(joined.end(), piece.begin(), piece.end());
    return joined;
}

// An existing file of the same name is replaced, but files under names no longer generated stay in
// the folder. Binary mode keeps CR and LF bytes exactly as given.
void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& content)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

// No terminating zero is copied, and a literal would end at its first zero byte, which is why the
// profile seeds pass their separators as Bytes{0}.
Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[1];

    struct Mode {
        const char* name;
        std::uint8_t mode;
    };
    // The order matters: gimbal_frames follows it, and the noise seed below picks entries 1 and 3,
    // parameter_block_1 and status_page.
    constexpr Mode kModes[] = {
        {"no_page", 0}, {"parameter_block_1", 17}, {"parameter_block_2", 18}, {"status_page", 33}, {"cell_page", 34}};
    std::vector<Bytes> gimbal_frames;
    for (const Mode& mode : kModes) {
        const Bytes host = GimbalLinkHostFrame(2, mode.mode);
        gimbal_frames.push_back(Answer(host));
        Write(corpus / "gimbal_frame", mode.name, gimbal_frames.back());
        Write(corpus / "gimbal_sim", std::string("host_") + mode.name, host);
    }
    // Offsets 3 and 4 hold 0x2B 0xE6, the header of a gimbal answer, with just one byte after it.
    // A reader that trusted this false header would swallow the start of the real frame that
    // follows.
    const Bytes noise = {0x2B, 0x00, 0x2B, 0x2B, 0xE6, 0x11};
    Write(corpus / "gimbal_frame", "frames_in_noise", Joined({noise, gimbal_frames[1], noise, gimbal_frames[3]}));
    Write(corpus / "gimbal_sim", "host_upload_blocks",
          Joined({GimbalLinkHostFrame(0, 1), GimbalLinkHostFrame(0, 2), GimbalLinkHostFrame(1, 33)}));

    struct Command {
        const char* name;
        std::uint8_t command;
    };
    // The five reads come first because read_cycle joins answers 0 to 4; the three writes are
    // seeded singly.
    constexpr Command kCommands[] = {{"read_map_low", 0x99},   {"read_map_high", 0xA0},  {"read_map_end", 0xA1},
                                     {"read_live_low", 0xC0},  {"read_live_high", 0xC1}, {"write_map_low", 0x19},
                                     {"write_map_high", 0x20}, {"write_map_end", 0x21}};
    std::vector<Bytes> sbus_frames;
    for (const Command& command : kCommands) {
        const Bytes host = SbusHostFrame(command.command, 0);
        sbus_frames.push_back(Answer(host));
        Write(corpus / "sbus_link", command.name, sbus_frames.back());
        Write(corpus / "gimbal_sim", std::string("sbus_") + command.name, host);
    }
    Write(corpus / "sbus_link", "saved", Answer(SbusHostFrame(0xC0, 2)));
    Write(corpus / "sbus_link", "read_cycle",
          Joined({noise, sbus_frames[0], sbus_frames[1], noise, sbus_frames[2], sbus_frames[3], sbus_frames[4]}));
    Write(corpus / "gimbal_sim", "both_protocols",
          Joined({noise, GimbalLinkHostFrame(0, 33), SbusHostFrame(0xC0, 0), noise, GimbalLinkHostFrame(0, 34)}));

    // Profiles: the file's text, then "\0section\0key\0value" for a write.
    const std::string_view settings = "[Setting]\r\nLAN=CN\r\nCOMNUM=0\r\nGIMBALTYPE=A;B\r\nCAMERATYPE=\r\n";
    Write(corpus / "profile_value", "settings", Text(settings));
    // The bytes after the settings text are a zero, Setting, a zero, COMNUM, a zero and 3: a write
    // that replaces the existing value 0.
    Write(corpus / "profile_value", "settings_write",
          Joined({Text(settings), Bytes{0}, Text("Setting"), Bytes{0}, Text("COMNUM"), Bytes{0}, Text("3")}));
    // Section and key are asked for in another letter case than the file uses, and the old value
    // is quoted. Lines end in LF alone and the last has no line end.
    Write(corpus / "profile_value", "parameters_write",
          Joined({Text("; kept\n[Param]\nm_roll_pid_kp = \"12.5\"\nm_camera_type=2\n\n[Other]\nx=1"), Bytes{0},
                  Text("param"), Bytes{0}, Text("M_ROLL_PID_KP"), Bytes{0}, Text("7.25")}));
    // The file has no section header and its only line ends in a lone CR, while the new value is
    // six bytes of UTF-8.
    Write(corpus / "profile_value", "new_section",
          Joined({Text("LAN=EN\r"), Bytes{0}, Text("Setting"), Bytes{0}, Text("LAN"), Bytes{0},
                  Text("\xE4\xB8\xAD\xE6\x96\x87")}));

    Write(corpus / "parameter_file", "stored_parameters",
          Joined({Text("[Param]\r\n"), Text(FormatFlashImage(FactoryFlashImage()))}));
    // The values cover a quoted number, a negative one with an exponent (-4.5e1 is -45) and one
    // with d in place of e.
    Write(corpus / "parameter_file", "quoted_and_out_of_range",
          Text("[param]\nm_roll_pid_kp = \"300\"\nm_roll_pid_ki=-4.5e1\nm_gimbal_type=2\nm_roll_pid_kd=1.25d1\n"));

    const Bytes payload = Text("firmware payload bytes, any length from 1 byte up");
    Write(corpus / "cahf_image", "version_1_2", BuildCahfImage(0x0102, 12, payload));
    Write(corpus / "cahf_image", "one_byte", BuildCahfImage(7, 255, Bytes{0xFF}));

    // Recordings: the columns as written, a few lines around a lost link, and the header alone.
    TelemetryRecord record;
    std::string recording = TelemetryCsvHeader() + "\n";
    // Times step by 0.01 s except for the jump from 0.02 to 0.75, which is the gap. The record is
    // reused, so only time and roll change: at 0.75 s the roll is 7.5.
    for (const double seconds : {0.00, 0.01, 0.02, 0.75, 0.76}) {
        record.seconds = seconds;
        record.telemetry.roll_angle = seconds * 10;
        recording += TelemetryCsvLine(record) + "\n";
    }
    Write(corpus / "telemetry_recording", "around_a_loss", Text(recording));
    // Roll stands before seconds, note is an extra column, and the last row leaves gyro_x empty.
    Write(corpus / "telemetry_recording", "some_columns",
          Text("roll,note,seconds,gyro_x\r\n1.5,a,0.00,2.0\r\n2.5,b,0.01,\r\n"));

    // "/tmp/set.qzpf" in base64.
    Write(corpus / "single_instance_request", "raise", Text("raise\n"));
    Write(corpus / "single_instance_request", "open", Text("open L3RtcC9zZXQucXpwZg==\n"));
    return 0;
}
