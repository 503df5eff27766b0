// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "private_directory.h"
#include "single_instance_request.h"

#include <QByteArray>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace host;

namespace {

constexpr int kRequestDeadlineMilliseconds = 2000;

bool HasRuntimeDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] != '\0';
}

// Holds the lock file and the socket. $XDG_RUNTIME_DIR is private to the user. In the shared
// /tmp a directory of our own, named with the user id, keeps other users from planting a lock
// file that would keep the program from starting, or a socket that would take its requests.
QString LockDirectory(const QString& lockName)
{
    if (HasRuntimeDirectory())
        return QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR"));
    return QStringLiteral("/tmp/") + lockName + QLatin1Char('-') + QString::number(geteuid());
}

QString LockBasePath(const QString& lockName)
{
    return LockDirectory(lockName) + QLatin1Char('/') + lockName;
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockName, QObject* parent) : QObject(parent), lockName_(lockName)
{}

SingleInstance::~SingleInstance()
{
    Release();
}

QString SingleInstance::LockFilePath() const
{
    return LockBasePath(lockName_) + QStringLiteral(".lock");
}

QString SingleInstance::SocketPath() const
{
    return LockBasePath(lockName_) + QStringLiteral(".socket");
}

SingleInstance::Outcome SingleInstance::Acquire()
{
    if (lockDescriptor_ >= 0)
        return Outcome::OnlyCopy;
    // A directory in /tmp that is not ours, or that others may write to, holds nothing we can
    // trust: run without the lock rather than let somebody else decide whether we start.
    if (!HasRuntimeDirectory() &&
        !EnsurePrivateDirectory(LockDirectory(lockName_).toLocal8Bit().toStdString(), nullptr))
        return Outcome::LockUnavailable;
    // O_NOFOLLOW: a link planted under our name must not make us create or lock another file.
    const int descriptor =
        open(LockFilePath().toLocal8Bit().constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Outcome::LockUnavailable;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(descriptor);
        return held ? Outcome::AnotherCopyRuns : Outcome::LockUnavailable;
    }
    lockDescriptor_ = descriptor;
    return Outcome::OnlyCopy;
}

void SingleInstance::Release()
{
    if (server_ != nullptr) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    window_ = nullptr;
    if (lockDescriptor_ >= 0) {
        // The file stays: removing it while another copy opens it would let two copies lock
        // two different files.
        close(lockDescriptor_);
        lockDescriptor_ = -1;
    }
}

void SingleInstance::ServeRaiseRequests(QWidget* window, const QString& requiredTitle)
{
    window_ = window;
    requiredTitle_ = requiredTitle;
    if (server_ != nullptr || lockDescriptor_ < 0)
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left there belongs to a copy that has ended.
    QLocalServer::removeServer(SocketPath());
    if (!server_->listen(SocketPath())) {
        delete server_;
        server_ = nullptr;
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::HandleConnection);
}

void SingleInstance::HandleConnection()
{
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        // The buffer stops at the longest request, so a peer that sends no line end cannot make
        // us hold more than that.
        connection->setReadBufferSize(kLongestRequest);
        auto readRequest = [this, connection] {
            if (!connection->canReadLine()) {
                if (connection->bytesAvailable() >= kLongestRequest) {
                    connection->abort();
                    emit RaiseRequestHandled(false);
                }
                return;
            }
            const QByteArray line = connection->readLine(kLongestRequest + 1);
            connection->disconnectFromServer();
            HandleRequest(line);
        };
        connect(connection, &QLocalSocket::readyRead, this, readRequest);
        if (connection->bytesAvailable() > 0)
            readRequest();
    }
}

void SingleInstance::HandleRequest(const QByteArray& line)
{
    const SingleInstanceRequest request = ParseSingleInstanceRequest(line);
    bool raised = false;
    if (request.kind != SingleInstanceRequest::Kind::NotUnderstood && window_ != nullptr &&
        window_->windowTitle() == requiredTitle_) {
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->activateWindow();
        raised = true;
        if (request.kind == SingleInstanceRequest::Kind::Open)
            emit OpenRequested(QFile::decodeName(request.path));
    }
    emit RaiseRequestHandled(raised);
}

bool SingleInstance::AskRunningCopyToRaise()
{
    return SendRequest(MakeRaiseRequest());
}

bool SingleInstance::AskRunningCopyToOpen(const QString& absolutePath)
{
    const QByteArray request = MakeOpenRequest(QFile::encodeName(absolutePath));
    return !request.isEmpty() && SendRequest(request);
}

bool SingleInstance::SendRequest(const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(kRequestDeadlineMilliseconds))
        return false;
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(kRequestDeadlineMilliseconds);
    socket.disconnectFromServer();
    return sent;
}
