// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"

#include "ui/app/AppSettings.h"

#include <QTest>

namespace vekss::testing {

void AppSuite::start(const QStringList& arguments) {
    QVERIFY(app_.start(arguments));
}

void AppSuite::init() {
    // Each test starts as a first run: nothing remembered from the one before.
    AppSettings::removeAll();
    start();
}

void AppSuite::cleanup() {
    app_.stop();
}

} // namespace vekss::testing
