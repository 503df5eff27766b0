// SPDX-License-Identifier: GPL-3.0-or-later
// The view pop-up's "Whole Window": the shown frame alone, or every control of the layout, with
// the client area scrolled where the screen is too small for it.
#include "main_window.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using namespace gimbal;
using namespace texts;

namespace {

// The viewport for content of the given size in room: the content's size where it fits, else
// the room, with a scroll bar's breadth taken by each direction that scrolls.
QSize ScrolledViewportSize(const QSize& content, const QSize& room, int scroll_bar)
{
    bool vertical = false;
    bool horizontal = false;
    // A bar in one direction narrows the other: twice settles both.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = content.height() + (horizontal ? scroll_bar : 0) > room.height();
        horizontal = content.width() + (vertical ? scroll_bar : 0) > room.width();
    }
    return QSize(std::min(content.width() + (vertical ? scroll_bar : 0), room.width()),
                 std::min(content.height() + (horizontal ? scroll_bar : 0), room.height()));
}

}  // namespace

void CVuzaduVizaRIDlg::ShowWholeWindow(bool whole)
{
    m_whole_window = whole;
    if (m_whole_window_action != nullptr) {
        const QSignalBlocker quiet(m_whole_window_action);
        m_whole_window_action->setChecked(whole);
    }
    const QRect frame = m_controls->Control(IDC_SHOWN_FRAME)->geometry();
    const QSize shown =
        whole ? m_controls->LayoutPixelSize() : QSize(frame.x() + frame.width(), frame.y() + frame.height());
    m_client_scroll->widget()->setFixedSize(shown);
    if (!whole)
        m_client_scroll->widget()->move(0, 0);
    FitToScreen(screen()->availableGeometry());
}

void CVuzaduVizaRIDlg::FitToScreen(const QRect& available)
{
    // The title bar and borders, known once the desktop has framed the window, and the menu bar.
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QSize room = available.size() - decoration - QSize(0, m_menu_bar->sizeHint().height());
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_client_scroll);
    m_client_scroll->setFixedSize(ScrolledViewportSize(m_client_scroll->widget()->size(), room, scroll_bar));
    layout()->activate();
    // Nothing may lie off the screen: moved back into its free area where it would.
    const QSize outer = size() + decoration;
    const QPoint place(
        std::clamp(x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
        std::clamp(y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
    if (place != pos())
        move(place);
}
