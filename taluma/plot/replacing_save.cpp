// SPDX-License-Identifier: GPL-3.0-or-later
#include "replacing_save.h"

#include "atomic_file.h"

#include <QBuffer>
#include <QByteArray>

#include <string>

// Saves text or a picture by handing finished bytes to ReplaceFileContents, and returns its error
// text on failure.
QString SaveReplacing(const QString& path, std::string_view contents)
{
    std::string error;
    if (host::ReplaceFileContents(path.toStdString(), contents, &error))
        return {};
    return QString::fromStdString(error);
}

QString SavePngReplacing(const QString& path, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failure here returns before the file at path is
    // touched.
    if (!picture.save(&buffer, "PNG"))
        return QStringLiteral("PNG: the picture could not be encoded");
    return SaveReplacing(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
