// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_history.h"

#include <algorithm>
#include <utility>

namespace messages {

// Keeps messages in a deque bounded by the capacity, the oldest at the front. A capacity of 0 is
// raised to 1, so that Add never pops from an empty deque.
MessageHistory::MessageHistory(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1))
{}

bool MessageHistory::Add(std::int64_t time_ms, std::string text, std::uint32_t colour)
{
    // An empty text counts as blank too, since all_of holds for an empty range.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return false;
    if (m_messages.size() == m_capacity)
        m_messages.pop_front();
    m_messages.push_back({time_ms, std::move(text), colour});
    return true;
}

void MessageHistory::Clear()
{
    m_messages.clear();
}

}  // namespace messages
