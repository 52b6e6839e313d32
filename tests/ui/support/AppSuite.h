// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppFixture.h"
#include "Suite.h"
#include "res/CommandId.h"

#include <QStringList>

class QAction;

namespace vekss {
class MainWindow;
} // namespace vekss

namespace vekss::testing {

// A suite whose every test runs the application afresh, as a first run: started before the
// test with no settings, ended after it. A test may end it itself (cleanup()) and start it again
// (start()) to see what a second run finds.
class AppSuite : public Suite {
    Q_OBJECT

protected:
    AppFixture app_;

    MainWindow* frame() const { return app_.window(); }
    QAction* action(CommandId id) const { return app_.action(id); }
    void start(const QStringList& arguments = {QStringLiteral("vekssedit")});

protected Q_SLOTS:
    void init();
    void cleanup();
};

} // namespace vekss::testing
