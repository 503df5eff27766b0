// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <string_view>

// The live plot's saves, through the atomic-file helper: the old file is replaced whole by the new
// one or, when anything fails (a full disk included), left as it was. Each returns why it failed,
// or an empty text when the file was written.
QString SaveReplacing(const QString& path, std::string_view contents);
QString SavePngReplacing(const QString& path, const QImage& picture);
