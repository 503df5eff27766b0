// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace port_call_recorder {

// Which of this process's descriptors lead to a watched device: set by every successful open and
// copy of a descriptor, so that a reused number never keeps a device it no longer leads to, and
// dropped at close. Any thread may call these.

// `device` -1: the descriptor leads to no watched device.
void TrackDescriptor(int descriptor, int device);
// A copy leads where its original does.
void CopyDescriptor(int original, int copy);
// The watched device, or -1.
int DeviceOf(int descriptor);
// Forgets the descriptor unless it has meanwhile been reopened on another device.
void ForgetDescriptor(int descriptor, int device);

}  // namespace port_call_recorder
