// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channel_rows.h"
#include "line_session.h"
#include "sbus_link.h"
#include "tick_steps.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gimbalctl {

// The operations of gimbalctl on the S.Bus tool's 47-byte link, each a LineSession over one
// SbusLink driven by the window's own tick steps, so that the read, write and save cycles are
// the ones the S.Bus tool runs.
class SbusOperation : public LineSession {
public:
    std::chrono::milliseconds TickPeriod() const override { return std::chrono::milliseconds{50}; }
    std::vector<std::uint8_t> Tick(LineTime now) override;
    std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> bytes, LineTime now) override;
    bool Finished() const override { return finished_; }

    // The channel of every row (0: none) as the gimbal last reported them.
    std::array<std::uint8_t, sbus::kChannelRowCount> ReadBackChannels() const;

protected:
    // Called once the gimbal's channel map has been read (again).
    virtual void OnMapRead() = 0;
    // Called after every received chunk.
    virtual void OnReceived() {}

    sbus::SbusLink link_;
    sbus::TickFlags flags_;
    bool finished_ = false;
};

// Reads the channel map.
class SbusGetOperation : public SbusOperation {
private:
    void OnMapRead() override { finished_ = true; }
};

// One requested assignment: a row of the channel table and its channel (1-18).
using ChannelAssignment = std::pair<std::size_t, int>;

// Reads the map, applies the assignments one after the other with the S.Bus tool's conflict
// rule, writes the result, reads it back and compares. A conflict refuses the whole request
// before anything is written.
class SbusSetOperation : public SbusOperation {
public:
    enum class Result { Pending, Verified, Conflict, Mismatch };

    explicit SbusSetOperation(std::vector<ChannelAssignment> assignments);

    Result Outcome() const { return result_; }
    // For a conflict: the row whose channel was requested and the row that already has it.
    std::pair<std::size_t, std::size_t> ConflictRows() const { return conflict_; }
    const std::array<std::uint8_t, sbus::kChannelRowCount>& Requested() const { return requested_; }

private:
    void OnMapRead() override;

    std::vector<ChannelAssignment> assignments_;
    bool written_ = false;
    Result result_ = Result::Pending;
    std::pair<std::size_t, std::size_t> conflict_{};
    std::array<std::uint8_t, sbus::kChannelRowCount> requested_{};
};

// Asks the gimbal to store its parameters and waits for its answer.
class SbusSaveOperation : public SbusOperation {
public:
    // Nothing until the gimbal has answered; then whether it stored.
    std::optional<bool> Stored() const { return stored_; }

private:
    // As from the window's save button: asked once the map has been read, while the live
    // values are polled, whose echoes leave the answer's message standing.
    void OnMapRead() override { link_.requestSave(); }
    void OnReceived() override;

    std::optional<bool> stored_;
};

}  // namespace gimbalctl
