// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_history.h"

// Keeps a bounded queue of status texts: Add appends at the back unless the newest is equal, and
// Lines formats from the front.
bool StatusHistory::Add(const QString& text, const QTime& at)
{
    if (!entries_.empty() && entries_.back().text == text)
        return false;
    // Dropping the oldest first keeps the size within kKept.
    if (entries_.size() == kKept)
        entries_.pop_front();
    entries_.push_back({at, text});
    return true;
}

QStringList StatusHistory::Lines() const
{
    QStringList lines;
    for (const Entry& entry : entries_)
        lines.append(entry.at.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + entry.text);
    return lines;
}
