// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"

#include "ModalDriver.h"
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "core/CaptureRecord.h"
#include "ui/app/MainWindow.h"
#include "ui/edit/EditorView.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace vekss::testing {

// Runs one application instance for a test and drives it from outside. start() builds the
// controller, and the window, view and command accessors all go through it, so they need a running
// application. A blank capture is put straight into the context, whereas a sample goes through the
// Open command and its modal browser.
AppFixture::AppFixture() = default;

AppFixture::~AppFixture() {
    stop();
}

bool AppFixture::start(const QStringList& arguments) {
    // Ends an instance left from an earlier start(), so a test can start twice in a row.
    stop();
    app_ = std::make_unique<AppController>();
    return app_->initInstance(arguments) && QTest::qWaitForWindowExposed(window());
}

void AppFixture::stop() {
    if (app_ != nullptr) {
        // The controller must still exist for exitInstance(); the reset after it turns a second
        // stop(), such as the destructor's, into a no-op.
        app_->exitInstance(0);
        app_.reset();
    }
}

EditorView* AppFixture::view() const {
    return window()->view();
}

QAction* AppFixture::action(CommandId id) const {
    return window()->commandAction(id);
}

void AppFixture::openBlankCapture(int width, int height) {
    context().newWorkingImage(width, height);
    CaptureRecord record;
    record.kind = CaptureKind::Photo;
    context().setCaptureRecord(record);
    view()->onDocumentUpdate();
    window()->updateCommandStates();
}

void AppFixture::openSample(const QString& ending) {
    context().setLastFolder(sampleFolder().toStdString());
    // Set up before the command is triggered, because a modal browser holds control inside
    // trigger(); ending is copied since the handler runs later, from a timer.
    whenModal<CaptureBrowserDialog>([ending](CaptureBrowserDialog* browser) {
        auto* list =
            browser->findChild<CaptureListView*>(CaptureBrowserControls::List.objectName());
        // The list fills as the search goes: wait for the whole of it.
        if (!QTest::qWaitFor([&] {
                return browser->browser().state() == CaptureBrowser::State::Results &&
                       list->count() > 0;
            })) {
            browser->reject();
            return;
        }
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().endsWith(ending)) {
                // The loop goes on after a match, so the last matching row wins.
                list->setCurrentRow(i);
            }
        }
        auto* ok = browser->findChild<QPushButton*>(CaptureBrowserControls::Ok.objectName());
        if (ok->isEnabled()) {
            ok->click();
        } else {
            browser->reject();
        }
    });
    action(CommandId::Open)->trigger();
}

const ResourceArchive& commonArchive() {
    static ResourceArchive archive;
    static const bool opened = archive.open(kCommonArchiveName);
    static_cast<void>(opened);
    return archive;
}

} // namespace vekss::testing
