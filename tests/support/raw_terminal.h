// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// Puts a terminal into raw mode, so that every byte passes unaltered.
inline void MakeRawTerminal(int fd)
{
    termios settings{};
    tcgetattr(fd, &settings);
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
}

// Opens a terminal device for reading and writing without waiting, in raw mode; -1 on failure.
inline int OpenRawTerminal(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0)
        MakeRawTerminal(fd);
    return fd;
}
