// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/RecentFolderBox.h"
#include "AppFixture.h"
#include "DialogControls.h"
#include "MessageAnswerer.h"
#include "ModalDriver.h"
#include "Suite.h"
#include "ui/app/AppSettings.h"
#include "ui/app/MainWindow.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::MessageAnswerer;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

// Checks the list of recently searched folders where it appears: in the browser's folder box, in
// the File menu and in the stored settings. The tests set up the list with keep and read it back
// with kept, both of which go straight to the settings, so a change counts only once it is stored.
// The newest folder comes first, and one that no longer exists is marked and can be removed. The
// list is emptied before each test.
class RecentFolderBoxTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    QTemporaryDir other_;

    static QStringList kept() {
        QStringList folders;
        // Held in a local so that the folders live as long as the loop over them.
        const RecentFolders recent = AppSettings::readRecentFolders();
        for (const std::string& folder : recent.folders()) {
            folders << QString::fromStdString(folder);
        }
        return folders;
    }

    // Replaces the whole stored list; the order given is the order kept, newest first.
    static void keep(const QStringList& folders) {
        std::vector<std::string> list;
        for (const QString& folder : folders) {
            list.push_back(folder.toStdString());
        }
        AppSettings::writeRecentFolders(RecentFolders(list));
    }

    static RecentFolderBox* box(CaptureBrowserDialog& dialog) {
        return control<RecentFolderBox>(dialog, CaptureBrowserControls::FolderHistory);
    }

    QString otherFolder() const { return other_.path() + QLatin1Char('/'); }
    // This folder is never created, so it is missing for as long as the temporary folder around it
    // is there.
    QString goneFolder() const { return other_.path() + QStringLiteral("/gone/"); }

private Q_SLOTS:
    void initTestCase() {
        // This slot hides the one of Suite, so that one has to be called here or its setup would
        // not run.
        Suite::initTestCase();
        QVERIFY(other_.isValid());
    }

    // Qt Test runs this before each test, so no folders are carried over from the one before.
    void init() { keep({}); }

    void theBrowserKeepsTheFoldersItSearches() {
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder(sampleFolder().toStdString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(kept(), QStringList{sampleFolder()});

        // Typed, then Enter; a folder that is not there is not kept.
        QLineEdit* field = control<QLineEdit>(dialog, CaptureBrowserControls::Folder);
        // Starting from the sample folder alone, the first entry goes to the front, the missing
        // one changes nothing, and the sample folder moves back to the front without being listed
        // twice. Two folders remain.
        for (const QString& folder : {otherFolder(), goneFolder(), sampleFolder()}) {
            field->setText(folder);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QCOMPARE(kept(), QStringList({sampleFolder(), otherFolder()}));
        QCOMPARE(box(dialog)->count(), 2);
        QCOMPARE(field->text(), sampleFolder()); // filling the list leaves the text alone
        QCOMPARE(box(dialog)->accessibleName(), QStringLiteral("読み込み先"));
    }

    void aFolderOfTheListIsSearchedAndOneThatIsGoneCanBeRemoved() {
        // Stored before the dialog is built, which then shows these three in this order.
        keep({goneFolder(), otherFolder(), sampleFolder()});
        CaptureBrowserDialog dialog(commonArchive());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        RecentFolderBox* folders = box(dialog);
        QCOMPARE(folders->count(), 3);
        // Gone: marked, greyed and read out as such; the others are plain.
        QVERIFY(!folders->itemIcon(0).isNull());
        QCOMPARE(folders->itemData(0, Qt::AccessibleTextRole).toString(),
                 goneFolder() + RecentFolderBox::missingMark());
        // QIcon has no comparison operator, so the cache keys are compared to see that the two
        // icons differ.
        QVERIFY(folders->itemIcon(1).cacheKey() != folders->itemIcon(0).cacheKey());
        // With no accessible text set, the item's own text is what gets read out.
        QVERIFY(!folders->itemData(1, Qt::AccessibleTextRole).isValid());

        // Chosen from the list: searched at once, and first in the list from now on.
        folders->activated(2);
        // Index 2 was the sample folder. Choosing it turns gone, other, sample into sample, gone,
        // other; the two that were not chosen keep their order.
        QCOMPARE(dialog.copyFolder(), sampleFolder().toStdString());
        QCOMPARE(control<QLineEdit>(dialog, CaptureBrowserControls::Folder)->text(),
                 sampleFolder());
        QCOMPARE(kept(), QStringList({sampleFolder(), goneFolder(), otherFolder()}));

        // Delete in the open list takes the highlighted folder out.
        folders->showPopup();
        QTRY_VERIFY(folders->view()->isVisible());
        // After that move the missing folder is at index 1. Removing it leaves sample, other.
        folders->view()->setCurrentIndex(folders->model()->index(1, 0));
        QTest::keyClick(folders->view(), Qt::Key_Delete);
        QCOMPARE(kept(), QStringList({sampleFolder(), otherFolder()}));
        QCOMPARE(folders->count(), 2);
        // Deleting an entry that is only highlighted must not change the folder being searched.
        QCOMPARE(control<QLineEdit>(dialog, CaptureBrowserControls::Folder)->text(),
                 sampleFolder());
        folders->hidePopup();
    }

    void theFileMenuListsThemAndOpensTheBrowserThere() {
        // Suite starts no program, so this test starts its own and stops it at the end.
        vekss::testing::AppFixture app;
        QVERIFY(app.start());
        keep({otherFolder(), goneFolder(), sampleFolder()});
        QMenu* menu = app.window()->recentFoldersMenu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("最近使ったフォルダ(&R)"));
        // The menu is filled when it is about to show, so sending the signal fills it without
        // opening it. That is also why the list could be stored after the start.
        Q_EMIT menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
        }
        // Three numbered folders, a separator with an empty text and the command to clear the
        // list: five actions. Folder positions in the menu equal those in the list.
        QCOMPARE(texts,
                 QStringList({QStringLiteral("&1 ") + otherFolder(),
                              QStringLiteral("&2 ") + goneFolder() + RecentFolderBox::missingMark(),
                              QStringLiteral("&3 ") + sampleFolder(), QString(),
                              QStringLiteral("一覧を消去(&C)")}));
        Q_EMIT menu->aboutToShow(); // filled afresh, not twice
        QCOMPARE(menu->actions().size(), texts.size());

        QString searched;
        whenModal<CaptureBrowserDialog>([&searched](CaptureBrowserDialog* browser) {
            // The folder is read while the browser is open, which is then closed without a choice.
            searched = QString::fromStdString(browser->copyFolder());
            browser->reject();
        });
        // Position 2 is the third folder, the sample folder.
        menu->actions().at(2)->trigger();
        QCOMPARE(searched, sampleFolder());

        // A folder that is gone is not searched: the user may take it out of the list.
        {
            // The inner block limits the answerer to this one question.
            MessageAnswerer answers({QMessageBox::Yes});
            menu->actions().at(1)->trigger();
            QCOMPARE(answers.answers.size(), std::size_t{1});
            QVERIFY(answers.answers.front().text.contains(goneFolder()));
        }
        QVERIFY(!kept().contains(goneFolder()));

        app.window()->updateCommandStates();
        QAction* clear = app.action(CommandId::ClearRecentFolders);
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QVERIFY(kept().isEmpty());
        // Refreshed again, since the flag read next has to follow the list just emptied.
        app.window()->updateCommandStates();
        QVERIFY(!clear->isEnabled());
        app.stop();
    }
};

QTEST_MAIN(RecentFolderBoxTest)
#include "RecentFolderBoxTest.moc"
