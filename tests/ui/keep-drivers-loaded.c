// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the Wayland suites only (on-wayland.sh). Qt's wayland-egl integration makes
// Mesa's EGL open a DRI driver (swrast_dri.so under weston's pixman renderer) and close it
// again when the display goes. The driver keeps a small buffer of its own in a global, so
// once it is unloaded LeakSanitizer sees an allocation from "<unknown module>" that nothing
// points to. Opening the drivers with RTLD_NODELETE keeps them, and what they hold, mapped
// until exit, like every library that is never closed; nothing else changes.
//
// The preload takes itself out of the environment as it loads, so the programs a suite starts
// (the command-line tool, xclip, python) run as they would without it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

static int isDriDriver(const char* file) {
    if (file == NULL) {
        return 0;
    }
    const char* base = strrchr(file, '/');
    base = base != NULL ? base + 1 : file;
    const size_t length = strlen(base);
    const char suffix[] = "_dri.so";
    return length >= sizeof suffix - 1 && strcmp(base + length - (sizeof suffix - 1), suffix) == 0;
}

void* dlopen(const char* file, int flags) {
    void* (*next)(const char*, int) = NULL;
    void* symbol = dlsym(RTLD_NEXT, "dlopen");
    memcpy(&next, &symbol, sizeof next);
    if (isDriDriver(file)) {
        flags |= RTLD_NODELETE;
    }
    return next(file, flags);
}

__attribute__((constructor)) static void leaveTheEnvironment(void) {
    const char* outer = getenv("VEKSS_OUTER_LD_PRELOAD");
    if (outer != NULL && outer[0] != '\0') {
        setenv("LD_PRELOAD", outer, 1);
    } else {
        unsetenv("LD_PRELOAD");
    }
    unsetenv("VEKSS_OUTER_LD_PRELOAD");
}
