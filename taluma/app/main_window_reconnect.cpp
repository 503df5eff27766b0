// SPDX-License-Identifier: GPL-3.0-or-later
// An open device that vanishes (a cable pulled, an adapter reset) is waited for on the port watch:
// when the same device comes back (by its identity), wherever the system now lists it, it is
// opened again and the conversation starts afresh with a parameter download, as "Open Port" would
// start it. Changes the gimbal does not hold yet are the user's work: that download then renews
// only what the window knows of the gimbal, and the marks show what now differs.
#include "main_window.h"

#include "port_diagnosis.h"
#include "port_identity.h"
#include "port_return.h"
#include "serial_port_table.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

using namespace host;

namespace {

// A device back but not yet usable is looked at again after this.
constexpr std::chrono::milliseconds kLookAgain{200};

}  // namespace

void CVuzaduVizaRIDlg::SetUpPortReturn()
{
    m_serial_port.SetLossReceiver(OnSerialLoss);
}

// Also called from within the watch's own call: it is disarmed now and goes once that returned.
void CVuzaduVizaRIDlg::StopWaitingForPort()
{
    if (m_port_watch == nullptr)
        return;
    m_port_watch->Disarm();
    std::shared_ptr<PortWatchOnEventLoop> watch(std::move(m_port_watch));
    QMetaObject::invokeMethod(
        qApp, [watch] {}, Qt::QueuedConnection);
}

// On the receive or the transmit thread: the window acts on its own.
void CVuzaduVizaRIDlg::OnSerialLoss(QObject* owner)
{
    auto* window = static_cast<CVuzaduVizaRIDlg*>(owner);
    QMetaObject::invokeMethod(
        window, [window] { window->OnPortLost(); }, Qt::QueuedConnection);
}

// A loss reported for a port closed meanwhile, or opened again since, is old news.
void CVuzaduVizaRIDlg::OnPortLost()
{
    if (!m_port_open || m_port_watch != nullptr || (m_serial_port.IsOpen() && m_serial_port.IsReceiving()))
        return;
    m_serial_port.Close();
    m_session.OnPortLost();
    EnableCommandButtons(false);
    m_port_watch = std::make_unique<PortWatchOnEventLoop>([this] { LookForLostPort(); });
    LookForLostPort();
}

// The device is opened only once it is listed and nothing is seen holding it: a device that has
// just come back may still be probed by another program, or have its permissions being set.
void CVuzaduVizaRIDlg::LookForLostPort()
{
    if (m_port_watch == nullptr)
        return;
    const std::vector<SerialPortEntry>& table = m_port_watch->Ports();
    const int found = FindReturnedPort({}, table, m_open_port_identity, SameDevice::ByIdentity);
    if (found < 0)
        return;
    const std::string device = table[static_cast<std::size_t>(found)].devicePath;
    if (LookAtPort(device).problem != PortProblem::None) {
        m_port_watch->CallAgainAfter(kLookAgain);
        return;
    }
    m_transmitter.Stop();
    const bool opened = m_serial_port.OpenDevice(device);
    if (opened)
        m_session.OnPortReturned(m_unsent.any());
    StartTransmitter();
    if (!opened) {
        // A quiet failure is tried again; a failed set-up has shown its box and ends the wait.
        if (m_serial_port.LastOpenError() == 0)
            ShowPortState(false);
        else
            m_port_watch->CallAgainAfter(kLookAgain);
        return;
    }
    StopWaitingForPort();
    RefreshPortList();
    ChooseRememberedPort();
    ShowPortState(true);
}
