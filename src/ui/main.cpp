/*
 * Sets the date style before QApplication exists, then runs the event loop unless initInstance
 * fails.
 */
#include "CVekSSEditApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    vekss::CVekSSEditApp::useJapaneseDates();
    QApplication application(argc, argv);
    vekss::CVekSSEditApp app;
    if (!app.initInstance(QApplication::arguments())) {
        return 1;
    }
    return app.exitInstance(QApplication::exec());
}
