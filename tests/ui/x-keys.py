#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Presses a key combination on the X display in DISPLAY through XTest, as a keyboard would:
`x-keys.py ctrl+c`. The Wayland run uses it to type into weston's own seat."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}


def main():
    if len(sys.argv) != 2:
        print("usage: x-keys.py KEY[+KEY...]", file=sys.stderr)
        return 2
    display = x11.XOpenDisplay(None)
    if not display:
        print("x-keys.py: cannot open the X display", file=sys.stderr)
        return 1
    codes = []
    for name in sys.argv[1].split("+"):
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(MODIFIERS.get(name, name).encode()))
        if code == 0:
            print(f"x-keys.py: no key for {name}", file=sys.stderr)
            return 1
        codes.append(code)
    for code in codes:
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
    for code in reversed(codes):
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
