// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_side_writer.h"

#include "atomic_file.h"

using namespace gimbal;

// Keeps a recording's parameter and event files in step with what happens while it runs. events_
// holds the log in memory, and the event methods add to it and then write its whole text out
// again. Start must come first: without events_ those methods return an empty text and do nothing,
// and Stop puts the writer back in that state. held_ is the last known parameter set, against
// which an upload is compared.
std::string RecordingSideWriter::Start(const std::string& csv_path, std::string_view started_utc,
                                       const ParameterSet* held)
{
    files_ = SideFilesOf(csv_path);
    events_.emplace(started_utc);
    held_.reset();
    if (held != nullptr) {
        if (std::string failure = WriteParameters(*held); !failure.empty())
            return failure;
    }
    return WriteEvents();
}

void RecordingSideWriter::Stop()
{
    events_.reset();
    held_.reset();
}

std::string RecordingSideWriter::WriteParameters(const ParameterSet& held)
{
    held_ = held;
    std::string error;
    if (!host::ReplaceFileContents(files_.parameters, RecordingParameterFileText(held), &error))
        return error;
    return {};
}

std::string RecordingSideWriter::WriteEvents()
{
    std::string error;
    if (!host::ReplaceFileContents(files_.events, events_->Text(), &error))
        return error;
    return {};
}

std::string RecordingSideWriter::GimbalParameters(double seconds, const ParameterSet& held, bool uploaded)
{
    if (!Running())
        return {};
    // No set was known at the start: this first one goes into the parameter file and is logged as
    // read, even when it came from an upload, as there is nothing to compare it with.
    if (!held_) {
        if (std::string failure = WriteParameters(held); !failure.empty())
            return failure;
        events_->ParametersRead(seconds);
        return WriteEvents();
    }
    if (!uploaded) {
        held_ = held;
        return {};
    }
    // The old set must still be in held_ here, or no key would differ.
    events_->Upload(seconds, *held_, held);
    held_ = held;
    return WriteEvents();
}

std::string RecordingSideWriter::LinkLost(double seconds)
{
    if (!Running())
        return {};
    events_->LinkLost(seconds);
    return WriteEvents();
}

std::string RecordingSideWriter::LinkReturned(double seconds)
{
    if (!Running())
        return {};
    events_->LinkReturned(seconds);
    return WriteEvents();
}

std::string RecordingSideWriter::Command(double seconds, std::string_view outcome)
{
    if (!Running())
        return {};
    events_->Command(seconds, outcome);
    return WriteEvents();
}
