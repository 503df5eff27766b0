// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware image reader on any file content.

#include "cahf_image.h"
#include "fuzz_check.h"

#include <algorithm>
#include <vector>

using namespace firmware;

// Runs the reader over the input and checks its result three ways: the outcome has a text, a
// faulty image hands out no payload, and a valid one can be rebuilt byte for byte from its parsed
// device type, version and payload.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const CahfCheck check = CheckCahfImage(file);
    FuzzRequire(!CahfFaultText(check.fault).empty(), "every outcome has a text for the user");
    if (check.fault != CahfFault::None) {
        FuzzRequire(check.payload.empty(), "a faulty image offers no payload");
        return 0;
    }
    // The payload must be a view into data itself, so a copied payload breaks this as surely as
    // stray bytes after it.
    FuzzRequire(check.payload.size() == check.header.payload_length && check.payload.data() == data + kCahfHeaderSize &&
                    size == kCahfHeaderSize + check.payload.size(),
                "a valid image is its header followed by exactly its payload");
    const std::vector<std::uint8_t> rebuilt =
        BuildCahfImage(check.header.device_type, check.header.firmware_version, check.payload);
    FuzzRequire(std::equal(rebuilt.begin(), rebuilt.end(), file.begin(), file.end()),
                "building an image from what a valid image holds gives the same bytes");
    return 0;
}
