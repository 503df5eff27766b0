// SPDX-License-Identifier: GPL-3.0-or-later
// Port selection and connection: the port list and the port button.
#include "main_window.h"

#include "filled_text.h"
#include "list_choice.h"
#include "message_boxes.h"
#include "port_diagnosis.h"
#include "port_identity.h"
#include "port_open_failure_text.h"
#include "serial_port_table.h"
#include "text_table.h"
#include "vuzaduvizari_app.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// Where name belongs in a table kept in case-insensitive alphabetical order of names: after the
// entries that sort before it or equal to it, so that entries added in table order keep that order.
std::size_t SortedPosition(const std::vector<SerialPortEntry>& table, const std::string& name)
{
    const QString key = QString::fromStdString(name);
    std::size_t position = table.size();
    while (position > 0 &&
           QString::compare(QString::fromStdString(table[position - 1].name), key, Qt::CaseInsensitive) > 0)
        --position;
    return position;
}

int NoteText(PortNote note)
{
    return note == PortNote::SystemConsole ? IDS_PORT_NOTE_SYSTEM_CONSOLE : IDS_PORT_NOTE_NO_DEVICE;
}

}  // namespace

bool CVuzaduVizaRIDlg::IsPortOpen() const
{
    return m_port_open;
}

void CVuzaduVizaRIDlg::ShowPortState(bool open)
{
    if (!open) {
        StopWaitingForPort();
        m_telemetry_feed.OnPortClosed();
        ShowRecordingState();
    }
    m_port_open = open;
    EnableCommandButtons(open);
    m_controls->SetCaption(IDC_PORT_BUTTON, Text(open ? IDS_CLOSE_PORT : IDS_OPEN_PORT));
    ShowValuesCurrent();
}

// Entries are sorted by the port's name and show its label (name, product, serial number),
// which may be far wider than the list: the popup widens to show every entry whole.
void CVuzaduVizaRIDlg::RefreshPortList()
{
    m_port_list->clear();
    m_port_table.clear();
    m_port_count = 0;
    for (const SerialPortEntry& port : ListSerialPorts()) {
        const std::size_t position = SortedPosition(m_port_table, port.name);
        QString label = QString::fromStdString(PortLabel(port));
        if (!MayChooseByDefault(port))
            label += QStringLiteral(" (") + Text(NoteText(port.note)) + QStringLiteral(")");
        m_port_list->insertItem(static_cast<int>(position), label);
        m_port_table.insert(m_port_table.begin() + static_cast<std::ptrdiff_t>(position), port);
        ++m_port_count;
    }
    m_port_list->setCurrentIndex(-1);
    QAbstractItemView* popup = m_port_list->view();
    popup->setMinimumWidth(popup->sizeHintForColumn(0) + 2 * popup->frameWidth() +
                           popup->verticalScrollBar()->sizeHint().width());
}

void CVuzaduVizaRIDlg::ChooseRememberedPort()
{
    const int remembered = FindPortByIdentity(m_port_table, m_port_identity);
    const int position = remembered >= 0 ? remembered : m_port_index;
    // The system's own ports are never chosen for the user, wherever the settings point.
    const bool choosable = position >= 0 && position < m_port_count &&
                           MayChooseByDefault(m_port_table[static_cast<std::size_t>(position)]);
    m_port_list->setCurrentIndex(choosable ? position : -1);
    m_port_number = SelectedPortNumber();
    // Settings from before identities were kept: the device at the position becomes the one
    // remembered. A remembered device that is away stays remembered until the user chooses.
    if (m_port_identity.empty())
        m_port_identity = ChosenPortIdentity();
}

std::string CVuzaduVizaRIDlg::ChosenPortIdentity() const
{
    if (m_port_index < 0 || m_port_index >= static_cast<int>(m_port_table.size()))
        return {};
    return PortIdentityKey(m_port_table[static_cast<std::size_t>(m_port_index)]);
}

// The start names the port; the end may be cut off. The entry stays selected from its end back
// to its start: typing replaces it, and the focus leaves it so (an edit that gets the focus with
// nothing selected selects all, which moves it to the end).
void CVuzaduVizaRIDlg::ShowChosenPort()
{
    const int chosen = ChosenPosition(m_port_list);
    m_port_list->setToolTip(chosen >= 0 ? m_port_list->itemText(chosen) : QString());
    QLineEdit* edit = m_port_list->lineEdit();
    edit->setSelection(edit->text().length(), -edit->text().length());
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
    ChooseRememberedPort();
}

// Another choice closes the open port on purpose, though without the button's changes.
void CVuzaduVizaRIDlg::OnPortListChanged()
{
    if (IsPortOpen()) {
        m_serial_port.Close();
        m_session.OnPortClosedByNewChoice();
        ShowPortState(false);
    }
    m_port_number = SelectedPortNumber();
    m_port_identity = ChosenPortIdentity();
    ShowChosenPort();
}

// A device that cannot be opened is looked at (never opened) to tell the user why.
void CVuzaduVizaRIDlg::OnPortButton()
{
    if (!IsPortOpen()) {
        if (!MayOpenChosenPort())
            return;
        // The transmit thread pauses while the port opens: a frame it built just before the stop
        // command was set must not become the first frame of the new connection.
        m_transmitter.Stop();
        const std::string device = PortDevicePath(m_port_number);
        const bool opened = m_serial_port.OpenDevice(device);
        if (opened)
            m_session.OnPortOpened();
        StartTransmitter();
        if (!opened) {
            const int error = m_serial_port.LastOpenError();
            const PortDiagnosis diagnosis = error != 0 ? DiagnoseOpenFailure(device, error) : PortDiagnosis{};
            ShowMessageBox(this, QString::fromStdString(PortOpenFailureText(diagnosis, m_app.TextLanguage())),
                           QString::fromStdString(m_app.BaseName()), BoxIcon::None);
            return;
        }
        m_open_port_identity = PortIdentityKey(m_port_table[static_cast<std::size_t>(m_port_number - 1)]);
        ShowPortState(true);
        return;
    }
    m_serial_port.Close();
    m_session.OnPortClosedByUser();
    ShowPortState(false);
}

// The system's console or a UART with no chip is opened only when the user says so: opening it
// would set the console's line to 115200 raw and send it frames every 10 ms.
bool CVuzaduVizaRIDlg::MayOpenChosenPort()
{
    if (m_port_number < 1 || m_port_number > static_cast<int>(m_port_table.size()))
        return true;
    const SerialPortEntry& port = m_port_table[static_cast<std::size_t>(m_port_number - 1)];
    if (MayChooseByDefault(port))
        return true;
    const std::string question = FillText(LookupText(IDS_OPEN_SYSTEM_PORT, m_app.TextLanguage()),
                                          {port.name, Text(NoteText(port.note)).toStdString()});
    return AskYesNo(this, QString::fromStdString(question), QString::fromStdString(m_app.BaseName()));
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
