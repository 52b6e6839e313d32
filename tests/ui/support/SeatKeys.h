// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace vekss::testing {

// Keys pressed on the Wayland compositor's own seat, as a keyboard presses them: the
// compositor then hands the program a fresh input serial with them, which it asks for before
// it lets the program set the clipboard. The keys go to the X server the compositor runs on
// (VEKSS_X_DISPLAY, see on-wayland.sh) and from there to whichever surface the compositor
// gave the keyboard to. That is not always the window Qt shows as active: a dialog closed a
// moment ago, or a program such as wl-paste, may hold the keyboard a while longer. So the
// keys wait until a listener of this program's own on the seat hears that the keyboard is on
// the window, and count as pressed only once the listener has heard them arrive there.
class SeatKeys {
public:
    SeatKeys();
    ~SeatKeys();
    SeatKeys(const SeatKeys&) = delete;
    SeatKeys& operator=(const SeatKeys&) = delete;

    // Whether keys can go through the seat here: under Wayland, with the compositor's X
    // server named and the seat's keyboard bound.
    bool available() const;

    // Presses keys ("ctrl+c": key names joined by "+", held in that order and let go in the
    // reverse) on the seat once the compositor's keyboard is on window's surface, and waits
    // until they arrived there. False, with the reason in why, when the keyboard did not come
    // to the window, the keys could not be sent or they went elsewhere.
    bool press(QWidget* window, const QString& keys, QString* why);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace vekss::testing
