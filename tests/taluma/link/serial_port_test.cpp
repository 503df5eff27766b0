// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port.h"

#include "frame_envelope.h"
#include "modal_watch.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "virtual_ports.h"
#include "wait_until.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace host;

namespace {

// Collects what the receive thread hands over.
struct Collector {
    // Guards both vectors: OnReceive appends on the receive thread while the test thread reads,
    // and an append may move the storage.
    std::mutex guard;
    std::vector<std::uint8_t> bytes;
    // One entry per callback, so a test can check how the stream was cut up as well as what it
    // held. The entries add up to bytes.size().
    std::vector<std::uint32_t> pieces;

    // Static, so it has no object of its own and finds the collector through activeCollector.
    static int OnReceive(QObject* owner, const std::uint8_t* data, std::uint32_t count);
    // Takes the lock itself, so it must not be called with guard already held: std::mutex is not
    // recursive. The tests therefore wait on Size() first and lock only afterwards, to read the
    // vectors directly.
    std::size_t Size()
    {
        std::lock_guard<std::mutex> lock(guard);
        return bytes.size();
    }
};

// OnReceive uses this without a null check, so it must be set before a port opens and stay set
// until that port is closed.
Collector* activeCollector = nullptr;

int Collector::OnReceive(QObject*, const std::uint8_t* data, std::uint32_t count)
{
    std::lock_guard<std::mutex> lock(activeCollector->guard);
    // Copies the bytes during the call, so nothing here depends on how long data stays valid
    // afterwards.
    activeCollector->bytes.insert(activeCollector->bytes.end(), data, data + count);
    activeCollector->pieces.push_back(count);
    return 0;
}

// Records the loss notifications.
struct LossRecord {
    // Atomic because OnLoss may write on another thread while the test reads without a lock.
    std::atomic<int> count{0};
    std::atomic<QObject*> owner{nullptr};
    // Starts true and can only turn false, so it says that no notification came on the test
    // thread. It is also true when none came at all, which is why the count is checked with it.
    std::atomic<bool> onReceiveThread{true};
    std::thread::id testThread = std::this_thread::get_id();

    static void OnLoss(QObject* owner);
};

LossRecord* activeLossRecord = nullptr;

void LossRecord::OnLoss(QObject* owner)
{
    // The count is raised last, so whoever sees the new count also sees the owner and the thread
    // verdict that belong to it.
    activeLossRecord->owner = owner;
    if (std::this_thread::get_id() == activeLossRecord->testThread)
        activeLossRecord->onReceiveThread = false;
    ++activeLossRecord->count;
}

std::vector<std::uint8_t> EveryByteValue()
{
    std::vector<std::uint8_t> bytes(256);
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value)
        bytes[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(value);
    return bytes;
}

// A host frame that carries its sequence number in bytes 2-5.
gimbal::FrameBytes NumberedFrame(std::uint32_t number)
{
    gimbal::FrameBytes frame{};
    frame[0] = gimbal::kHostHeader0;
    frame[1] = gimbal::kHostHeader1;
    // Lowest byte first: number 0x0102 gives 02 01 00 00 in bytes 2 to 5. FrameNumber must read
    // them in the same order.
    for (int shift = 0; shift < 4; ++shift)
        frame[static_cast<std::size_t>(2 + shift)] = static_cast<std::uint8_t>(number >> (8 * shift));
    // Sealed last, once header and number are in place, so that FrameCrcIsValid accepts the
    // finished frame.
    gimbal::SealFrame(frame);
    return frame;
}

std::uint32_t FrameNumber(const std::uint8_t* frame)
{
    std::uint32_t number = 0;
    // Widened before the shift: a plain byte becomes a signed int, and shifting that by 24 could
    // run into the sign bit.
    for (int shift = 0; shift < 4; ++shift)
        number |= static_cast<std::uint32_t>(frame[2 + shift]) << (8 * shift);
    return number;
}

// Whether the line would take another byte now.
bool LineHasRoom(int slave)
{
    // The zero timeout makes this a look at the present state, never a wait.
    pollfd wait{slave, POLLOUT, 0};
    // poll also returns 1 for an error or a hang-up, so POLLOUT itself has to be checked.
    return poll(&wait, 1, 0) == 1 && (wait.revents & POLLOUT) != 0;
}

// Each test offers pseudo-terminals as virtual ports, which come before system devices in the
// table in the order of their link names: the line linked as "a-…" is port 1, "b-…" port 2. The
// test plays the gimbal on the master and keeps its own descriptor of the slave for inspecting
// the line.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // then closes a port that was never opened.
        ASSERT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
        activeCollector = &collector_;
        activeLossRecord = &losses_;
        port_.SetReceiver(nullptr, &Collector::OnReceive);
        // Collects the messages instead of showing boxes, so a test can compare them or require
        // that there were none.
        port_.SetFailurePresenter(
            [this](QObject*, const QString& message) { failures_.push_back(message.toStdString()); });
    }
    void TearDown() override
    {
        // The port closes while both pointers are still set; clearing them first could let a late
        // callback go through a null pointer.
        port_.Close();
        activeCollector = nullptr;
        activeLossRecord = nullptr;
    }

    // Members are destroyed in reverse order: the port goes first, before the objects its
    // callbacks write to, and the runtime directory last.
    ScopedRuntimeDirectory runtime_;
    Collector collector_;
    LossRecord losses_;
    std::vector<std::string> failures_;
    CVexoSerialPort port_;
};

}  // namespace

