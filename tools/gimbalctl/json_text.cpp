// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_text.h"

#include <cstdio>

namespace gimbalctl {

// Escapes quotes, backslashes and control bytes; everything from 0x20 up is copied byte for byte,
// so UTF-8 text stays UTF-8.
std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would otherwise count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace gimbalctl
