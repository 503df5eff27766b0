// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_types.h"

// Returns a filter text, a wildcard pattern and a bare extension for each kind, all spelling the
// same extension.
FileType ParameterFileType()
{
    return {QStringLiteral("qzpf file(*.qzpf)"), QStringLiteral("*.qzpf"), QStringLiteral("qzpf")};
}

FileType FirmwareFileType()
{
    return {QStringLiteral("cahf file(*.cahf)"), QStringLiteral("*.cahf"), QStringLiteral("cahf")};
}