TEST_F(SerialPortTest, BurstArrivesInOrderInPiecesOfAtMost4096Bytes)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    ASSERT_TRUE(port_.Open(1));

    std::vector<std::uint8_t> burst(10000);
    // Multiples of 7 alone would repeat every 256 bytes; index / 256 shifts each block by one.
    // Byte 0 is 0 and byte 256 is (1792 + 1) & 0xFF = 1, so a lost or swapped block shows up.
    for (std::size_t index = 0; index < burst.size(); ++index)
        burst[index] = static_cast<std::uint8_t>((index * 7 + index / 256) & 0xFF);
    gimbal.Write(burst);

    // Waits for at least the full size, so surplus bytes end the wait too and then fail the
    // comparison.
    ASSERT_TRUE(WaitUntil([&] { return collector_.Size() >= burst.size(); }));
    std::lock_guard<std::mutex> lock(collector_.guard);
    EXPECT_EQ(collector_.bytes, burst);
    for (const std::uint32_t piece : collector_.pieces) {
        EXPECT_GE(piece, 1u);
        EXPECT_LE(piece, 4096u);
    }
    EXPECT_TRUE(failures_.empty());
}

// 0x11 and 0x13 are XON/XOFF, 0x0D and 0x0A are translated by a cooked line, 0x03 and 0x1A
// raise signals, 0x04 ends input, 0x7F erases: all must pass as data.
TEST_F(SerialPortTest, EveryByteValuePassesBothWaysUnaltered)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    ASSERT_TRUE(port_.Open(1));
    const std::vector<std::uint8_t> everyValue = EveryByteValue();

    ASSERT_TRUE(port_.Send(everyValue.data(), static_cast<std::uint32_t>(everyValue.size())));
    // Output processing that turned 0x0A into 0x0D 0x0A would shift everything after the tenth
    // byte, so comparing the whole vector catches added bytes as well as changed ones.
    EXPECT_EQ(gimbal.Read(everyValue.size()), everyValue);

    gimbal.Write(everyValue);
    ASSERT_TRUE(WaitUntil([&] { return collector_.Size() >= everyValue.size(); }));
    std::lock_guard<std::mutex> lock(collector_.guard);
    EXPECT_EQ(collector_.bytes, everyValue);
}

