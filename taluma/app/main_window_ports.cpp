// SPDX-License-Identifier: GPL-3.0-or-later
// Port selection and connection: the port list and the port button.
#include "main_window.h"

#include "list_choice.h"
#include "message_boxes.h"
#include "serial_port_table.h"
#include "vuzaduvizari_app.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Where name belongs in a list kept in case-insensitive alphabetical order: after the entries
// that sort before it or equal to it, so that entries added in table order keep that order.
int SortedPosition(const QComboBox* list, const QString& name)
{
    int position = list->count();
    while (position > 0 && QString::compare(list->itemText(position - 1), name, Qt::CaseInsensitive) > 0)
        --position;
    return position;
}

}  // namespace

bool CVuzaduVizaRIDlg::IsPortOpen() const
{
    return m_controls->Caption(IDC_PORT_BUTTON) == Text(IDS_CLOSE_PORT);
}

void CVuzaduVizaRIDlg::RefreshPortList()
{
    m_port_list->clear();
    m_port_table.clear();
    m_port_count = 0;
    for (const SerialPortEntry& port : ListSerialPorts()) {
        const QString name = QString::fromStdString(port.name);
        const int position = SortedPosition(m_port_list, name);
        m_port_list->insertItem(position, name);
        m_port_table.insert(m_port_table.begin() + position, port);
        ++m_port_count;
    }
    m_port_list->setCurrentIndex(-1);
}

// A port's number is 1 + its position in the list; the port and the firmware loader open the
// device that the list showed at that position (PortDevicePath).
int CVuzaduVizaRIDlg::SelectedPortNumber()
{
    m_port_index = ChosenPosition(m_port_list);
    if (m_port_index >= 0 && m_port_index < m_port_count)
        return m_port_index + 1;
    return 0;
}

std::string CVuzaduVizaRIDlg::PortDevicePath(int port_number) const
{
    if (port_number < 1 || port_number > static_cast<int>(m_port_table.size()))
        return {};
    return m_port_table[static_cast<std::size_t>(port_number - 1)].devicePath;
}

void CVuzaduVizaRIDlg::OnPortListDropDown()
{
    RefreshPortList();
    m_port_list->setCurrentIndex(m_port_index >= 0 && m_port_index < m_port_count ? m_port_index : -1);
    m_port_number = SelectedPortNumber();
}

void CVuzaduVizaRIDlg::OnPortListChanged()
{
    if (IsPortOpen()) {
        m_serial_port.Close();
        EnableCommandButtons(false);
        m_controls->SetCaption(IDC_PORT_BUTTON, Text(IDS_OPEN_PORT));
    }
    m_port_number = SelectedPortNumber();
}

void CVuzaduVizaRIDlg::OnPortButton()
{
    if (m_controls->Caption(IDC_PORT_BUTTON) == Text(IDS_OPEN_PORT)) {
        // The transmit thread pauses while the port opens: a frame it built just before the stop
        // command was set must not become the first frame of the new connection.
        m_transmitter.Stop();
        const bool opened = m_serial_port.OpenDevice(PortDevicePath(m_port_number));
        if (opened)
            m_session.OnPortOpened();
        StartTransmitter();
        if (!opened) {
            ShowMessageBox(this, Text(IDS_PORT_OPEN_FAILED), QString::fromStdString(m_app.BaseName()), BoxIcon::None);
            return;
        }
        EnableCommandButtons(true);
        m_controls->SetCaption(IDC_PORT_BUTTON, Text(IDS_CLOSE_PORT));
        return;
    }
    m_serial_port.Close();
    m_session.OnPortClosedByUser();
    EnableCommandButtons(false);
    m_controls->SetCaption(IDC_PORT_BUTTON, Text(IDS_OPEN_PORT));
}

// The list opens on a click on its arrow (the edit part takes clicks on the text) or on F4,
// Alt+Down and Alt+Up; the entries are refreshed before it shows them.
bool CVuzaduVizaRIDlg::IsPortListOpening(QObject* watched, QEvent* event) const
{
    if (m_port_list == nullptr || (watched != m_port_list && watched != m_port_list->lineEdit()))
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        return watched == m_port_list;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F4 ||
           ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
}
