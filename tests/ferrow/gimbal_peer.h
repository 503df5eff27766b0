#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

using WireFrame = std::array<std::uint8_t, 47>;

// A gimbal on the other end of a real pseudo-terminal. Its slave side is linked into the
// virtual port directory, so the window lists it under the link's full path. The peer answers
// each host frame like a gimbal: it echoes the command, returns its channel map and live values,
// keeps the map written to it and reports the save status it is told to.
class GimbalPeer {
public:
    GimbalPeer();
    ~GimbalPeer();
    GimbalPeer(const GimbalPeer&) = delete;
    GimbalPeer& operator=(const GimbalPeer&) = delete;

    const QString& linkPath() const { return m_linkPath; }
    int slaveFd() const { return m_slave; }

    // The next frame the tool wrote, processing Qt events while waiting.
    WireFrame NextHostFrame();

    // Writes bytes to the tool and waits until it has read them.
    void Send(const std::vector<std::uint8_t>& bytes);

    // The gimbal's answer to a host frame (the model below), with its checksum.
    WireFrame Answer(const WireFrame& host);

    // Takes the master side away, as when an adapter is pulled out.
    void Hangup();
    // A new line under the same link, as when the adapter comes back after a Hangup.
    void Return();

    // The gimbal's state.
    std::array<std::uint8_t, 16> storedMap {};
    std::array<std::int8_t, 16> liveValues {};
    std::uint16_t yaw = 0;
    std::uint16_t roll = 0;
    std::uint16_t pitch = 0;
    std::uint8_t saveStatus = 0;

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_linkPath;
    std::vector<std::uint8_t> m_received;
    std::array<std::uint8_t, 16> m_pendingMap {};
};
