// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTemporaryDir>

namespace vekss::testing {

// What every Qt suite starts from: settings in a folder of this run only, a folder for the
// files the tests write, and the sample captures in reach. A suite that needs more at its
// start declares its own initTestCase() and calls this one first.
class Suite : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir config_;
    QTemporaryDir out_;

protected Q_SLOTS:
    void initTestCase();
};

} // namespace vekss::testing
