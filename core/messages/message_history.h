// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace messages {

// One text as its status line showed it: when (milliseconds since the epoch, as the caller's
// clock gave them), the text (UTF-8) and its colour (0xBBGGRR).
struct Message {
    std::int64_t time_ms = 0;
    std::string text;
    std::uint32_t colour = 0;

    bool operator==(const Message&) const = default;
};

// The last texts a status line showed, oldest first, at most Capacity() of them: when full, the
// oldest goes for the newest. A text of nothing but blanks (the line cleared) is not a message
// and is not kept. Not thread-safe: one owner adds, reads and clears.
class MessageHistory {
public:
    explicit MessageHistory(std::size_t capacity);

    // False when the text was blank and nothing was kept.
    bool Add(std::int64_t time_ms, std::string text, std::uint32_t colour);
    void Clear();

    std::size_t Capacity() const { return m_capacity; }
    std::size_t Size() const { return m_messages.size(); }
    bool Empty() const { return m_messages.empty(); }
    // 0 is the oldest kept, Size() - 1 the newest.
    const Message& At(std::size_t index) const { return m_messages.at(index); }
    const Message& Newest() const { return m_messages.back(); }

private:
    std::size_t m_capacity;
    std::deque<Message> m_messages;
};

}  // namespace messages
