// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <cstddef>
#include <deque>

// The last texts the status field showed, each with the time it appeared, oldest first. A text is
// kept once for each time it appears, not for each tick that shows it.
class StatusHistory {
public:
    static constexpr std::size_t kKept = 50;

    // The field now shows the text, since the time. The same text as the newest is not added again.
    // True when it was added.
    bool Add(const QString& text, const QTime& at);
    std::size_t Size() const { return entries_.size(); }
    // "hh:mm:ss  text", one a line, oldest first.
    QStringList Lines() const;

private:
    struct Entry {
        QTime at;
        QString text;
    };
    std::deque<Entry> entries_;
};
