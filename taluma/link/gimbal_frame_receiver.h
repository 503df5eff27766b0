// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QObject;

// The receive callback of the serial port (runs on the receive thread): cuts gimbal frames out
// of the byte stream and leaves each 80-byte block, as its own copy, in the owner window's
// FrameMailbox, stamped with the monotonic clock's time of the call: the port calls it as soon as
// a read returns, so that is when the frame's last byte came. The result is not used.
//
// Call it only from a port's receive thread: the bytes of each receive thread, that is of each
// connection, are cut into frames on their own.
int OnSerialBytes(QObject* owner, const std::uint8_t* bytes, std::uint32_t count);

// Times in this run that a receive thread lost the frame boundary and hunted for the next header
// (a run of thrown-away bytes counts once). Any thread.
std::uint64_t ReceiveResynchronisations();
