// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_dialogs.h"

// The files the live plot and the telemetry recording write: comma-separated values and pictures.
FileType CsvFileType();
FileType PngFileType();
