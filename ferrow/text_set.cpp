// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_set.h"

using namespace sbus;

// Picks the text for a status message out of the given text set. Messages and table entries are
// separate enums, so each pair is matched by name here, not by casting one to the other. The
// returned pointer belongs to the text set and is not the caller's to free.
const char* StatusMessageText(const TextSet& texts, StatusMessage message)
{
    switch (message) {
    case StatusMessage::Uploading:
        return texts.table[static_cast<std::size_t>(TextEntry::Uploading)];
    case StatusMessage::UploadComplete:
        return texts.table[static_cast<std::size_t>(TextEntry::UploadComplete)];
    case StatusMessage::Updating:
        return texts.table[static_cast<std::size_t>(TextEntry::Updating)];
    case StatusMessage::SaveHint:
        return texts.table[static_cast<std::size_t>(TextEntry::SaveHint)];
    case StatusMessage::SavedOk:
        return texts.table[static_cast<std::size_t>(TextEntry::SavedOk)];
    case StatusMessage::SaveFailed:
        return texts.table[static_cast<std::size_t>(TextEntry::SaveFailed)];
    // Has no table entry; it leaves the switch for the separate connectionNormal text, as would a
    // value outside the enum.
    case StatusMessage::ConnectionNormal:
        break;
    }
    return texts.connectionNormal;
}
