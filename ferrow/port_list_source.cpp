// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_list_source.h"

#include <utility>

PortListSource::PortListSource(const std::string& deviceDirectory, Enumerator systemPorts, Enumerator virtualPorts)
    : m_deviceWatch(deviceDirectory)
    , m_systemPorts(std::move(systemPorts))
    , m_virtualPorts(std::move(virtualPorts))
{
}

QStringList PortListSource::Names()
{
    if (m_deviceWatch.TakeChanges())
        m_questionsToEnumerate = kSettleQuestions;
    if (m_questionsToEnumerate > 0) {
        --m_questionsToEnumerate;
        m_systemNames = m_systemPorts();
    }
    return m_systemNames + m_virtualPorts();
}
