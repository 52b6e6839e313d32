// SPDX-License-Identifier: GPL-3.0-or-later
#include "Suite.h"

#include "ModalDriver.h"

#include <QSettings>
#include <QTest>

namespace vekss::testing {

void Suite::initTestCase() {
    QVERIFY(config_.isValid() && out_.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    QVERIFY(!sampleFolder().isEmpty());
}

} // namespace vekss::testing
