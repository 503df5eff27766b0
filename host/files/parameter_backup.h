// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace host {

// Parameter backups taken before a firmware upgrade, by Taluma and by gimbalctl alike, so that a
// workshop finds them in one place whichever program replaced the firmware.

// $XDG_DATA_HOME/gimbal-tools/backups, or ~/.local/share/gimbal-tools/backups when XDG_DATA_HOME
// is not set or not an absolute path.
std::string ParameterBackupDirectory();

// "parameters-2024-05-01-123005-fw1.2.qzpf": the local date and time, and the firmware version
// (in tenths) that the gimbal ran when the backup was taken.
std::string ParameterBackupFileName(const std::tm& local_time, std::uint8_t firmware_version);

// A path for a new backup taken now: the directory (created when missing) and the file name
// above, with "-2", "-3", ... before the extension while the name is taken. Nothing, with the
// reason in *error (when given), when the directory cannot be created.
std::optional<std::string> NewParameterBackupPath(std::uint8_t firmware_version, std::string* error);

// Keeps what the gimbal holds (the frame session's record, never a window's values) in a new
// backup at the path above, every key in one replacement: the file gimbalctl's params get writes
// for the same gimbal, byte for byte. Its path; nothing, with the reason in *error (when given),
// when it cannot be written.
std::optional<std::string> SaveParameterBackup(const gimbal::ParameterSet& gimbal_parameters,
                                               std::uint8_t firmware_version, std::string* error);

}  // namespace host
