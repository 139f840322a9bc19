// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ScreenFit.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "ui/controls/TemplateDialog.h"

namespace zell {
namespace {

// Room for the window manager's frame and title bar, which are not known before the window
// shows: generous, so that the title bar stays on the screen under any usual desktop.
constexpr QSize FRAME_ALLOWANCE(16, 48);

// Moves the window's direct children, but for the menu bar and the footer, into `content`, in
// the order they were made, so that the Tab order stays as it is. Their places are kept, less
// the menu bar's height above them.
void MoveControlsInto(QWidget& content, TemplateDialog& window, const QWidget* menuBar,
                      const QList<QWidget*>& footer, int top) {
    // A copy: moving a child into `content` takes it out of the window's own list.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const QObjectList children = window.children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || widget == menuBar ||
            footer.contains(widget) || widget->isAncestorOf(&content)) {
            continue;
        }
        const QRect place = widget->geometry().translated(0, -top);
        const bool hidden = widget->isHidden();
        widget->setParent(&content);
        widget->setGeometry(place);
        widget->setVisible(!hidden);
    }
}

// The whole control, with a little room around it. (The scroll area's own ensureWidgetVisible()
// brings an edit's caret into view, which may leave the rest of the edit outside.)
void BringIntoView(QScrollArea& scroll, const QWidget& control) {
    constexpr int ROOM = 6;
    const QRect place(control.mapTo(scroll.widget(), QPoint(0, 0)), control.size());
    scroll.ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + ROOM,
                         place.height() / 2 + ROOM);
}

}  // namespace

QScrollArea* FitToScreen(TemplateDialog& window, const QList<QWidget*>& footer) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return nullptr;
    }
    const QRect available = screen->availableGeometry();
    const QSize room = available.size() - FRAME_ALLOWANCE;
    const int width = window.width();
    const int height = window.height();
    if (room.isEmpty() || (width <= room.width() && height <= room.height())) {
        return nullptr;  // the template's layout, as it is
    }

    auto* menuBar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int top = menuBar != nullptr ? menuBar->geometry().bottom() + 1 : 0;
    int footerTop = height;
    for (const QWidget* widget : footer) {
        footerTop = std::min(footerTop, widget->y());
    }
    const int footerHeight = height - footerTop;

    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the controls inside take the focus, not the area
    auto* content = new QWidget;
    scroll->setWidget(content);
    MoveControlsInto(*content, window, menuBar, footer, top);
    // A control at the layout's foot may reach a little into the help line's row.
    const QRect used = content->childrenRect();
    const QSize contentSize(std::max(width, used.right() + 1),
                            std::max(footerTop - top, used.bottom() + 1));
    content->setFixedSize(contentSize);

    // A scroll bar takes room from the other direction, which may then need one too.
    const int chrome = top + footerHeight;
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    bool across = contentSize.width() > room.width();
    bool down = contentSize.height() + chrome > room.height();
    across = across || (down && contentSize.width() + bar > room.width());
    down = down || (across && contentSize.height() + chrome + bar > room.height());
    const int fitWidth = std::min(contentSize.width() + (down ? bar : 0), room.width());
    const int fitHeight =
        std::min(contentSize.height() + chrome + (across ? bar : 0), room.height());
    scroll->setGeometry(0, top, fitWidth, fitHeight - chrome);
    scroll->show();

    const int footerShift = height - fitHeight;
    for (QWidget* widget : footer) {
        const QRect place = widget->geometry();
        widget->setGeometry(place.x(), place.y() - footerShift,
                            std::min(place.width(), fitWidth - place.x()), place.height());
    }
    if (menuBar != nullptr) {
        menuBar->setFixedWidth(fitWidth);
    }
    window.setFixedSize(fitWidth, fitHeight);
    window.move(available.x() + (available.width() - fitWidth - FRAME_ALLOWANCE.width()) / 2,
                available.y() + (available.height() - fitHeight - FRAME_ALLOWANCE.height()) / 2);

    // However the focus arrives (Tab, a mnemonic, a click, a screen reader), its control is
    // brought into view.
    QObject::connect(qApp, &QApplication::focusChanged, scroll,
                     [scroll](QWidget* /*old*/, QWidget* now) {
                         if (now != nullptr && scroll->widget()->isAncestorOf(now)) {
                             BringIntoView(*scroll, *now);
                         }
                     });
    return scroll;
}

}  // namespace zell
