// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "port_diagnosis.h"

#include <string>

// The text of the box that says a port could not be opened: "Port Open Failed !" and, beneath
// it, why and what to do, where looking at the port told (nothing more for PortProblem::None).
std::string PortOpenFailureText(const host::PortDiagnosis& diagnosis, texts::Language language);
