// SPDX-License-Identifier: GPL-3.0-or-later
#include "mirrored_button.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Takes the original's caption and follows its enabled state for as long as both exist.
class ButtonFollower : public QObject {
public:
    // Being a child of the mirror, the follower is deleted with it, so mirror_ needs no guard; the
    // original belongs to another window and may go first.
    ButtonFollower(QPushButton* original, QPushButton* mirror) : QObject(mirror), original_(original), mirror_(mirror)
    {
        original->installEventFilter(this);
        Follow();
    }

    // Returns false throughout, so the original still handles each of its events itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == original_ && event->type() == QEvent::EnabledChange)
            Follow();
        return false;
    }

private:
    void Follow()
    {
        mirror_->setEnabled(original_->isEnabled());
        mirror_->setText(original_->text());
        mirror_->setAccessibleName(original_->accessibleName());
    }

    QPointer<QPushButton> original_;
    QPushButton* mirror_;
};

}  // namespace

QPushButton* MirrorButton(QPushButton* original, QWidget* parent)
{
    auto* mirror = new QPushButton(parent);
    mirror->setAutoDefault(false);
    new ButtonFollower(original, mirror);
    // The original is the connection's context object: when it is destroyed the connection goes
    // too, so the captured pointer is not used after that.
    QObject::connect(mirror, &QPushButton::clicked, original, [original] {
        if (original->isEnabled())
            original->click();
    });
    return mirror;
}
