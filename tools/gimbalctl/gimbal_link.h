// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_envelope.h"
#include "frame_session.h"
#include "frame_synchroniser.h"
#include "gimbal_view.h"
#include "parameter_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace gimbalctl {

// What the window's controls would hold, for a program without a window: the status line, the
// list positions and check states that a download writes and an upload captures. Everything else
// the frame session shows is of no use on a command line.
class ToolGimbalView : public gimbal::GimbalView {
public:
    explicit ToolGimbalView(gimbal::ParameterSet& parameters) : parameters_(parameters) {}

    struct Status {
        std::uint32_t colour = 0;
        int text_number = 0;
    };
    // The last status text.
    const Status& LastStatus() const { return last_status_; }

    // Selectors and flags by table row, as the lists and check boxes hold them.
    const std::array<std::int32_t, gimbal::kParameterCount>& Integers() const { return integers_; }

    // What the window's load of a parameter file does: reals into the record, selectors and
    // flags into their lists and boxes, then the refresh of the edit fields.
    void Load(const gimbal::ParameterSet& reals, const std::array<std::int32_t, gimbal::kParameterCount>& integers);

    void ShowStatus(std::uint32_t colour, int text_number) override;
    void ShowGimbalState(int) override {}
    void WriteColouredField(int, std::uint32_t, const std::string&) override {}
    void SetControlText(int, const std::string&) override {}
    void ShowTelemetry(const std::vector<gimbal::TelemetryFieldText>&) override {}
    void SetLampColour(std::optional<std::uint32_t>) override {}
    void SetProgressPosition(std::int32_t) override {}
    // The edit fields' rule: each real is written as text and read back, limited to its range.
    void RefreshParameterFields() override;
    void CaptureSelectors() override;
    // Without a list of items, every position a byte can carry is kept except 255, which is
    // what an upload of "nothing chosen" (-1) sends.
    void SetListSelection(int control, int index) override;
    void SetCheckState(int control, int state) override;

private:
    gimbal::ParameterSet& parameters_;
    std::array<std::int32_t, gimbal::kParameterCount> integers_{};
    Status last_status_;
};

// The 80-byte link as the window runs it, without threads: the frame session with its mode
// handshake and acknowledgements, the receive synchroniser and the one transmit record. Besides,
// it keeps what a check of a transfer needs: the frames last sent in the two upload modes, the
// blocks last received in the two download modes, and counters of the link's health.
class GimbalLink {
public:
    GimbalLink();
    GimbalLink(const GimbalLink&) = delete;
    GimbalLink& operator=(const GimbalLink&) = delete;

    // The frame for this 10 ms tick; the watchdog counts the tick.
    const gimbal::FrameBytes& NextFrame();
    void Receive(std::span<const std::uint8_t> bytes);

    gimbal::FrameSession& Session() { return session_; }
    const gimbal::FrameSession& Session() const { return session_; }
    gimbal::ParameterSet& Parameters() { return parameters_; }
    const gimbal::ParameterSet& Parameters() const { return parameters_; }
    ToolGimbalView& View() { return view_; }
    const ToolGimbalView& View() const { return view_; }

    // Upload frames as sent (mode 1, mode 2) and download frames as received (echo 17, 18)
    // during the last transfer of each kind.
    const std::optional<gimbal::FrameBytes>& SentBlock(int block) const { return sent_[block == 1 ? 0 : 1]; }
    const std::optional<gimbal::FrameBytes>& ReceivedBlock(int block) const { return received_[block == 1 ? 0 : 1]; }
    void ForgetBlocks();

    struct Health {
        std::uint64_t frames_sent = 0;
        std::uint64_t frames_received = 0;  // blocks whose CRC checked
        std::uint64_t crc_failures = 0;     // blocks whose CRC did not
        std::uint64_t resynchronisations = 0;
        std::uint32_t link_losses = 0;  // the frame session's watchdog's count
        std::uint32_t status_pages = 0;
        std::uint32_t cell_pages = 0;
    };
    Health LinkHealth() const;

private:
    void OnBlock(const gimbal::FrameBytes& block);

    gimbal::ParameterSet parameters_;
    ToolGimbalView view_{parameters_};
    gimbal::FrameSession session_{parameters_, view_};
    gimbal::FrameSynchroniser synchroniser_;
    gimbal::FrameBytes record_{};
    std::optional<gimbal::FrameBytes> sent_[2];
    std::optional<gimbal::FrameBytes> received_[2];
    Health health_;
};

}  // namespace gimbalctl
