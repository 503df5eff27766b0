// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "port_diagnosis.h"
#include "text_set.h"

#include <QString>
#include <QStringList>

// What the status field says when the chosen port could not be opened: a short text for the
// field itself, and the whole story (every holder with its process id, the lock file, the
// system's error) for the field's tool tip.
struct PortCauseText {
    QString shown;
    QString whole;
};

PortCauseText DescribePortProblem(const TextSet& texts, const host::PortDiagnosis& diagnosis);

// Every text the field itself can show for a port problem, each with the longest detail it is
// made for: a program name as long as the system keeps them (15 characters), the usual serial
// group, a user name of 12 characters. For fitting the field to its texts.
QStringList ShownPortCauseTexts(const TextSet& texts);
