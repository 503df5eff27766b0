// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A pseudo-terminal pair for one test: the code under test opens the slave by its name, the
// test plays the far end on the master (non-blocking) and may keep its own descriptor of the
// slave for inspecting the line. Both ends are closed, and the link made by LinkAsVirtualPort
// removed, when the pair goes.
class PseudoTerminal {
public:
    enum class Mode {
        AsOpened,  // the system's defaults: a cooked line, as an adapter may come
        Raw,       // every byte passes unaltered from the start
    };

    explicit PseudoTerminal(Mode mode = Mode::AsOpened);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }
    const std::string& slaveName() const { return slave_name_; }

    // Links the slave into the virtual-port directory (made when missing) as `name`; the link's
    // full path, or empty after a failure that the test has been told of.
    std::string LinkAsVirtualPort(const std::string& name);

    // The adapter pulled out: the master goes, and the program's side of the line hangs up.
    void CloseMaster();
    void CloseSlave();

    // Whether a descriptor of this process other than slave() is open on the slave device:
    // whether the program under test holds the line. Closed means let go of: nothing it does
    // afterwards can reach the line.
    bool HeldByProgram() const;

    // Everything the program has written so far, without waiting.
    std::vector<std::uint8_t> ReadAvailable();
    // Exactly `count` bytes from the master, processing Qt events while waiting; what came when
    // a generous deadline passed, with a failure reported.
    std::vector<std::uint8_t> Read(std::size_t count);
    // All the bytes onto the master, waiting for room as the program reads.
    void Write(std::span<const std::uint8_t> bytes);

private:
    int master_ = -1;
    int slave_ = -1;
    dev_t device_ = 0;
    std::string slave_name_;
    std::string link_;
    std::vector<std::uint8_t> unread_;
};
