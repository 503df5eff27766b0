// SPDX-License-Identifier: GPL-3.0-or-later
// cahf-image: makes and checks firmware images (format in cahf_image.h and
// docs/cahf-image-format.md).

#include "atomic_file.h"
#include "cahf_image.h"
#include "licence_notice.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace about;
using namespace firmware;
using namespace host;

namespace {

// Builds a firmware image from a payload file, or checks an existing image, as the first argument
// asks. Pack reads its options in pairs, loads the payload with a size limit, passes it to
// BuildCahfImage and writes the result with ReplaceFileContents. Info loads a file with the same
// limited reader and prints the header once CheckCahfImage has found no fault. Both return the
// exit status of the process; complaints go to standard error through Usage (status 2) or Failure
// (status 1), which keeps them out of the results on standard output.
constexpr int kExitInvalid = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kProgram = "cahf-image";

constexpr std::string_view kUsage =
    "Usage: cahf-image pack --device-type N --version V --payload FILE -o OUT.cahf\n"
    "       cahf-image info FILE\n"
    "       cahf-image --help | --version\n"
    "\n"
    "pack   writes an image of FILE's bytes (1 byte to 1 MiB) for device type N (0-65535) with\n"
    "       firmware version V as the gimbal shows it, one decimal: 0.1 to 25.5 (1.3, or 2 for 2.0)\n"
    "info   prints the header of an image and checks every field and the payload CRC\n"
    "\n"
    "Exit status: 0 done (info: the image is valid), 1 invalid image or file failure, 2 wrong usage.\n"
    "\n";

int Usage(const std::string& complaint)
{
    std::fprintf(stderr, "cahf-image: %s\nTry 'cahf-image --help'.\n", complaint.c_str());
    return kExitUsage;
}

int Failure(const std::string& complaint)
{
    std::fprintf(stderr, "cahf-image: %s\n", complaint.c_str());
    return kExitInvalid;
}

// "1.3" or "2": the version in tenths, 1-255.
std::optional<std::uint8_t> ParseVersion(std::string_view text)
{
    // Without a point, find returns npos and substr takes the whole text: "2" gives units 2 and
    // tenth "0", so 20.
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenth = point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
    unsigned units = 0;
    const auto [rest, status] = std::from_chars(whole.data(), whole.data() + whole.size(), units);
    // from_chars stops at the first character that is not a digit, so the comparison of rest with
    // the end refuses "1x.3". Exactly one digit must follow the point: "1." and "1.30" are both
    // refused.
    if (whole.empty() || status != std::errc{} || rest != whole.data() + whole.size() || tenth.size() != 1 ||
        tenth[0] < '0' || tenth[0] > '9')
        return std::nullopt;
    // The product can wrap for a huge number (429496730 * 10 becomes 4 in 32 bits), so units is
    // also tested by itself below. 25.5 gives 255 and passes, 25.6 gives 256 and 0.0 gives 0, and
    // both are refused.
    const unsigned tenths = units * 10 + static_cast<unsigned>(tenth[0] - '0');
    if (units > 25 || tenths == 0 || tenths > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(tenths);
}

// Stops after the chunk that passes the limit, so the result can be longer than limit by up to one
// chunk. Callers must look at the size: a file that is too long is not reported as a failure here.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t limit)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    // The last read is usually short and fails, but gcount() still tells how many bytes came.
    // Without that second condition the tail would be lost: a file of 5000 bytes arrives as 4096
    // and then 904.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        if (bytes.size() > limit)
            break;
    }
    // Reaching the end also sets the stream's fail bit, so only bad() marks a real read error
    // here.
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// Checks all options before it opens a file, so wrong usage leaves the output as it was. An option
// given twice takes its last value.
int Pack(const std::vector<std::string_view>& arguments)
{
    std::optional<std::uint16_t> device_type;
    std::optional<std::uint8_t> version;
    std::string payload_path;
    std::string output_path;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (i + 1 >= arguments.size())
            return Usage(std::string(option) + " needs a value");
        // The next argument is the value whatever it looks like: "-o --version" names the output
        // file "--version".
        const std::string_view value = arguments[++i];
        if (option == "--device-type") {
            std::uint16_t parsed = 0;
            // Parsing straight into 16 bits lets from_chars report 65536 as out of range, and an
            // unsigned type takes no minus sign.
            const auto [rest, status] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (value.empty() || status != std::errc{} || rest != value.data() + value.size())
                return Usage("--device-type needs a whole number from 0 to 65535, not \"" + std::string(value) + "\"");
            device_type = parsed;
        } else if (option == "--version") {
            version = ParseVersion(value);
            if (!version)
                return Usage("--version needs a version from 0.1 to 25.5 with one decimal, not \"" +
                             std::string(value) + "\"");
        } else if (option == "--payload") {
            payload_path = value;
        } else if (option == "-o") {
            output_path = value;
        } else {
            return Usage("unknown option \"" + std::string(option) + "\"");
        }
    }
    // The optionals tell a device type of 0, which is valid, from one not given. An empty path
    // counts as not given.
    if (!device_type || !version || payload_path.empty() || output_path.empty())
        return Usage("pack needs --device-type, --version, --payload and -o");

