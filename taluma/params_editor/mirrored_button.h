// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;
class QWidget;

// A button that stands for another window's button: the same caption, enabled exactly while the
// original is, and a click on it clicks the original, so that the original's own handler runs
// with its own rules.
QPushButton* MirrorButton(QPushButton* original, QWidget* parent);
