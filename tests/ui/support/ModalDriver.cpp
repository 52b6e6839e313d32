// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDriver.h"

#include "capwriter/SampleCaptures.h"

#include <QDir>
#include <QTemporaryDir>

namespace vekss::testing {

// Writes the sample captures on the first call and returns the same path afterwards. The directory
// is static too, so it lasts until the program exits.
const QString& sampleFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        std::string error;
        QString path = dir.path() + QStringLiteral("/captures/");
        if (!writeSampleFolder(path.toStdString(), error)) {
            qFatal("%s", error.c_str());
        }
        return path;
    }();
    return folder;
}

} // namespace vekss::testing
