// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UrlRecorder.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

namespace vekss::testing {

// What every Qt suite starts from: settings and thumbnails in a folder of this run only
// (config_), a folder for the files the tests write, and the sample captures in reach. A suite that
// needs more at its start declares its own initTestCase() and calls this one first.
class Suite : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir config_;
    QTemporaryDir out_;
    QTemporaryDir data_;
    // The addresses the program asked the desktop to open, once provideHelpPages() ran.
    UrlRecorder recorder_;

    // Puts the help pages in the program's data folder (data_): a copy of page, or an empty
    // index.html when page is empty. The pages the program opens are recorded in recorder_
    // instead of being handed to a web browser.
    void provideHelpPages(const QString& page = {});

protected Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
};

} // namespace vekss::testing
