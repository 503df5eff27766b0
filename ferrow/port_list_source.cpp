// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_list_source.h"

#include <utility>

// Joins a cached list of system ports with a fresh list of virtual ports. The constructor only
// stores the two enumerators and sets up the watch; Ports does the listing. A countdown there
// decides whether the system enumerator runs or the cache answers.
PortListSource::PortListSource(const std::string& deviceDirectory, Enumerator systemPorts, Enumerator virtualPorts)
    : device_watch_(deviceDirectory)
    , system_ports_(std::move(systemPorts))
    , virtual_ports_(std::move(virtualPorts))
{}

PortListSource::Entries PortListSource::Ports()
{
    // A change resets the countdown rather than adding to it: with 20, this question and the next
    // 19 enumerate, and another change meanwhile starts again at 20.
    if (device_watch_.TakeChanges())
        questions_to_enumerate_ = kSettleQuestions;
    if (questions_to_enumerate_ > 0) {
        --questions_to_enumerate_;
        system_entries_ = system_ports_();
    }
    // Appending to a copy keeps virtual ports out of the cache, where they would pile up with each
    // question.
    Entries entries = system_entries_;
    const Entries virtualEntries = virtual_ports_();
    entries.insert(entries.end(), virtualEntries.begin(), virtualEntries.end());
    return entries;
}
