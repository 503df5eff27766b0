// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs handle(box) once on the first modal widget of type Box that comes up, from inside the
// modal loop that shows it. Keep the object alive until the box has been handled.
template <typename Box>
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(Box*)> handle) : handle_(std::move(handle))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (handled_)
                return;
            if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
                handled_ = true;
                timer_.stop();
                handle_(box);
            }
        });
        timer_.start(5);
    }
    bool Handled() const { return handled_; }

private:
    std::function<void(Box*)> handle_;
    QTimer timer_;
    bool handled_ = false;
};
