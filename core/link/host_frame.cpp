// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_frame.h"

#include "frame_layout.h"
#include "parameter_blocks.h"

#include <cmath>
#include <span>

namespace gimbal {

namespace {

// Low 8 bits of the whole part of a value; fmod of a whole number by 256 is exact and keeps the
// sign, so -1 gives 255 as two's complement would.
std::uint8_t LowByteOfWhole(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double low = std::fmod(std::trunc(value), 256.0);
    return static_cast<std::uint8_t>(static_cast<int>(low) & 0xFF);
}

void WriteBlock(FrameBytes& record, std::span<const BlockField> block, const ParameterSet& parameters)
{
    for (const BlockField& field : block) {
        record[field.offset] = EncodeParameter(parameters, field.parameter);
    }
}

}  // namespace

std::uint8_t EncodeParameter(const ParameterSet& parameters, std::size_t index)
{
    switch (kParameterTable[index].kind) {
    case ParameterKind::Number:
        return LowByteOfWhole(parameters.Real(index));
    case ParameterKind::Ratio:
        return LowByteOfWhole(parameters.Real(index) * 10.0);
    case ParameterKind::Selector:
    case ParameterKind::Flag:
        break;
    }
    return static_cast<std::uint8_t>(parameters.Integer(index) & 0xFF);
}

void BuildHostFrame(FrameBytes& record, std::uint8_t command_code, std::uint8_t mode, const ParameterSet& parameters)
{
    record[0] = kHostHeader0;
    record[1] = kHostHeader1;
    record[kCommandByte] = command_code;
    record[kModeByte] = mode;
    if (mode == ModeUpload1) {
        WriteBlock(record, kParameterBlock1, parameters);
    } else if (mode == ModeUpload2) {
        WriteBlock(record, kParameterBlock2, parameters);
    }
}

}  // namespace gimbal
