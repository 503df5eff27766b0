// SPDX-License-Identifier: GPL-3.0-or-later
#include "call_names.h"

#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cstdio>
#include <span>

namespace port_call_recorder {
namespace {

// Turns the numeric arguments of terminal and lock calls into words for the log. The request,
// queue and action functions look for an exact match in a constant table through one shared
// search, while the lock function takes its argument apart bit by bit. Results go into the
// caller's buffer, cut short and still terminated if it is too small, so the buffer must hold at
// least one byte. Nothing here allocates or keeps state between calls.
struct Name {
    unsigned long value;
    const char* name;
};

// The kernel's struct termios2, which cannot be included beside the C library's termios: only its
// size matters, for the numbers of the requests that carry it.
struct KernelTermios2 {
    tcflag_t flags[4];
    cc_t line;
    cc_t characters[19];
    speed_t speeds[2];
};
// Four flag words of 4 bytes, 1 + 19 single bytes and two 4-byte speeds make 44. _IOR and _IOW
// encode this size in the request number, so with any other size the termios2 entries below would
// never match.
static_assert(sizeof(KernelTermios2) == 44);

// Searched from the top, so where two requests share a number the earlier entry gives the name.
constexpr Name kRequests[] = {
    {TCGETS, "TCGETS"},
    {TCSETS, "TCSETS"},
    {TCSETSW, "TCSETSW"},
    {TCSETSF, "TCSETSF"},
    {TCGETA, "TCGETA"},
    {TCSETA, "TCSETA"},
    {TCSETAW, "TCSETAW"},
    {TCSETAF, "TCSETAF"},
    {_IOR('T', 0x2A, KernelTermios2), "TCGETS2"},
    {_IOW('T', 0x2B, KernelTermios2), "TCSETS2"},
    {_IOW('T', 0x2C, KernelTermios2), "TCSETSW2"},
    {_IOW('T', 0x2D, KernelTermios2), "TCSETSF2"},
    {TCSBRK, "TCSBRK"},
    {TCSBRKP, "TCSBRKP"},
    {TIOCSBRK, "TIOCSBRK"},
    {TIOCCBRK, "TIOCCBRK"},
    {TCXONC, "TCXONC"},
    {TCFLSH, "TCFLSH"},
    {TIOCEXCL, "TIOCEXCL"},
    {TIOCNXCL, "TIOCNXCL"},
    {TIOCGEXCL, "TIOCGEXCL"},
    {TIOCSCTTY, "TIOCSCTTY"},
    {TIOCNOTTY, "TIOCNOTTY"},
    {TIOCGPGRP, "TIOCGPGRP"},
    {TIOCSPGRP, "TIOCSPGRP"},
    {TIOCGSID, "TIOCGSID"},
    {TIOCOUTQ, "TIOCOUTQ"},
    {FIONREAD, "FIONREAD"},
    {TIOCSTI, "TIOCSTI"},
    {TIOCGWINSZ, "TIOCGWINSZ"},
    {TIOCSWINSZ, "TIOCSWINSZ"},
    {TIOCMGET, "TIOCMGET"},
    {TIOCMBIS, "TIOCMBIS"},
    {TIOCMBIC, "TIOCMBIC"},
    {TIOCMSET, "TIOCMSET"},
    {TIOCMIWAIT, "TIOCMIWAIT"},
    {TIOCGICOUNT, "TIOCGICOUNT"},
    {TIOCGSOFTCAR, "TIOCGSOFTCAR"},
    {TIOCSSOFTCAR, "TIOCSSOFTCAR"},
    {TIOCGSERIAL, "TIOCGSERIAL"},
    {TIOCSSERIAL, "TIOCSSERIAL"},
    {TIOCSERGETLSR, "TIOCSERGETLSR"},
    {TIOCGRS485, "TIOCGRS485"},
    {TIOCSRS485, "TIOCSRS485"},
    {TIOCGETD, "TIOCGETD"},
    {TIOCSETD, "TIOCSETD"},
    {TIOCPKT, "TIOCPKT"},
    {TIOCCONS, "TIOCCONS"},
    {TIOCVHANGUP, "TIOCVHANGUP"},
    {FIONBIO, "FIONBIO"},
    {FIOASYNC, "FIOASYNC"},
    {FIOCLEX, "FIOCLEX"},
    {FIONCLEX, "FIONCLEX"},
};

// Each value is a bit of its own, and the table's order is the order of the words in the log,
// however the program combined them.
constexpr Name kLocks[] = {
    {LOCK_SH, "LOCK_SH"},
    {LOCK_EX, "LOCK_EX"},
    {LOCK_UN, "LOCK_UN"},
    {LOCK_NB, "LOCK_NB"},
};

constexpr Name kQueues[] = {
    {TCIFLUSH, "TCIFLUSH"},
    {TCOFLUSH, "TCOFLUSH"},
    {TCIOFLUSH, "TCIOFLUSH"},
};

constexpr Name kActions[] = {
    {TCSANOW, "TCSANOW"},
    {TCSADRAIN, "TCSADRAIN"},
    {TCSAFLUSH, "TCSAFLUSH"},
};

void NameValue(unsigned long value, std::span<const Name> names, char* text, std::size_t size)
{
    for (const Name& name : names) {
        if (name.value == value) {
            std::snprintf(text, size, "%s", name.name);
            return;
        }
    }
    std::snprintf(text, size, "0x%lx", value);
}

}  // namespace

void NameRequest(unsigned long request, char* text, std::size_t size)
{
    NameValue(request, kRequests, text, size);
}

// Every known bit found is named and cleared from the rest, so 0x12 becomes "LOCK_EX|0x10".
void NameLock(int operation, char* text, std::size_t size)
{
    std::size_t used = 0;
    auto append = [&](const char* word) {
        const int length = std::snprintf(text + used, size - used, "%s%s", used > 0 ? "|" : "", word);
        // snprintf returns the length it wanted, not what fitted. The cap at size - 1 keeps size -
        // used at 1 or more, where it would otherwise wrap round to a huge number.
        used = length < 0 ? used : std::min(size - 1, used + static_cast<std::size_t>(length));
    };
    // Going through unsigned int keeps a negative operation at 32 bits instead of extending its
    // sign into the upper half.
    unsigned long rest = static_cast<unsigned int>(operation);
    for (const Name& lock : kLocks) {
        if ((rest & lock.value) != 0) {
            append(lock.name);
            rest &= ~lock.value;
        }
    }
    // Unknown bits are shown rather than dropped, and an operation of 0 still gives a word, "0x0".
    if (rest != 0 || used == 0) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%lx", rest);
        append(hex);
    }
}

void NameQueue(int queue, char* text, std::size_t size)
{
    NameValue(static_cast<unsigned long>(queue), kQueues, text, size);
}

void NameAction(int action, char* text, std::size_t size)
{
    NameValue(static_cast<unsigned long>(action), kActions, text, size);
}

}  // namespace port_call_recorder