    const auto payload = ReadFile(payload_path, kCahfMaxPayloadLength);
    if (!payload)
        return Failure(payload_path + ": cannot be read");
    if (payload->empty())
        return Failure(payload_path + ": is empty; an image needs at least one byte");
    if (payload->size() > kCahfMaxPayloadLength)
        return Failure(payload_path + ": is larger than 1 MiB, the largest payload an image takes");
    const std::vector<std::uint8_t> image = BuildCahfImage(*device_type, *version, *payload);
    std::string error;
    // The view carries the size because an image may hold zero bytes, where a C string would end.
    if (!ReplaceFileContents(output_path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()),
                             &error))
        return Failure(output_path + ": " + error);
    return 0;
}

int Info(const std::vector<std::string_view>& arguments)
{
    if (arguments.size() != 1)
        return Usage("info needs exactly one image file");
    const std::string path(arguments[0]);
    // The limit is the size of the largest valid image. A longer file still reaches CheckCahfImage
    // with more bytes than that, not cut down to a length that could pass.
    const auto file = ReadFile(path, kCahfHeaderSize + kCahfMaxPayloadLength);
    if (!file)
        return Failure(path + ": cannot be read");
    const CahfCheck check = CheckCahfImage(*file);
    if (check.fault != CahfFault::None)
        return Failure(path + ": " + std::string(CahfFaultText(check.fault)));
    const CahfHeader& header = check.header;
    std::printf("file:             %s\n", path.c_str());
    // This is the constant the program is built with, not a value taken from the header.
    std::printf("format version:   %u\n", static_cast<unsigned>(kCahfFormatVersion));
    std::printf("device type:      %u\n", static_cast<unsigned>(header.device_type));
    // The header holds tenths: 13 is printed as 1.3.
    std::printf("firmware version: %u.%u\n", header.firmware_version / 10u, header.firmware_version % 10u);
    std::printf("payload length:   %u bytes\n", static_cast<unsigned>(header.payload_length));
    std::printf("payload CRC-32:   0x%08X\n", static_cast<unsigned>(header.payload_crc));
    std::printf("image is valid\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The views point into argv, which lasts as long as the process, so they can be passed on
    // without copies.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return Usage("needs a command: pack or info");
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        const std::string help = std::string(kUsage) + HelpLicenceLine(kProgram);
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    if (arguments[0] == "--version") {
        const std::string notice = VersionNotice(kProgram);
        std::fwrite(notice.data(), 1, notice.size(), stdout);
        return 0;
    }
    const std::vector<std::string_view> rest(arguments.begin() + 1, arguments.end());
    if (arguments[0] == "pack")
        return Pack(rest);
    if (arguments[0] == "info")
        return Info(rest);
    return Usage("unknown command \"" + std::string(arguments[0]) + "\"");
}