// A gimbal that stops reading lets the driver's queue fill. Part of a frame left on the line
// would make the gimbal take the next frame's bytes for the missing ones: what reaches the line
// is whole frames, the one cut short finished before the next, and those that found no room
// skipped whole.
TEST_F(SerialPortTest, FullQueueLeavesOnlyWholeFramesOnTheLine)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    ASSERT_TRUE(port_.Open(1));
    std::uint32_t sent = 0;
    // The number goes up with every call, whether or not the frame finds room, so a skipped frame
    // leaves a gap in the numbers on the line.
    const auto sendNext = [&] {
        const gimbal::FrameBytes frame = NumberedFrame(sent++);
        port_.Send(frame.data(), static_cast<std::uint32_t>(frame.size()));
    };
    // Ends the loop on a line that never fills, so the test fails instead of running forever.
    constexpr std::uint32_t kLimit = 100000;
    while (LineHasRoom(gimbal.slave()) && sent < kLimit)
        sendNext();
    ASSERT_LT(sent, kLimit) << "the line never filled";
    // Nobody has read the master yet, so these frames meet a full queue.
    for (int extra = 0; extra < 50; ++extra)
        sendNext();

    // Reading makes room again.
    std::vector<std::uint8_t> line;
    const auto readMore = [&] {
        const std::vector<std::uint8_t> more = gimbal.ReadAvailable();
        line.insert(line.end(), more.begin(), more.end());
    };
    // 8000 bytes are 100 frames, twice the 50 sent next.
    ASSERT_TRUE(WaitUntil([&] {
        readMore();
        return line.size() >= 8000;
    }));
    for (int extra = 0; extra < 50; ++extra)
        sendNext();
    // sendNext raises the count after using it, so after N calls the last frame bears N - 1.
    const gimbal::FrameBytes last = NumberedFrame(sent - 1);
    ASSERT_TRUE(WaitUntil([&] {
        readMore();
        // The size check comes first because line.end() - 80 would lie before the start of a
        // shorter line. Nothing is sent after this frame, so finding it at the end means the
        // stream is complete.
        return line.size() >= last.size() && std::equal(last.begin(), last.end(), line.end() - 80);
    })) << "the last frame did not arrive whole at the end";

    // Two cut frames could still add up to a multiple of the frame size, so each frame's header
    // and checksum are checked below as well.
    ASSERT_EQ(line.size() % gimbal::kFrameSize, 0u);
    std::uint32_t previous = 0;
    for (std::size_t offset = 0; offset < line.size(); offset += gimbal::kFrameSize) {
        const std::uint8_t* frame = line.data() + offset;
        ASSERT_EQ(frame[0], gimbal::kHostHeader0) << "at byte " << offset;
        ASSERT_EQ(frame[1], gimbal::kHostHeader1) << "at byte " << offset;
        ASSERT_TRUE(gimbal::FrameCrcIsValid(frame)) << "at byte " << offset;
        // The first frame may bear number 0, which is not greater than the initial previous. After
        // it, 6, 7, 9 passes as a skip, while 7, 7 or 9, 8 fails.
        if (offset > 0) {
            ASSERT_GT(FrameNumber(frame), previous) << "at byte " << offset;
        }
        previous = FrameNumber(frame);
    }
    EXPECT_LT(line.size() / gimbal::kFrameSize, sent) << "no frame found the queue full";
    // Counted as sent: the frames that reached the line, not the skipped ones.
    EXPECT_EQ(port_.FramesSent(), line.size() / gimbal::kFrameSize);
    EXPECT_TRUE(failures_.empty());
}

TEST_F(SerialPortTest, OpenSetsARaw115200EightNoneOneLineWithoutFlowControl)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    // Start from a cooked, slow line with parity, two stop bits and both kinds of flow control.
    termios before{};
    // The settings belong to the terminal, not to a descriptor, so the test can spoil them and
    // later read the port's result through its own descriptor.
    ASSERT_EQ(tcgetattr(gimbal.slave(), &before), 0);
    before.c_iflag |= IXON | IXOFF | ICRNL | INLCR | ISTRIP | INPCK;
    before.c_oflag |= OPOST;
    before.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    before.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    cfsetispeed(&before, B9600);
    cfsetospeed(&before, B9600);
    ASSERT_EQ(tcsetattr(gimbal.slave(), TCSANOW, &before), 0);

    ASSERT_TRUE(port_.Open(1));
    termios line{};
    ASSERT_EQ(tcgetattr(gimbal.slave(), &line), 0);
    EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B115200));
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B115200));
    // CSIZE covers several bits, so the field is compared as a whole with CS8.
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    struct FlagOff {
        const char* name;
        tcflag_t flags;
        tcflag_t mask;
    };
    const FlagOff mustBeOff[] = {
        {"PARENB", line.c_cflag, PARENB}, {"CSTOPB", line.c_cflag, CSTOPB}, {"CRTSCTS", line.c_cflag, CRTSCTS},
        {"IXON", line.c_iflag, IXON},     {"IXOFF", line.c_iflag, IXOFF},   {"ICRNL", line.c_iflag, ICRNL},
        {"INLCR", line.c_iflag, INLCR},   {"IGNCR", line.c_iflag, IGNCR},   {"ISTRIP", line.c_iflag, ISTRIP},
        {"INPCK", line.c_iflag, INPCK},   {"OPOST", line.c_oflag, OPOST},   {"ICANON", line.c_lflag, ICANON},
        {"ECHO", line.c_lflag, ECHO},     {"ISIG", line.c_lflag, ISIG},     {"IEXTEN", line.c_lflag, IEXTEN},
    };
    for (const FlagOff& flag : mustBeOff)
        EXPECT_EQ(flag.flags & flag.mask, 0u) << flag.name;
    // Without CREAD the line receives nothing; CLOCAL makes it ignore the modem control lines.
    EXPECT_NE(line.c_cflag & CREAD, 0u);
    EXPECT_NE(line.c_cflag & CLOCAL, 0u);
}

