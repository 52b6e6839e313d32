// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDriver.h"

#include "capwriter/SampleCaptures.h"

#include <QDir>
#include <QTemporaryDir>

namespace vekss::testing {

// Writes the sample captures to a temporary folder on the first call and returns the same path
// afterwards; a failed write ends the program.
const QString& sampleFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QString path = dir.path() + QStringLiteral("/captures/");
        if (const Failure failure = writeSampleFolder(path.toStdString()); !failure.ok()) {
            qFatal("%s", failure.detail.c_str());
        }
        return path;
    }();
    return folder;
}

} // namespace vekss::testing
