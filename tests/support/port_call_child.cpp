// SPDX-License-Identifier: GPL-3.0-or-later
// A program for the port call recorder's test to watch, making known calls on pseudo-terminals:
//   port_call_child touch DEVICE LOOKED_AT  opens DEVICE and does one of each call on it, only
//                                           looks at LOOKED_AT, and prints the descriptor and
//                                           the flags it opened DEVICE with; it reuses the
//                                           device's descriptor numbers for other files
//   port_call_child qt DEVICE               opens DEVICE with QSerialPort, raises DTR and closes it
#include <QCoreApplication>
#include <QSerialPort>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

int Touch(const char* device, const char* looked_at)
{
    constexpr int kFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    struct stat status {};
    stat(looked_at, &status);
    close(open(looked_at, O_PATH | O_CLOEXEC));

    const int descriptor = open(device, kFlags);
    if (descriptor < 0)
        return 1;
    termios settings{};
    tcgetattr(descriptor, &settings);
    cfmakeraw(&settings);
    tcsetattr(descriptor, TCSANOW, &settings);
    int lines = TIOCM_DTR;
    ioctl(descriptor, TIOCMBIS, &lines);
    serial_struct serial{};
    ioctl(descriptor, TIOCGSERIAL, &serial);
    tcflush(descriptor, TCIOFLUSH);
    flock(descriptor, LOCK_EX | LOCK_NB);
    const int copy = dup(descriptor);
    tcdrain(copy);
    close(copy);

    // The device's numbers given to other files are no longer the device's: the copy's to a pipe
    // after a close, the original's to a file after a close that passes the recorder by, as
    // fclose() or close_range() would.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return 1;
    syscall(SYS_close, descriptor);
    const int other = open("/dev/null", O_RDWR);
    int waiting = 0;
    for (const int reused : {pipe_ends[0], pipe_ends[1], other})
        ioctl(reused, FIONREAD, &waiting);

    std::printf("%d %d\n", descriptor, kFlags);
    return 0;
}

int OpenWithQt(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QSerialPort port(QString::fromLocal8Bit(argv[2]));
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "%s\n", qPrintable(port.errorString()));
        return 1;
    }
    port.setDataTerminalReady(true);
    port.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "touch") == 0)
        return Touch(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "qt") == 0)
        return OpenWithQt(argc, argv);
    std::fprintf(stderr, "usage: port_call_child touch DEVICE LOOKED_AT | qt DEVICE\n");
    return 2;
}
