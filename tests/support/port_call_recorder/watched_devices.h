// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace port_call_recorder {

// The devices named in PORT_CALL_WATCH (device paths separated by colons), read once by
// LoadWatchedDevices before anything is recorded; any thread may ask afterwards.
void LoadWatchedDevices(const char* list);

// Which watched device `path` leads to, by its name as given or by its real path, so that a link
// to a device counts as the device: the device's index, or -1. A relative path is taken from
// `directory` as openat takes it.
int WatchedDevice(int directory, const char* path);

// The name under which a device's calls are logged: its real path, or its name as given while
// that leads nowhere.
const char* DeviceName(int device);

}  // namespace port_call_recorder
