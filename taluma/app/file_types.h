// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_dialogs.h"

// The two kinds of file the window opens, as its file dialogs offer them and as a file handed to
// the program is recognised: parameter files (.qzpf) and firmware images (.cahf).
FileType ParameterFileType();
FileType FirmwareFileType();
