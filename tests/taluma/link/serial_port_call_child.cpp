// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the device given as its argument with the program's serial port, sends one frame's
// worth of bytes and closes it again, for the port call recorder to watch.
#include "serial_port.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CVexoSerialPort port;
    port.SetFailurePresenter(
        [](QObject*, const QString& message) { std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData()); });
    if (!port.OpenDevice(argv[1]))
        return 1;
    const std::vector<std::uint8_t> frame(80, 0xa5);
    port.Send(frame.data(), static_cast<std::uint32_t>(frame.size()));
    port.Close();
    return 0;
}
