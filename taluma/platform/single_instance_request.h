// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The one-line requests a second copy sends to the running copy: "raise\n", or "open " with the
// bytes of an absolute path in base64 and "\n", so that any byte of a path travels as data.
// Plain functions of bytes: the socket is the caller's.

struct SingleInstanceRequest {
    enum class Kind {
        NotUnderstood,
        Raise,
        Open,
    };
    Kind kind = Kind::NotUnderstood;
    QByteArray path;  // Open: the path's bytes, absolute and free of NUL
};

// Room for an absolute path of PATH_MAX bytes in base64, with the request word.
inline constexpr qint64 kLongestSingleInstanceRequest = 6000;

// What line asks for. An open request whose path does not decode cleanly, is not absolute (it
// would be taken relative to this copy's working directory, not the asker's) or holds a NUL is
// not understood.
SingleInstanceRequest ParseSingleInstanceRequest(const QByteArray& line);

QByteArray MakeRaiseRequest();
// Nothing (an empty array) when the request would be longer than kLongestSingleInstanceRequest.
QByteArray MakeOpenRequest(const QByteArray& absolute_path);
