// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "single_instance_request.h"

class QLocalServer;
class QWidget;

// One running copy per user: a lock file held with flock() and, beside it, a local socket on
// which the running copy accepts requests to raise its window, optionally with a file to open
// there (single_instance_request.h); a line longer than kLongestRequest ends the connection.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        OnlyCopy,         // the lock is ours
        AnotherCopyRuns,  // another copy holds the lock
        LockUnavailable,  // no lock could be made at all: carry on as the only copy
    };

    // lockName names the lock file and the socket ("VUZADUVIZARI").
    explicit SingleInstance(const QString& lockName, QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome Acquire();
    // Gives the lock up and stops serving raise requests. Harmless when not held.
    void Release();

    static constexpr qint64 kLongestRequest = kLongestSingleInstanceRequest;

    // In the copy that holds the lock: raise window on request, but only while its title is
    // exactly requiredTitle. The window must outlive the service or be a QPointer-safe QWidget.
    void ServeRaiseRequests(QWidget* window, const QString& requiredTitle);

    // In a second copy: asks the running copy to raise its window. False when nobody listens.
    bool AskRunningCopyToRaise();
    // The same, and to open the file at absolutePath once its window is up. False when nobody
    // listens or the path is too long to be sent.
    bool AskRunningCopyToOpen(const QString& absolutePath);

    // Where the lock file and the socket live: $XDG_RUNTIME_DIR, or else the directory
    // /tmp/<lockName>-<uid>, which Acquire creates and uses only while it belongs to this user
    // and nobody else may write to it.
    QString LockFilePath() const;
    QString SocketPath() const;

signals:
    // Emitted for an open request whose window came up, before RaiseRequestHandled; path is
    // absolute and has not been looked at.
    void OpenRequested(const QString& path);
    // Emitted after each request has been handled; raised tells whether the window came up.
    void RaiseRequestHandled(bool raised);

private:
    void HandleConnection();
    void HandleRequest(const QByteArray& line);
    bool SendRequest(const QByteArray& request);

    QString lockName_;
    int lockDescriptor_ = -1;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
    QString requiredTitle_;
};
