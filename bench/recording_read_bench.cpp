// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an hour's recording: 360 000 lines written as Taluma writes them (every section carried),
// read into the core's compact form, against a plain loader that keeps every cell as a string.
// Prints the file's size, each loader's time (best of three), the memory each holds afterwards, and
// the process's peak resident memory once the compact form has been read (the file's bytes and the
// compact form together, before the plain loader runs).
//
//   build/bench/recording_read_bench [FILE]   (FILE is written, default /tmp/hour.csv)

#include "telemetry_columns.h"
#include "telemetry_recording.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace gimbal;

namespace {

constexpr int kLines = 360000;

void WriteHour(const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << TelemetryCsvHeader() << '\n';
    TelemetryRecord record;
    record.carried = {true, true, true};
    record.link_alive = true;
    record.counts = LinkCounts{};
    for (int line = 0; line < kLines; ++line) {
        const double t = line * 0.01 + 0.002 * std::sin(line);
        record.seconds = t;
        GimbalTelemetry& v = record.telemetry;
        v.roll_angle = 3.0 * std::sin(t);
        v.pitch_angle = -2.0 * std::sin(0.7 * t);
        v.yaw_angle = 180.0 + 10.0 * std::sin(0.1 * t);
        v.gyr_x = v.gyro_x = 40.0 * std::sin(12.0 * t);
        v.gyr_y = v.gyro_y = -35.0 * std::cos(9.0 * t);
        v.gyr_z = v.gyro_z = 12.5 * std::sin(3.0 * t);
        v.acc_x = 0.05 * std::sin(t);
        v.acc_z = 1.0;
        v.angle_1 = v.angle_2 = v.angle_3 = 180.0 + std::sin(t);
        v.power_1 = v.power_2 = v.power_3 = 400 + line % 50;
        v.temperature = 45.0;
        v.temp_control_output = 30;
        record.counts->frames_sent = static_cast<std::uint64_t>(line) + 3;
        record.counts->frames_received = static_cast<std::uint64_t>(line) + 1;
        file << TelemetryCsvLine(record) << '\n';
    }
}

// In one piece of the file's size, as the review window reads it: one copy of the bytes.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

template <typename Load>
double BestSeconds(Load load)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        load();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "/tmp/hour.csv";
    WriteHour(path);
    std::size_t file_bytes = 0;

    std::size_t compact_bytes = 0, lines = 0;
    const double compact_seconds = BestSeconds([&] {
        const std::string bytes = ReadFile(path);
        file_bytes = bytes.size();
        const TelemetryRecording recording = ReadTelemetryRecording(bytes);
        lines = recording.Lines();
        compact_bytes = recording.seconds.capacity() * sizeof(double);
        for (const std::vector<float>& column : recording.values)
            compact_bytes += column.capacity() * sizeof(float);
    });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double compact_peak_megabytes = static_cast<double>(usage.ru_maxrss) / 1e3;

    std::size_t string_bytes = 0;
    const double strings_seconds = BestSeconds([&] {
        std::ifstream file(path, std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        while (std::getline(file, line)) {
            std::vector<std::string>& row = rows.emplace_back();
            std::stringstream cells(line);
            std::string cell;
            while (std::getline(cells, cell, ','))
                row.push_back(cell);
        }
        string_bytes = rows.capacity() * sizeof(std::vector<std::string>);
        for (const std::vector<std::string>& row : rows) {
            string_bytes += row.capacity() * sizeof(std::string);
            for (const std::string& cell : row)
                string_bytes += cell.capacity() > 15 ? cell.capacity() + 1 : 0;
        }
    });

    std::printf("file: %s, %zu lines, %.1f MB\n", path.c_str(), lines, file_bytes / 1e6);
    std::printf("compact form: %.3f s, %.1f MB held (%.2f of the file)\n", compact_seconds, compact_bytes / 1e6,
                static_cast<double>(compact_bytes) / static_cast<double>(file_bytes));
    std::printf("peak resident memory while reading it: %.1f MB (%.2f of the file)\n", compact_peak_megabytes,
                compact_peak_megabytes * 1e6 / static_cast<double>(file_bytes));
    std::printf("strings per cell: %.3f s, %.1f MB held (%.2f of the file)\n", strings_seconds, string_bytes / 1e6,
                static_cast<double>(string_bytes) / static_cast<double>(file_bytes));
    return 0;
}
