// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/AboutDialog.h"
#include "AppSuite.h"
#include "ui/app/MainWindow.h"
#include "ui/help/AboutControls.h"
#include "ui/help/AboutLinkButton.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace vekss;

// Opens the about box over the main window and checks its texts, its web link and what Return
// does. Addresses that begin with https are handed to recorder_ instead of a browser, so a click
// on the link shows up in recorder_.urls, which init() empties before each test. Qt keeps one
// handler per scheme for the whole process, so the test that swaps it for a dead one has to put it
// back.
class AboutDialogTest : public vekss::testing::AppSuite {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppSuite::initTestCase();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
    }

    void init() {
        recorder_.urls.clear();
        AppSuite::init();
    }

    void aboutLinkSaysSoWhenNothingOpensIt() {
        // A handler that cannot take the address: as when no web browser is installed.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "noSuchSlot");
        AboutDialog about(frame());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QString said;
        // The click below returns only after the message box is closed, so the answer is queued
        // first and runs in the box's own event loop. If no message box comes up, said stays empty
        // and the check on the address fails.
        QTimer::singleShot(0, [&said] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                said = box->text();
                box->accept();
            }
        });
        // Qt looks the slot up by name when the address is opened and warns that it is missing.
        // The pattern must be registered before the click, and the test fails if no such warning
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*noSuchSlot.*")));
        QTest::mouseClick(about.findChild<AboutLinkButton*>(AboutControls::WebLink.objectName()),
                          Qt::LeftButton);
        // Put back before the checks: a failed QVERIFY returns at once and would leave the dead
        // handler to the next test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder_, "open");
        QVERIFY2(said.contains(AboutDialog::webPageAddress()), qPrintable(said));
        QVERIFY(about.isVisible());
    }

    void aboutBoxLinkAndDefaultButton() {
        AboutDialog about(frame());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
        // The id the desktop entry, icon and metainfo are installed under.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.kestro.vekssedit"));
        // The copyright and the licence the program is free under, with its text a link away.
        const QList<QLabel*> labels = about.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text() == QStringLiteral("Copyright (C) 2026 KESTRO");
        }));
        auto* licence = about.findChild<QLabel*>(AboutControls::Licence.objectName());
        QVERIFY(licence != nullptr);
        QVERIFY(licence->text().contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(licence->text().contains(AboutDialog::licenceAddress()));
        QVERIFY(licence->openExternalLinks());
        for (QLabel* label : labels) {
            QVERIFY(!label->text().contains(QStringLiteral("All rights reserved")));
        }
        auto* link = about.findChild<AboutLinkButton*>(AboutControls::WebLink.objectName());
        QVERIFY(link != nullptr);
        QCOMPARE(link->cursor().shape(), Qt::WhatsThisCursor);
        QVERIFY(link->text().startsWith(QStringLiteral("コロン牧場｜ケストロ\n")));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(recorder_.urls.size(), 1);
        QCOMPARE(recorder_.urls.at(0).toString(), AboutDialog::webPageAddress());
        QVERIFY(about.isVisible()); // the box stays open

        // The link is drawn: some pixel of the button is the link's blue.
        const QImage shot = link->grab().toImage();
        bool blue = false;
        // Both loops also test blue, so the scan ends at the first hit. White (255, 255, 255)
        // fails on its red, while (0, 0, 255) passes.
        for (int y = 0; y < shot.height() && !blue; ++y) {
            for (int x = 0; x < shot.width() && !blue; ++x) {
                const QColor c = shot.pixelColor(x, y);
                blue = c.blue() > 200 && c.red() < 120 && c.green() < 120;
            }
        }
        QVERIFY(blue);

        // Even with the link focused, Return must accept the box and not follow the link: the
        // count stays at the 1 left by the mouse click.
        link->setFocus();
        QTest::keyClick(&about, Qt::Key_Return);
        QCOMPARE(about.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(recorder_.urls.size(), 1);
    }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
