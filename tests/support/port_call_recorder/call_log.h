// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace port_call_recorder {

// Names the file that LogCall appends to (PORT_CALL_LOG); read once before anything is recorded.
void LoadLogPath(const char* path);

// Whether the call in hand may be recorded: the recorder has been set up, and the call is not one
// the recorder itself makes while recording another. Held for as long as the recording takes.
class Recording {
public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    explicit operator bool() const { return active_; }

    // From then on calls are recorded.
    static void Start();

private:
    bool active_;
};

// Appends "<call> <device> [<detail>] -> <result> [<errno name>]" to the log as one write, so that
// the lines of threads and of processes sharing the log never interleave.
void LogCall(const char* call, int device, const char* detail, long result, int error);

}  // namespace port_call_recorder
