// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/AppController.h"

#include <QApplication>

// Sets up dates before QApplication exists, then enters the event loop only if initInstance
// succeeds, else returns 1.
int main(int argc, char** argv) {
    vekss::AppController::useJapaneseDates();
    QApplication application(argc, argv);
    vekss::AppController app;
    if (!app.initInstance(QApplication::arguments())) {
        return 1;
    }
    return app.exitInstance(QApplication::exec());
}
