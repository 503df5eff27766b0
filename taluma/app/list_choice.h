// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// Position of the chosen entry of a drop-down list with an edit part, -1 when none is chosen.
// Text typed over the chosen entry chooses nothing.
inline int ChosenPosition(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0 || list->currentText() != list->itemText(index))
        return -1;
    return index;
}
