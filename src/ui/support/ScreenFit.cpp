// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vekss {

namespace {

// Room left for the window manager's title bar and borders, which are not known before the
// window is shown.
constexpr int kFrameAllowance = 40;

} // namespace

void fitToScreen(QWidget* window) {
    const QWidget* anchor = window->parentWidget() != nullptr ? window->parentWidget() : window;
    QScreen* screen = anchor->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size()
                                            : QSize(0, kFrameAllowance);
    const QSize room = area.size() - frame;
    QSize size = window->isVisible() || window->testAttribute(Qt::WA_Resized) ? window->size()
                                                                              : window->sizeHint();
    size = size.boundedTo(room)
               .expandedTo(window->minimumSizeHint())
               .expandedTo(window->minimumSize());
    window->resize(size);
}

} // namespace vekss