TEST_F(SerialPortTest, UnavailableDevicesFailWithoutABox)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    PseudoTerminal lockedGimbal;
    lockedGimbal.LinkAsVirtualPort("b-locked");
    const int lockHolder = open(lockedGimbal.slaveName().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(lockHolder, 0);
    // An flock belongs to the open file description, so this separate open conflicts with the
    // port's even within one process.
    ASSERT_EQ(flock(lockHolder, LOCK_EX | LOCK_NB), 0);
    CVexoSerialPort otherProgram;
    otherProgram.SetFailurePresenter(
        [this](QObject*, const QString& message) { failures_.push_back(message.toStdString()); });
    ASSERT_TRUE(otherProgram.Open(1));

    // The open's errno is kept for the caller's message; no device named leaves nothing to say.
    struct Unavailable {
        const char* name;
        int portNumber;
        int error;
    };
    // The order matters: the last case follows two EBUSY results, so its 0 also shows that an
    // earlier error does not linger.
    const Unavailable cases[] = {
        {"no port chosen", 0, 0},
        {"held by another serial port object", 1, EBUSY},
        {"locked by another program", 2, EBUSY},
        {"beyond the port table", 1000, 0},
    };
    for (const Unavailable& unavailable : cases) {
        SCOPED_TRACE(unavailable.name);
        EXPECT_FALSE(port_.Open(unavailable.portNumber));
        EXPECT_FALSE(port_.IsOpen());
        EXPECT_EQ(port_.LastOpenError(), unavailable.error);
    }
    EXPECT_FALSE(port_.OpenDevice(VirtualPortDirectory() + "/unplugged"));
    EXPECT_EQ(port_.LastOpenError(), ENOENT);
    EXPECT_TRUE(failures_.empty());
    EXPECT_TRUE(otherProgram.IsOpen()) << "a refused open must not disturb the holder";
    close(lockHolder);
}

TEST_F(SerialPortTest, DeviceThatIsNoSerialLineShowsTheFailedStep)
{
    // /dev/null opens like any device but has no terminal settings, so tcgetattr is the step that
    // fails, with ENOTTY.
    ASSERT_EQ(symlink("/dev/null", (VirtualPortDirectory() + "/a-not-a-line").c_str()), 0);
    EXPECT_FALSE(port_.Open(1));
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_EQ(port_.LastOpenError(), 0) << "the box has said why";
    EXPECT_EQ(failures_, std::vector<std::string>{"tcgetattr Failed with the following error:\r\n"
                                                  "Inappropriate ioctl for device"});
}

TEST_F(SerialPortTest, CloseIsHarmlessTwiceAndSendWhileClosedWritesNothing)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    EXPECT_TRUE(port_.Close());
    ASSERT_TRUE(port_.Open(1));
    EXPECT_TRUE(port_.Close());
    EXPECT_TRUE(port_.Close());
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_FALSE(port_.IsReceiving());

    const std::uint8_t frame[3] = {0xA3, 0x5C, 0x02};
    EXPECT_TRUE(port_.Send(frame, sizeof frame));
    // Anything the closed port had written would arrive before this marker.
    const std::uint8_t marker = 'Z';
    // Written on the same side as the port writes, so it queues behind any leaked byte: Read(1)
    // would then return 0xA3 instead of 'Z'.
    ASSERT_EQ(write(gimbal.slave(), &marker, 1), 1);
    EXPECT_EQ(gimbal.Read(1), std::vector<std::uint8_t>{'Z'});
    EXPECT_TRUE(failures_.empty());
}

