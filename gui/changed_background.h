// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The background that marks a control whose value is changed and not yet where it belongs: the
// control's own background tinted towards amber, as strongly as its text colour stays legible on
// it (kLegibleContrast), so that the mark shows in light and dark palettes alike. The background
// itself when no tint leaves the text legible.
QColor ChangedBackground(const QColor& background, const QColor& text);
