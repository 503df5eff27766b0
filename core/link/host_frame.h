// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_envelope.h"
#include "parameter_set.h"

#include <cstddef>
#include <cstdint>

namespace gimbal {

// Updates the one persistent transmit record for the next tick: the header (bytes 0-1), the
// command code (byte 2), the mode (byte 24) and, in modes 1 and 2, the fields of that parameter
// block. Every other byte keeps what the previous frame carried; that persistence is part of
// the wire behaviour. The CRC (bytes 78-79) is left to SealFrame.
//
// Encodings: a number is truncated toward zero and its low 8 bits sent; a ratio is multiplied
// by 10.0 first (2.3 goes out as 23); a selector or flag sends the low 8 bits of its integer
// (-1 goes out as 255). A real that is not finite goes out as 0.
//
// Runs on the transmit thread: no allocation, no waiting; parameters are read without locks.
void BuildHostFrame(FrameBytes& record, std::uint8_t command_code, std::uint8_t mode, const ParameterSet& parameters);

// The byte that carries one parameter (a table row) of the record, encoded as above.
std::uint8_t EncodeParameter(const ParameterSet& parameters, std::size_t index);

}  // namespace gimbal
