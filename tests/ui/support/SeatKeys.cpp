// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeatKeys.h"

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>

#include <unistd.h>

namespace vekss::testing {

namespace {

// How long the compositor may take to hand the keyboard over, or the keys, on a loaded machine.
constexpr int kWaitMs = 60000;

QPlatformNativeInterface* native() {
    return QGuiApplication::platformNativeInterface();
}

} // namespace

// A wl_seat and wl_keyboard of the program's own, on an event queue of their own, so that
// Qt's handling of the same seat neither sees nor disturbs them. The compositor tells every
// keyboard of the program where the focus is and hands it the same keys.
struct SeatKeys::Listener {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    std::uint32_t seatVersion = 0;
    wl_keyboard* keyboard = nullptr;
    // The surface the keyboard is on (null: none of this program's), the one the keys are
    // meant for, and how many keys were pressed while the keyboard was on it.
    wl_surface* focus = nullptr;
    wl_surface* target = nullptr;
    int pressed = 0;
    bool broken = false;

    explicit Listener(wl_display* connection) : display(connection) {
        queue = wl_display_create_queue(display);
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &kRegistry, this);
        // The globals, then the seat's capabilities, then the keyboard's first focus.
        for (int i = 0; i < 3; ++i) {
            roundtrip();
        }
    }

    ~Listener() {
        if (keyboard != nullptr) {
            seatVersion >= WL_KEYBOARD_RELEASE_SINCE_VERSION ? wl_keyboard_release(keyboard)
                                                             : wl_keyboard_destroy(keyboard);
        }
        if (seat != nullptr) {
            seatVersion >= WL_SEAT_RELEASE_SINCE_VERSION ? wl_seat_release(seat)
                                                         : wl_seat_destroy(seat);
        }
        wl_registry_destroy(registry);
        wl_display_flush(display);
        wl_event_queue_destroy(queue);
    }

    // Every request so far has reached the compositor and every answer to it is handled.
    bool roundtrip() {
        broken = broken || wl_display_roundtrip_queue(display, queue) < 0;
        return !broken;
    }

    // Waits until Qt has handled every event the compositor sent it so far: the answer to a
    // request on Qt's own queue comes after them. Keys that come in one go with the keyboard
    // itself may find Qt not yet ready for them.
    bool waitForQt() {
        std::atomic<bool> answered{false};
        wl_callback* callback = wl_display_sync(display);
        wl_callback_add_listener(callback, &kAnswer, &answered);
        wl_display_flush(display);
        const bool caughtUp = QTest::qWaitFor([&] { return answered.load(); }, kWaitMs);
        wl_callback_destroy(callback);
        return caughtUp;
    }
    static void answer(void* data, wl_callback*, std::uint32_t) {
        static_cast<std::atomic<bool>*>(data)->store(true);
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<Listener*>(data);
        if (self->seat == nullptr && std::string_view(interface) == wl_seat_interface.name) {
            self->seatVersion = std::min<std::uint32_t>(version, WL_SEAT_RELEASE_SINCE_VERSION);
            self->seat = static_cast<wl_seat*>(
                wl_registry_bind(registry, name, &wl_seat_interface, self->seatVersion));
            wl_seat_add_listener(self->seat, &kSeat, self);
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    static void capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
        auto* self = static_cast<Listener*>(data);
        if (self->keyboard == nullptr && (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0) {
            self->keyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(self->keyboard, &kKeyboard, self);
        }
    }
    static void seatName(void*, wl_seat*, const char*) {}

    static void keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) {
        close(fd);
    }
    static void enter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
        static_cast<Listener*>(data)->focus = surface;
    }
    static void leave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        static_cast<Listener*>(data)->focus = nullptr;
    }
    static void key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t state) {
        auto* self = static_cast<Listener*>(data);
        if (state == WL_KEYBOARD_KEY_STATE_PRESSED && self->focus != nullptr &&
            self->focus == self->target) {
            ++self->pressed;
        }
    }
    static void modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t) {}
    static void repeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    static constexpr wl_callback_listener kAnswer{answer};
    static constexpr wl_registry_listener kRegistry{global, globalRemove};
    static constexpr wl_seat_listener kSeat{capabilities, seatName};
    static constexpr wl_keyboard_listener kKeyboard{keymap, enter,     leave,
                                                    key,    modifiers, repeatInfo};
};

SeatKeys::SeatKeys() {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) ||
        qEnvironmentVariableIsEmpty("VEKSS_X_DISPLAY") || native() == nullptr) {
        return;
    }
    auto* display = static_cast<wl_display*>(native()->nativeResourceForIntegration("wl_display"));
    if (display != nullptr) {
        listener_ = std::make_unique<Listener>(display);
    }
}

SeatKeys::~SeatKeys() = default;

bool SeatKeys::available() const {
    return listener_ != nullptr && listener_->keyboard != nullptr && !listener_->broken;
}

bool SeatKeys::press(QWidget* window, const QString& keys, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (!available()) {
        return fail(QStringLiteral("there is no Wayland seat to press keys on"));
    }
    QWindow* handle = window->window()->windowHandle();
    auto* surface =
        handle != nullptr
            ? static_cast<wl_surface*>(native()->nativeResourceForWindow("surface", handle))
            : nullptr;
    if (surface == nullptr) {
        return fail(QStringLiteral("the window has no Wayland surface"));
    }
    Listener& seat = *listener_;
    seat.target = surface;
    seat.pressed = 0;
    if (!QTest::qWaitFor([&] { return !seat.roundtrip() || seat.focus == surface; }, kWaitMs) ||
        seat.broken) {
        return fail(QStringLiteral("the compositor did not give the window the keyboard"));
    }
    if (!seat.waitForQt()) {
        return fail(QStringLiteral("Qt did not take the keyboard's events in"));
    }

    QProcess sender;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("VEKSS_X_DISPLAY"));
    sender.setProcessEnvironment(environment);
    sender.start(QStringLiteral("python3"), {QStringLiteral(VEKSS_X_KEYS), keys});
    if (!sender.waitForFinished(30000) || sender.exitStatus() != QProcess::NormalExit ||
        sender.exitCode() != 0) {
        return fail(QStringLiteral("x-keys.py failed: ") +
                    QString::fromLocal8Bit(sender.readAllStandardError()));
    }

    // Through the X server and the compositor: as long as that takes, while the keyboard
    // stays on the window.
    const int wanted = static_cast<int>(keys.split(QLatin1Char('+')).size());
    const bool ended = QTest::qWaitFor(
        [&] { return !seat.roundtrip() || seat.pressed >= wanted || seat.focus != surface; },
        kWaitMs);
    if (!ended || seat.pressed < wanted) {
        return fail(seat.focus != surface
                        ? QStringLiteral("the keyboard left the window before the keys came")
                        : QStringLiteral("the keys did not reach the window"));
    }
    return true;
}

} // namespace vekss::testing