TEST_F(SerialPortTest, OpenWhileOpenReleasesTheFirstPort)
{
    PseudoTerminal first;
    first.LinkAsVirtualPort("a-first");
    PseudoTerminal second;
    second.LinkAsVirtualPort("b-second");
    ASSERT_TRUE(port_.Open(1));
    ASSERT_TRUE(port_.Open(2));

    const int probe = open(first.slaveName().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    // The lock is granted only if the port has let go of its own.
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "the first port must be closed";
    close(probe);

    second.Write(std::vector<std::uint8_t>{0x2B, 0xE6});
    ASSERT_TRUE(WaitUntil([&] { return collector_.Size() >= 2; }));
    std::lock_guard<std::mutex> lock(collector_.guard);
    EXPECT_EQ(collector_.bytes, (std::vector<std::uint8_t>{0x2B, 0xE6}));
}

// Qt's serial port (the S.Bus tool's) agrees through the lock file only; as root the exclusive
// flag would not keep either program out.
TEST_F(SerialPortTest, LockFileKeepsQtSerialPortOutAndIsHonoured)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    // The lock is named after the device itself, which is what a Qt program opens to agree on it.
    QSerialPort qtPort;
    qtPort.setPortName(QString::fromStdString(gimbal.slaveName()));

    ASSERT_TRUE(port_.Open(1));
    EXPECT_FALSE(qtPort.open(QIODevice::ReadWrite));
    port_.Close();

    ASSERT_TRUE(qtPort.open(QIODevice::ReadWrite)) << qtPort.errorString().toStdString();
    EXPECT_FALSE(port_.Open(1));
    EXPECT_TRUE(failures_.empty());
    qtPort.close();
    // Opens again after the refusal, so a failed attempt must leave nothing behind that blocks the
    // next.
    EXPECT_TRUE(port_.Open(1));
}

TEST_F(SerialPortTest, HangUpEndsReceivingQuietlyAndTheWriteFailureIsBoxedOnTheWindowThread)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    QWidget window;
    CVexoSerialPort port;  // with the real failure box
    port.SetReceiver(&window, &Collector::OnReceive);
    ASSERT_TRUE(port.Open(1));
    ASSERT_TRUE(port.IsReceiving());

    // The test gives up its own slave descriptor too, then closes the master, which hangs up the
    // port's end.
    gimbal.CloseSlave();
    gimbal.CloseMaster();  // the gimbal goes away
    ASSERT_TRUE(WaitUntil([&] { return !port.IsReceiving(); }));
    EXPECT_TRUE(port.IsOpen()) << "a receive failure leaves the port open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set up before the write fails, and it reads the box before clicking, since the click closes
    // it.
    ModalWatch<QMessageBox> watch([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    std::thread transmit([&port] {
        const std::uint8_t frame[80] = {0xA3, 0x5C};
        port.Send(frame, sizeof frame);
    });
    // This blocks the window's thread, so a Send that waited for the box would never return. The
    // box can be served only after the join.
    transmit.join();  // returns without anybody dismissing the box
    EXPECT_FALSE(port.IsOpen());

    ASSERT_TRUE(WaitUntil([&] { return watch.Handled(); }));
    EXPECT_EQ(text, QStringLiteral("write Failed with the following error:\r\nInput/output error"));
    EXPECT_EQ(caption, QStringLiteral("Application Error"));
    EXPECT_EQ(icon, QMessageBox::Critical);

    PseudoTerminal replacement;
    // Port 2 relies on the link a-gimbal still holding first place although its device is gone.
    replacement.LinkAsVirtualPort("b-replacement");
    EXPECT_TRUE(port.Open(2)) << "the next open works normally";
}

TEST_F(SerialPortTest, AVanishedDeviceIsToldOnceAndCloseAfterItIsHarmless)
{
    PseudoTerminal gimbal;
    gimbal.LinkAsVirtualPort("a-gimbal");
    QObject owner;
    port_.SetReceiver(&owner, &Collector::OnReceive);
    port_.SetLossReceiver(&LossRecord::OnLoss);

    // A plain open and close comes first, to show that an orderly end of receiving is not reported
    // as a loss.
    ASSERT_TRUE(port_.Open(1));
    port_.Close();
    EXPECT_EQ(losses_.count, 0) << "closing is no loss";

    ASSERT_TRUE(port_.Open(1));
    gimbal.CloseSlave();
    gimbal.CloseMaster();  // the device goes away
    ASSERT_TRUE(WaitUntil([&] { return !port_.IsReceiving(); }));
    // Read as soon as IsReceiving() turns false, so the port has to report the loss before it
    // clears that state.
    EXPECT_EQ(losses_.count, 1);
    EXPECT_EQ(losses_.owner, &owner);
    EXPECT_TRUE(losses_.onReceiveThread);
    EXPECT_TRUE(port_.IsOpen()) << "the owner closes it";

    EXPECT_TRUE(port_.Close());
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_EQ(losses_.count, 1);
    EXPECT_TRUE(failures_.empty());
}
