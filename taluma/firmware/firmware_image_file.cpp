// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware_image_file.h"

#include <QByteArray>
#include <QFile>

using namespace firmware;

// One byte beyond the largest valid image is enough to tell that a file is too long.
FirmwareImageFile::FirmwareImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check_.fault = CahfFault::ShortHeader;
        return;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kCahfHeaderSize + kCahfMaxPayloadLength + 1));
    readable_ = file.error() == QFileDevice::NoError;
    bytes_.assign(bytes.begin(), bytes.end());
    check_ = CheckCahfImage(bytes_);
}
