// SPDX-License-Identifier: GPL-3.0-or-later
// cahf-image as a user runs it: pack, then info; one-line complaints and exit codes for the rest.

#include "cahf_image.h"
#include "child_process.h"
#include "licence_notice.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace about;
using namespace firmware;

namespace {

using Bytes = std::vector<std::uint8_t>;

using Outcome = ChildOutcome;

// Starts the built program as a child process and judges it by exit status, output streams and the
// files it leaves. Inputs and outputs live in folder_, which each test gets anew with its own
// fixture object. The library cross-checks the tool: CheckCahfImage reads what pack wrote, and
// BuildCahfImage makes the image that info must refuse once damaged.
class CahfImageTool : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return folder_.File(name); }

    static void Write(const std::string& path, const Bytes& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a child opens it. Binary mode keeps newline bytes untranslated.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        // Stream buffer iterators take raw bytes without skipping whitespace; a file that cannot
        // be opened gives an empty vector.
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static Outcome Run(const std::vector<std::string>& arguments) { return RunChild(CAHF_IMAGE_EXECUTABLE, arguments); }

    TemporaryFolder folder_{"cahf-image-test"};
};

TEST_F(CahfImageTool, PacksAnImageThatInfoReadsBack)
{
    Bytes payload(3000);
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, the pattern repeats
    // only after 256 bytes, and lost or shifted bytes show up in the comparison.
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7);
    Write(File("firmware.bin"), payload);

    const Outcome pack = Run({"pack", "--device-type", "513", "--version", "2.3", "--payload", File("firmware.bin"),
                              "-o", File("firmware.cahf")});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_TRUE(pack.err.empty());
    const Bytes image = Read(File("firmware.cahf"));
    const CahfCheck check = CheckCahfImage(image);
    ASSERT_EQ(check.fault, CahfFault::None);
    EXPECT_EQ(check.header.device_type, 513);
    // The version is held as major * 10 + minor: 2.3 becomes 23.
    EXPECT_EQ(check.header.firmware_version, 23);
    EXPECT_EQ(Bytes(check.payload.begin(), check.payload.end()), payload);

    const Outcome info = Run({"info", File("firmware.cahf")});
    EXPECT_EQ(info.status, 0) << info.err;
    for (const char* line :
         {"device type:      513\n", "firmware version: 2.3\n", "payload length:   3000 bytes\n", "image is valid\n"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;

    ASSERT_EQ(Run({"pack", "--device-type", "1", "--version", "4", "--payload", File("firmware.bin"), "-o",
                   File("whole.cahf")})
                  .status,
              0);
    // A version without a dot is a major number, so it must be stored as 40 and not as 4.
    EXPECT_EQ(CheckCahfImage(Read(File("whole.cahf"))).header.firmware_version, 40) << "4 is 4.0";
}

TEST_F(CahfImageTool, InfoRefusesDamagedImagesInOneLine)
{
    Bytes image = BuildCahfImage(1, 13, Bytes(100, 0x42));
    // Flips one bit past the header and leaves header and size intact, so only a check that covers
    // the payload can notice.
    image[kCahfHeaderSize + 10] ^= 1;
    Write(File("damaged.cahf"), image);
    Write(File("short.cahf"), Bytes(image.begin(), image.begin() + 30));
    for (const std::string& path : {File("damaged.cahf"), File("short.cahf"), File("missing.cahf")}) {
        SCOPED_TRACE(path);
        const Outcome info = Run({"info", path});
        EXPECT_EQ(info.status, 1);
        EXPECT_TRUE(info.out.empty());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(info.err.rfind("cahf-image: " + path + ": ", 0), 0u) << info.err;
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << info.err;
    }
}

TEST_F(CahfImageTool, RefusesWrongUsageAndUnusablePayloads)
{
    Write(File("empty.bin"), {});
    Write(File("some.bin"), Bytes(10, 1));
    // Status 2 is for a wrong command line, 1 for a well-formed one whose payload is empty or
    // missing. The numbers sit just outside their ranges: 65536 is one more than 16 bits hold, and
    // 25.6 would be 256, one more than a byte holds. 0.0 and a second decimal digit are refused
    // too.
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{}, 2},
        {{"unpack"}, 2},
        {{"info"}, 2},
        {{"pack", "--device-type", "65536", "--version", "1.0", "--payload", File("some.bin"), "-o", File("x")}, 2},
        {{"pack", "--device-type", "1", "--version", "0.0", "--payload", File("some.bin"), "-o", File("x")}, 2},
        {{"pack", "--device-type", "1", "--version", "25.6", "--payload", File("some.bin"), "-o", File("x")}, 2},
        {{"pack", "--device-type", "1", "--version", "1.25", "--payload", File("some.bin"), "-o", File("x")}, 2},
        {{"pack", "--device-type", "1", "--version", "1.2", "--payload", File("some.bin")}, 2},
        {{"pack", "--device-type", "1", "--version", "1.2", "--payload", File("empty.bin"), "-o", File("x")}, 1},
        {{"pack", "--device-type", "1", "--version", "1.2", "--payload", File("none.bin"), "-o", File("x")}, 1},
    };
    for (const auto& [arguments, status] : cases) {
        std::ostringstream trace;
        for (const std::string& argument : arguments)
            trace << argument << ' ';
        SCOPED_TRACE(trace.str());
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(outcome.err.rfind("cahf-image: ", 0), 0u) << outcome.err;
    }
    // The refused pack commands that name an output share this path, so one look after the loop
    // covers them all.
    EXPECT_FALSE(std::filesystem::exists(File("x")));
    EXPECT_EQ(Run({"--help"}).status, 0);
}

// --version is the program's; pack's --version stays the firmware's.
TEST_F(CahfImageTool, HelpAndVersionStateTheLicence)
{
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, VersionNotice("cahf-image"));
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.ends_with("\n" + HelpLicenceLine("cahf-image"))) << help.out;
    EXPECT_NE(help.out.find("cahf-image --help | --version\n"), std::string::npos) << help.out;

    Write(File("some.bin"), Bytes(16, 0x5A));
    // Status 0 alone would not prove that an image was packed, since the program's own --version
    // also exits 0. Reading 2.3 back through info does.
    ASSERT_EQ(
        Run({"pack", "--version", "2.3", "--device-type", "1", "--payload", File("some.bin"), "-o", File("x")}).status,
        0);
    EXPECT_NE(Run({"info", File("x")}).out.find("firmware version: 2.3\n"), std::string::npos);
}

}  // namespace
