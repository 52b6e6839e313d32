// SPDX-License-Identifier: GPL-3.0-or-later
#include "Suite.h"

#include "ModalDriver.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace vekss::testing {

// Gives a suite surroundings of its own: settings, cache and help pages live in temporary folders.
// initTestCase() sets the paths before the tests, provideHelpPages() adds the pages on demand and
// sends file addresses to the recorder, and cleanupTestCase() removes the handlers.
void Suite::provideHelpPages(const QString& page) {
    QVERIFY(data_.isValid());
    QVERIFY(QDir().mkpath(data_.path() + QStringLiteral("/help")));
    const QString index = data_.path() + QStringLiteral("/help/index.html");
    if (page.isEmpty()) {
        // Opening for writing is enough to create the file with no content.
        QFile empty(index);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else {
        // QFile::copy() does not overwrite, so this fails if index.html already exists.
        QVERIFY(QFile::copy(page, index));
    }
    qputenv("VEKSSEDIT_DATA_DIR", data_.path().toLocal8Bit());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "open");
}

void Suite::initTestCase() {
    QVERIFY(config_.isValid() && out_.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
    qputenv("XDG_CACHE_HOME", (config_.path() + QStringLiteral("/cache")).toLocal8Bit());
    QVERIFY(!sampleFolder().isEmpty());
}

void Suite::cleanupTestCase() {
    // Whatever a suite handed to the recorder goes back to the desktop.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

} // namespace vekss::testing
