// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace port_call_recorder {

// The words the log gives a call's argument, each written into `text`: a known value by its
// name, any other in hexadecimal.

// An ioctl request: "TIOCMBIS", "TCSETS", "0x5401".
void NameRequest(unsigned long request, char* text, std::size_t size);
// A flock operation: "LOCK_EX|LOCK_NB".
void NameLock(int operation, char* text, std::size_t size);
// tcflush's queue: "TCIOFLUSH".
void NameQueue(int queue, char* text, std::size_t size);
// When tcsetattr applies the settings: "TCSANOW".
void NameAction(int action, char* text, std::size_t size);

}  // namespace port_call_recorder
