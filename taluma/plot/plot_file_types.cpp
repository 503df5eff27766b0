// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_file_types.h"

// Each file type is given as a label with its pattern, the pattern alone and the bare extension.
FileType CsvFileType()
{
    return {QStringLiteral("csv file(*.csv)"), QStringLiteral("*.csv"), QStringLiteral("csv")};
}

FileType PngFileType()
{
    return {QStringLiteral("png file(*.png)"), QStringLiteral("*.png"), QStringLiteral("png")};
}
