// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTest>

namespace vekss::testing {

// The screenshots the shots programs (scripts/shots.sh) take for a look by eye: the whole
// screen of the X server they run under, into the folder named by their first argument.

inline QString& shotFolder() {
    static QString folder;
    return folder;
}

// Takes the folder from the program's arguments (none: the working folder).
inline void takeShotFolder(int argc, char** argv) {
    shotFolder() = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/") : QString();
}

// Lets the window system draw what was just shown, then saves the screen as name.
inline void shoot(const QString& name) {
    QTest::qWait(400);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), shotFolder() + name});
}

} // namespace vekss::testing
