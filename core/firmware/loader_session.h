// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boot_packet.h"
#include "cahf_image.h"
#include "loader_notification.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace firmware {

// Time since any fixed start; the session never reads a clock.
using LoaderTime = std::chrono::milliseconds;

struct LoaderOutput {
    std::vector<std::uint8_t> send;                 // to write now, in this order
    std::vector<LoaderNotification> notifications;  // to report, in this order
};

// One firmware upgrade, host side, without any I/O or clock: received bytes and the time go in,
// bytes to send and notifications come out. It asks the running gimbal to enter its boot loader
// and says hello until the boot loader answers (which also covers a gimbal already sitting in its
// boot loader), checks the device type (31 on a mismatch, before anything is erased), erases,
// sends the image in numbered blocks that are each acknowledged, and finally has the boot loader
// verify the whole image and commit it (27). A request without its reply is sent again after its
// time-out, a bounded number of times; a refusal or the last time-out ends in 32. Progress (11)
// is the whole percent of the image bytes acknowledged, reported once per new percent, from 0
// after the erase to 100 before 27. Any thread may own a session; it is not shared.
class LoaderSession {
public:
    // How long a request waits for its reply, and how often it is sent in all. The hello goes
    // out often, for a gimbal that needs a moment to restart into its boot loader; an erase may
    // take the boot loader a while on a large flash.
    struct RequestTiming {
        std::chrono::milliseconds reply_timeout;
        int attempts;
    };
    static constexpr RequestTiming kHelloTiming{std::chrono::milliseconds{100}, 30};
    static constexpr RequestTiming kEraseTiming{std::chrono::milliseconds{5000}, 2};
    static constexpr RequestTiming kBlockTiming{std::chrono::milliseconds{500}, 5};
    static constexpr RequestTiming kFinishTiming{std::chrono::milliseconds{2000}, 3};

    // `header` and `payload` are those of an image that CheckCahfImage accepted.
    LoaderSession(const CahfHeader& header, std::span<const std::uint8_t> payload);

    LoaderOutput Begin(LoaderTime now);
    LoaderOutput Receive(std::span<const std::uint8_t> bytes, LoaderTime now);
    // Call once the deadline has come.
    LoaderOutput Tick(LoaderTime now);
    // Ends the session without a notification; returns the request that tells the boot loader to
    // drop the new image and start the old one (nothing when the session had already ended).
    std::vector<std::uint8_t> Stop();
    // The line has failed (device gone, read or write refused): ends the session with 32.
    LoaderOutput LineLost();
    // The device is back on a new line after it left (a board with native USB leaves the bus
    // when it restarts into its boot loader): what arrived half on the old line is forgotten and
    // the request awaiting its reply goes out again at once, as one of its attempts; with none
    // left, ends with 32. Call it instead of Tick once the line is back: however long the gap,
    // it costs this one attempt.
    LoaderOutput LineReplaced(LoaderTime now);

    // When Tick is due; nothing once the session has ended.
    std::optional<LoaderTime> Deadline() const;
    bool Finished() const { return stage_ == Stage::Finished; }

private:
    enum class Stage {
        Hello,
        Erase,
        Blocks,
        Finish,
        Finished,
    };

    void Handle(std::uint8_t type, std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out);
    void HandleHello(std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out);
    void HandleStatus(std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out);
    void SendRequest(Stage stage, RequestTiming timing, std::vector<std::uint8_t> request, LoaderTime now,
                     LoaderOutput& out);
    void SendAgain(LoaderTime now, LoaderOutput& out);
    void SendBlock(LoaderTime now, LoaderOutput& out);
    void ReportProgress(LoaderOutput& out);
    void End(std::int32_t notice_kind, LoaderOutput& out);
    LoaderNotification Notification(std::int32_t notice_kind) const;

    CahfHeader header_;
    std::vector<std::uint8_t> payload_;
    BootPacketDecoder decoder_{BootDirection::FromBootLoader};
    Stage stage_ = Stage::Hello;
    std::vector<std::uint8_t> request_;  // the request awaiting its reply, sent again on time-out
    RequestTiming timing_ = kHelloTiming;
    LoaderTime sent_at_{0};
    int attempts_ = 0;
    std::uint32_t block_ = 0;
    std::uint32_t acknowledged_ = 0;
    std::int32_t reported_percent_ = -1;
    std::int32_t gimbal_device_type_ = -1;
    bool started_ = false;
};

}  // namespace firmware
