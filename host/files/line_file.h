// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// A file that grows a line at a time, as a recording does: each line goes to the file whole, with
// its line end, in one write, so that whatever stops the program the file ends with a whole line.
// A write that fails part-way (a full disk, a file-size limit) is cut back off the file: the line
// is not in it, the file is closed and Failure() says why.
class LineFile {
public:
    LineFile() = default;
    ~LineFile() { Close(); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties the file at path; false, with Failure() saying why, when it cannot.
    bool Open(const std::string& path);
    // line (without its line end) and "\n"; false, closed, when it could not be written whole.
    bool AppendLine(std::string_view line);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    // The call that failed and the system's reason, as "write: No space left on device"; empty
    // while nothing has failed since Open.
    const std::string& Failure() const { return failure_; }

private:
    bool Fail(const char* call);

    int fd_ = -1;
    std::uint64_t size_ = 0;  // whole lines written
    std::string line_;        // the line being written with its end, kept for its storage
    std::string failure_;
};

}  // namespace host
