// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_link.h"

#include "frame_layout.h"
#include "host_frame.h"
#include "parameter_text.h"

using namespace gimbal;

namespace gimbalctl {

namespace {

// Runs both directions of the frame link without a window. Received bytes go through the
// synchroniser to OnBlock, which checks the CRC, counts, keeps download blocks and passes the
// block to the session. NextFrame builds and seals the transmit record from the session's current
// command and mode. Both directions share the parameter set, while selectors and flags wait in the
// view's integers_ until CaptureSelectors copies them over.
constexpr std::int32_t kNothingChosen = -1;
constexpr int kNothingChosenByte = 255;

}  // namespace

void ToolGimbalView::ShowStatus(std::uint32_t colour, int text_number)
{
    last_status_ = {colour, text_number};
}

void ToolGimbalView::Load(const ParameterSet& reals, const std::array<std::int32_t, kParameterCount>& integers)
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        switch (parameter.kind) {
        case ParameterKind::Number:
        case ParameterKind::Ratio:
            parameters_.SetReal(row, reals.Real(row));
            break;
        case ParameterKind::Selector:
            SetListSelection(parameter.control, integers[row]);
            break;
        case ParameterKind::Flag:
            SetCheckState(parameter.control, integers[row]);
            break;
        }
    }
    RefreshParameterFields();
}

void ToolGimbalView::RefreshParameterFields()
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        if (!IsReal(parameter.kind))
            continue;
        // The clamp follows the parse, so a value that the text form rounds past a limit is pulled
        // back into range.
        const double shown = ParseNumber(FormatParameter(parameter, parameters_.Real(row)));
        parameters_.SetReal(row, ClampToRange(shown, parameter.min, parameter.max).value);
    }
}

void ToolGimbalView::CaptureSelectors()
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (!IsReal(kParameterTable[row].kind))
            parameters_.SetInteger(row, integers_[row]);
    }
}

void ToolGimbalView::SetListSelection(int control, int index)
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        // Positions 0 to 254 are kept; -1, 255 and 300 all become -1.
        if (kParameterTable[row].control == control)
            integers_[row] = index >= 0 && index < kNothingChosenByte ? index : kNothingChosen;
    }
}

void ToolGimbalView::SetCheckState(int control, int state)
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        if (kParameterTable[row].control == control)
            integers_[row] = state != 0 ? 1 : 0;
    }
}

// A link exists only while its port is open.
GimbalLink::GimbalLink() : synchroniser_([this](const FrameBytes& block) { OnBlock(block); })
{
    session_.WatchOpenPort();
}

const FrameBytes& GimbalLink::NextFrame()
{
    session_.WatchdogTick();
    const CommandAndMode now = session_.CurrentCommandAndMode();
    BuildHostFrame(record_, now.command_code, now.frame_mode, parameters_);
    SealFrame(record_);
    // Copied after sealing, so the kept block is exactly the frame returned. A later frame in the
    // same mode replaces it.
    if (now.frame_mode == ModeUpload1 || now.frame_mode == ModeUpload2)
        sent_[now.frame_mode - ModeUpload1] = record_;
    ++health_.frames_sent;
    return record_;
}

void GimbalLink::Receive(std::span<const std::uint8_t> bytes)
{
    synchroniser_.Feed(bytes.data(), bytes.size());
}

void GimbalLink::OnBlock(const FrameBytes& block)
{
    if (!FrameCrcIsValid(block.data())) {
        ++health_.crc_failures;
        return;
    }
    ++health_.frames_received;
    // Read before OnGimbalFrame, which may move the session on to another mode; read afterwards,
    // the echo could be compared with the wrong mode.
    const std::uint8_t mode = session_.FrameMode();
    if (block[kModeByte] == mode) {
        if (mode == ModeDownload1 || mode == ModeDownload2)
            received_[mode - ModeDownload1] = block;
        if (mode == ModeStatus)
            ++health_.status_pages;
        if (mode == ModeCells)
            ++health_.cell_pages;
    }
    // The session gets each block with a valid CRC, even when its mode byte differs from the
    // current mode.
    session_.OnGimbalFrame(block.data());
}

void GimbalLink::ForgetBlocks()
{
    // Afterwards SentBlock and ReceivedBlock return empty optionals until new frames are kept.
    for (auto& frame : sent_)
        frame.reset();
    for (auto& frame : received_)
        frame.reset();
}

GimbalLink::Health GimbalLink::LinkHealth() const
{
    Health health = health_;
    // These two counts are kept by the synchroniser and the session, so they are filled into the
    // copy on request.
    health.resynchronisations = synchroniser_.Statistics().resynchronisations;
    health.link_losses = session_.LinkLosses();
    return health;
}

}  // namespace gimbalctl
