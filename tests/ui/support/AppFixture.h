// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/CommandId.h"
#include "ui/app/AppContext.h"
#include "ui/app/AppController.h"

#include <QStringList>

#include <memory>

class QAction;

namespace vekss {
class EditorView;
class MainWindow;
class ResourceArchive;
} // namespace vekss

namespace vekss::testing {

// The application as main() runs it, for the suites that drive the main window.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    // Starts the application with the process's arguments and waits until its window is
    // exposed; false when either failed.
    bool start(const QStringList& arguments = {QStringLiteral("vekssedit")});
    // Ends it as main() does once the event loop returns; nothing when it is not running.
    void stop();
    bool running() const { return app_ != nullptr; }

    AppController* operator->() const { return app_.get(); }
    AppController& app() const { return *app_; }
    AppContext& context() const { return app_->context(); }
    MainWindow* window() const { return app_->mainWindow(); }
    EditorView* view() const;
    QAction* action(CommandId id) const;

    // Gives the working image a capture record, as opening a capture does.
    void openBlankCapture(int width = 480, int height = 272);
    // Opens the sample capture whose line ends with ending through the Open command and the
    // capture browser; the browser is cancelled when no line matches.
    void openSample(const QString& ending);

private:
    std::unique_ptr<AppController> app_;
};

// Common.dlz, opened once per test program, for the dialogs that draw from it.
const ResourceArchive& commonArchive();

} // namespace vekss::testing
