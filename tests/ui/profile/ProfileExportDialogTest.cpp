// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile/ProfileExportDialog.h"
#include "AppFixture.h"
#include "DialogControls.h"
#include "MessageAnswerer.h"
#include "ModalDriver.h"
#include "Suite.h"
#include "TestRanch.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/profile/CustomSelectionControls.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/KindChecklist.h"
#include "ui/profile/ProfileExportControls.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace vekss;
using vekss::testing::click;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::MessageAnswerer;
using vekss::testing::ranchWithKinds;
using vekss::testing::whenModal;

// Works the profile export dialog and its custom selection directly, without the main window. A
// test builds a ranch with a given number of kinds, shows a dialog for it, operates the controls
// by their DialogControl names and reads the outcome from the dialog's model, the preview's
// pixels, the ranch or the written file. The custom selection, the message boxes and the file
// chooser are modal, so what answers them is set up before the click that opens them. The dialog
// gets a plain pointer to the ranch and puts choices into it, so the ranch is declared first and
// outlives the dialog.
class ProfileExportDialogTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    // The text is the number ticked, a slash and the most that can be ticked, both padded to two
    // places: 2 of 10 reads " 2/10". The second number is the count of kinds, but 19 at most.
    static QString countText(CustomSelectionDialog* custom) {
        return control<QLineEdit>(custom, CustomSelectionControls::Count)->text();
    }
    // The row is scrolled into view first, since boxRect() is used as a place in the viewport and
    // a row further down, such as 22 of 25, could lie outside it. The box is measured after the
    // scrolling for the same reason.
    static void clickBox(KindChecklist* list, int row) {
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->boxRect(row).center());
    }

    // Shows the dialog for ranch with the proposed path and waits until it is on screen.
    static void show(ProfileExportDialog& dialog, RanchData* ranch, const QString& path) {
        dialog.setRanch(ranch);
        dialog.setOutputPath(path.toStdString());
        dialog.show();
        // A QVERIFY that fails here returns from this helper alone; the test counts as failed, but
        // its remaining lines still run.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    // Runs action in the custom dialog that "設定" opens.
    static void inCustomDialog(ProfileExportDialog& dialog,
                               std::function<void(CustomSelectionDialog*)> action) {
        // The flag catches a dialog that did not open: without it the checks inside action would
        // be skipped and the test would pass.
        bool ran = false;
        whenModal<CustomSelectionDialog>([&](CustomSelectionDialog* custom) {
            action(custom);
            ran = true;
            // An action that clicked Ok or Cancel has hidden the dialog already. One that did not
            // is ended here as a cancel, so its ticks are dropped; to keep a selection, action
            // must click Ok itself.
            if (custom->isVisible()) {
                custom->reject();
            }
        });
        click(&dialog, ProfileExportControls::CustomSettings);
        QVERIFY(ran);
    }

private Q_SLOTS:
    void initTestCase() {
        // The archives next to the test programs; the help pages in a folder of our own.
        Suite::initTestCase();
        // The F1 test reads which page the help window shows, so there must be pages to open.
        provideHelpPages();
    }

    // Two dialogs get the same ranch one after the other. The first is closed with reject(), and
    // the ranch still holds the design, the kind of name and the category: these are kept without
    // writing a sheet or confirming anything. The background belongs to the dialog and starts out
    // white in the second one.
    void choicesStayInTheRanchButTheBackgroundDoesNot() {
        auto ranch = ranchWithKinds(5, 3, 4);
        {
            ProfileExportDialog dialog(commonArchive());
            show(dialog, ranch.get(), QStringLiteral("/cap/PIC_Profile.png"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("プロフィール出力"));
            QCOMPARE(control<QLineEdit>(&dialog, ProfileExportControls::Path)->text(),
                     QStringLiteral("/cap/PIC_Profile.png"));
            QVERIFY(control<QLineEdit>(&dialog, ProfileExportControls::Path)->isReadOnly());
            auto* design = control<QComboBox>(&dialog, ProfileExportControls::Design);
            QCOMPARE(design->count(), 2);
            QCOMPARE(design->itemText(1), QStringLiteral("黒板"));
            QCOMPARE(design->currentIndex(), 0);
            QVERIFY(control<QRadioButton>(&dialog, ProfileExportControls::Name)->isChecked());
            QVERIFY(control<QRadioButton>(&dialog, ProfileExportControls::Animals)->isChecked());
            QVERIFY(control<QRadioButton>(&dialog, ProfileExportControls::White)->isChecked());
            // The settings button goes with the custom category: it is disabled for Animals here
            // and for Crops below, and enabled once Custom is chosen.
            QVERIFY(
                !control<QPushButton>(&dialog, ProfileExportControls::CustomSettings)->isEnabled());

            design->setCurrentIndex(1);
            click(&dialog, ProfileExportControls::Nickname);
            click(&dialog, ProfileExportControls::Crops);
            QCOMPARE(dialog.model().sheet().columns(), 2); // crops: two columns
            QVERIFY(
                !control<QPushButton>(&dialog, ProfileExportControls::CustomSettings)->isEnabled());
            click(&dialog, ProfileExportControls::Custom);
            QVERIFY(
                control<QPushButton>(&dialog, ProfileExportControls::CustomSettings)->isEnabled());
            click(&dialog, ProfileExportControls::Black);
            // The colour is a plain 32-bit number whose top byte stays zero, so black is 0 and
            // white, checked below, is 0x00FFFFFF.
            QCOMPARE(dialog.model().backgroundColour(), 0x00000000u);
            dialog.reject();
        }
        QCOMPARE(ranch->design(), 1);
        QVERIFY(!ranch->useName());
        // The ranch stores the category as a number; Custom is 3 and Crops, as the next test
        // shows, is 2.
        QCOMPARE(ranch->category(), 3);

        ProfileExportDialog again(commonArchive());
        show(again, ranch.get(), QStringLiteral("/cap/PIC_Profile.png"));
        QCOMPARE(control<QComboBox>(&again, ProfileExportControls::Design)->currentIndex(), 1);
        QVERIFY(control<QRadioButton>(&again, ProfileExportControls::Nickname)->isChecked());
        QVERIFY(control<QRadioButton>(&again, ProfileExportControls::Custom)->isChecked());
        QVERIFY(control<QPushButton>(&again, ProfileExportControls::CustomSettings)->isEnabled());
        QVERIFY(control<QRadioButton>(&again, ProfileExportControls::White)
                    ->isChecked()); // white again
        QCOMPARE(again.model().backgroundColour(), 0x00FFFFFFu);
    }

    void choicesMadeThroughAssistiveToolsReachTheSheet() {
        // A screen reader's toggle action checks a radio button without a click: the sheet
        // must follow all the same.
        const auto toggle = [](ProfileExportDialog& dialog, const DialogControl& name) {
            QAccessibleInterface* radio =
                QAccessible::queryAccessibleInterface(control<QRadioButton>(&dialog, name));
            QVERIFY(radio != nullptr && radio->actionInterface() != nullptr);
            // The name of the action is checked before it is used, so that a button which does not
            // offer it fails at this point and not later as one that stayed unchecked.
            QVERIFY(radio->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()));
            radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(control<QRadioButton>(&dialog, name)->isChecked());
        };
        auto ranch = ranchWithKinds(5, 3, 4);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QStringLiteral("/cap/PIC_Profile.png"));
        toggle(dialog, ProfileExportControls::Nickname);
        // The lambda has seen that the button is checked; the model is asked as well, because a
        // button can change its state without the sheet taking notice.
        QVERIFY(!dialog.model().useName());
        toggle(dialog, ProfileExportControls::Crops);
        QCOMPARE(dialog.model().category(), 2);
        QCOMPARE(dialog.model().sheet().columns(), 2); // crops: two columns
        toggle(dialog, ProfileExportControls::Custom);
        QVERIFY(control<QPushButton>(&dialog, ProfileExportControls::CustomSettings)->isEnabled());
        toggle(dialog, ProfileExportControls::Black);
        QCOMPARE(dialog.model().backgroundColour(), 0x00000000u);
        // Name was the choice at the start, so this also covers the way back to a button that was
        // checked before.
        toggle(dialog, ProfileExportControls::Name);
        QVERIFY(dialog.model().useName());
        dialog.reject();
        // The last choice of each group counts: Custom came after Crops, so the category is 3 and
        // not 2, and Name came after Nickname.
        QCOMPARE(ranch->category(), 3);
        QVERIFY(ranch->useName());
    }

    void previewShowsTheSheetOneToOne() {
        auto ranch = ranchWithKinds(19, 0, 0); // taller than the preview: cut, not scaled
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        // The view has not been scrolled yet, so a point of the view is the same point of the
        // sheet, and the two can be compared without an offset.
        QWidget* preview = dialog.previewArea()->viewport(); // the first view
        const QImage shot = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const RasterImage& sheet = *dialog.model().sheet().sheet().image();
        // This is needed for the comparison below as well as for the test: it takes rows up to the
        // view's height from the sheet, and a shorter sheet would be read past its end.
        QVERIFY(sheet.height() > shot.height());
        const QColor face = dialog.palette().color(QPalette::Button);
        // The sheet's transparent parts show the chosen background (white at first), the
        // rest of the view the face colour.
        const auto compareShown = [&](const QImage& shown, const QColor& background) {
            // The transparent points are counted because a sheet without one among the samples
            // would match whatever the background is. Such a comparison would say nothing about
            // the chosen colour, so it counts as failed.
            int transparent = 0;
            // A sample at every seventh row and fifth column is enough to notice scaling or a
            // shift, and costs far less than comparing each pixel.
            for (int y = 0; y < shown.height(); y += 7) {
                for (int x = 0; x < shown.width(); x += 5) {
                    QColor expected = face;
                    if (x < sheet.width()) {
                        // A row takes rowBytes() bytes and a pixel three, in the order blue,
                        // green, red. The sample at x = 10, y = 7 therefore starts at 7 *
                        // rowBytes() + 30, with its red value in p[2].
                        const std::uint8_t* p = sheet.pixels() + y * sheet.rowBytes() + x * 3;
                        // Full red and blue without green is the key colour that marks the sheet's
                        // transparent parts; it must not show up in the preview.
                        const bool clear = p[2] == 255 && p[1] == 0 && p[0] == 255;
                        expected = clear ? background : QColor(p[2], p[1], p[0]);
                        transparent += clear ? 1 : 0;
                    }
                    if (shown.pixelColor(x, y) != expected) {
                        return false;
                    }
                }
            }
            return transparent > 0;
        };
        QVERIFY(compareShown(shot, Qt::white));
        click(&dialog, ProfileExportControls::Black);
        // The grab stands inside the macro so that each new try takes a fresh picture of the
        // preview.
        QTRY_VERIFY(compareShown(preview->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                 Qt::black));
        // The background goes back to white so that the last comparison with the first shot can
        // differ by the sheet alone.
        click(&dialog, ProfileExportControls::White);
        // A new choice shows at once.
        click(&dialog, ProfileExportControls::Dogs);
        // The ranch has 19 animals and nothing else, so the sheet for dogs has no rows.
        QTRY_COMPARE(dialog.model().sheet().rows(), 0);
        const QImage dogs = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(dogs != shot);
    }

    // A sheet taller than the preview starts at its top, cut at the view's edge, and scrolls
    // (wheel and scroll bar) down to its last row; the range follows the sheet's height.
    void tallSheetScrollsToItsLastRow() {
        auto ranch = ranchWithKinds(19, 0, 0);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        QScrollArea* area = dialog.previewArea();
        QScrollBar* bar = area->verticalScrollBar();
        const RasterImage& sheet = *dialog.model().sheet().sheet().image();
        QCOMPARE(bar->value(), 0);
        // The scroll range is the part of the sheet that does not fit. With a sheet of 1000 pixels
        // in a view of 400 the maximum would be 600, and the two parts add up to the sheet's
        // height again.
        QTRY_COMPARE(bar->maximum() + area->viewport()->height(), sheet.height());
        QVERIFY(bar->isVisible());

        // An angle of -120 is one notch of an ordinary wheel, turned towards the user, which
        // scrolls down.
        QWheelEvent wheel(QPointF(100, 100), area->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // A real wheel event reaches the view from the preview inside it; a sent one does not
        // travel up, so it goes to the view.
        QApplication::sendEvent(area->viewport(), &wheel);
        QVERIFY(bar->value() > 0);

        // At the maximum the view's bottom line is the sheet's last row, so the lines compared
        // below are shot.height() - 1 and sheet.height() - 1.
        bar->setValue(bar->maximum());
        const QImage shot =
            area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int last = sheet.height() - 1;
        for (int x = 0; x < sheet.width(); x += 3) {
            // The sheet's last row begins after last full rows; the pixels have the same blue,
            // green, red layout as in the preview test.
            const std::uint8_t* p = sheet.pixels() + last * sheet.rowBytes() + x * 3;
            if (p[2] == 255 && p[1] == 0 && p[0] == 255) {
                continue; // transparent: the face colour
            }
            QCOMPARE(shot.pixelColor(x, shot.height() - 1), QColor(p[2], p[1], p[0]));
        }

        // The custom selection changes the height while its dialog is open.
        click(&dialog, ProfileExportControls::Custom);
        // No kind is ticked yet, so the custom sheet is short enough to fit and there is nothing
        // to scroll.
        QTRY_COMPARE(bar->maximum(), 0);
        // The action leaves the dialog open, so inCustomDialog() cancels it. That is what takes
        // the ticks, and with them the scroll range, back afterwards.
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            click(custom, CustomSelectionControls::SelectAll);
            // The height is read from the model anew, since the selection has changed the sheet
            // since the start of the test.
            QTRY_COMPARE(bar->maximum() + area->viewport()->height(),
                         dialog.model().sheet().sheet().height());
            QVERIFY(bar->maximum() > 0);
        });
        QTRY_COMPARE(bar->maximum(), 0); // cancelled: no kind shown again
    }

    // Without a design's archive the preview names it, and nothing can be written until a
    // design that draws is chosen.
    void missingDesignArchiveIsNamedAndNothingIsWritten() {
        // An archive that was not opened on a file stands for one that is not there.
        const ResourceArchive notFound;
        const QString path = out_.filePath(QStringLiteral("missing_Profile.png"));
        auto ranch = ranchWithKinds(3, 0, 0);
        {
            ProfileExportDialog dialog(commonArchive());
            // Design 1 alone gets the missing art, and before the dialog is given its ranch;
            // design 0 can still be drawn, which the switch back further down relies on.
            dialog.model().sheet().provideDesignArt(1, ProfileDesignArt::fromArchive(notFound));
            show(dialog, ranch.get(), path);
            auto* write = control<QPushButton>(&dialog, ProfileExportControls::Write);
            auto* notice = control<QLabel>(&dialog, "previewNotice");
            QVERIFY(write->isEnabled());
            QVERIFY(!notice->isVisible());

            control<QComboBox>(&dialog, ProfileExportControls::Design)->setCurrentIndex(1);
            QVERIFY(!write->isEnabled());
            QVERIFY(notice->isVisible());
            QVERIFY2(notice->text().contains(QStringLiteral("zp_prof_b.dlz")),
                     qPrintable(notice->text()));
            // The notice is a label apart from the preview, so a screen reader that is on the
            // preview gets the same text as its description.
            QCOMPARE(dialog.preview()->accessibleDescription(), notice->text());
            // The click goes to a disabled button and must have no effect; the path did not exist
            // before, so a file there could come from this click alone.
            click(&dialog, ProfileExportControls::Write);
            QVERIFY(!QFile::exists(path));

            control<QComboBox>(&dialog, ProfileExportControls::Design)->setCurrentIndex(0);
            QVERIFY(write->isEnabled());
            QVERIFY(!notice->isVisible());
        }
        // Opened on the missing design: disabled from the start.
        ranch->setDesign(1);
        // The first dialog ended on design 0 and left that in the ranch, which is why the missing
        // design had to be set by hand for this second opening.
        ProfileExportDialog again(commonArchive());
        again.model().sheet().provideDesignArt(1, ProfileDesignArt::fromArchive(notFound));
        show(again, ranch.get(), path);
        QVERIFY(!control<QPushButton>(&again, ProfileExportControls::Write)->isEnabled());
        QVERIFY(control<QLabel>(&again, "previewNotice")->isVisible());
    }

    void customSelectionOf25KindsStopsAt19() {
        // The kinds add up to 19 + 6 = 25, six more than a sheet can take.
        auto ranch = ranchWithKinds(19, 6, 0);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        click(&dialog, ProfileExportControls::Custom);
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            QCOMPARE(custom->windowTitle(), QStringLiteral("カスタム設定"));
            KindChecklist* list = custom->list();
            QCOMPARE(list->topLevelItemCount(), 25);
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("名前"));
            QCOMPARE(list->headerItem()->text(2), QStringLiteral("個数"));
            // The names widen with the dialog; the box and the count keep their width, and
            // the columns fill the list.
            const int nameWidth = list->columnWidth(1);
            const int countWidth = list->columnWidth(2);
            custom->resize(custom->width() + 120, custom->height());
            QTRY_COMPARE(list->columnWidth(1), nameWidth + 120);
            QCOMPARE(list->columnWidth(2), countWidth);
            QCOMPARE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2),
                     list->viewport()->width());
            QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("カルガモ")); // 19 items
            QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("19"));
            // The second number is the limit of 19 and not the 25 kinds in the list.
            QCOMPARE(countText(custom), QStringLiteral(" 0/19"));
            QVERIFY(!control<QPushButton>(custom, CustomSelectionControls::Clear)->isEnabled());

            // Selecting all fills up from the top of the list until the limit: rows 0 to 18 are
            // ticked, and the six rows 19 to 24 stay unticked and turn grey.
            click(custom, CustomSelectionControls::SelectAll);
            QCOMPARE(countText(custom), QStringLiteral("19/19"));
            for (int row = 0; row < 25; ++row) {
                QCOMPARE(list->isTicked(row), row < 19);
                QCOMPARE(list->pictureOf(row),
                         row < 19 ? KindChecklist::Ticked : KindChecklist::Greyed);
            }
            // At the limit there is nothing left to select, so the button is disabled although six
            // kinds are not ticked.
            QVERIFY(!control<QPushButton>(custom, CustomSelectionControls::SelectAll)->isEnabled());
            QVERIFY(control<QPushButton>(custom, CustomSelectionControls::Clear)->isEnabled());
            QCOMPARE(dialog.model().sheet().rows(), 19);

            clickBox(list, 22); // greyed: refused
            QVERIFY(!list->isTicked(22));
            QCOMPARE(countText(custom), QStringLiteral("19/19"));
            clickBox(list, 3); // untick one of 19: the greyed boxes are plain again
            QVERIFY(!list->isTicked(3));
            QCOMPARE(countText(custom), QStringLiteral("18/19"));
            QCOMPARE(list->pictureOf(22), KindChecklist::Unticked);
            QVERIFY(control<QPushButton>(custom, CustomSelectionControls::SelectAll)->isEnabled());
            // This is the 19th tick again, so the limit is back in force: row 22, refused before,
            // is now ticked, and row 3, which made room for it, is greyed in its turn.
            clickBox(list, 22);
            QVERIFY(list->isTicked(22));
            QCOMPARE(list->pictureOf(3), KindChecklist::Greyed);
            click(custom, CustomSelectionControls::Ok);
        });
        QCOMPARE(dialog.model().sheet().rows(), 19);
        // The saved count is a value of its own beside the rows shown; Ok has made the two agree.
        QCOMPARE(dialog.model().sheet().savedSelectedCount(), 19);
    }

    void sevenKindsAndTheKeyboard() {
        // With 4 + 0 + 3 = 7 kinds the limit of 19 is out of reach, so the count runs to 7.
        auto ranch = ranchWithKinds(4, 0, 3);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        click(&dialog, ProfileExportControls::Custom);
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            QCOMPARE(countText(custom), QStringLiteral(" 0/ 7"));
            KindChecklist* list = custom->list();
            list->setFocus();
            // Space acts on the current row, so the list needs a current item as well as the
            // focus.
            list->setCurrentItem(list->topLevelItem(2));
            QTest::keyClick(list, Qt::Key_Space);
            QVERIFY(list->isTicked(2));
            QCOMPARE(countText(custom), QStringLiteral(" 1/ 7"));
            click(custom, CustomSelectionControls::SelectAll);
            QCOMPARE(countText(custom), QStringLiteral(" 7/ 7"));
            // Here the button is disabled because each of the seven kinds is ticked, not because
            // the limit is reached.
            QVERIFY(!control<QPushButton>(custom, CustomSelectionControls::SelectAll)->isEnabled());
            click(custom, CustomSelectionControls::Clear);
            QCOMPARE(countText(custom), QStringLiteral(" 0/ 7"));
            QVERIFY(!list->isTicked(2));
            // An empty selection can be confirmed too; the sheet then has no rows.
            click(custom, CustomSelectionControls::Ok);
        });
        QCOMPARE(dialog.model().sheet().rows(), 0);
    }

    void cancelRestoresTheSavedSelectionAndThePreview() {
        auto ranch = ranchWithKinds(6, 2, 2);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        click(&dialog, ProfileExportControls::Custom);
        // The first round ends with Ok and saves rows 1 and 4. The later rounds are measured
        // against this selection.
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            clickBox(custom->list(), 1);
            clickBox(custom->list(), 4);
            click(custom, CustomSelectionControls::Ok);
        });
        QWidget* preview = control<QWidget>(&dialog, ProfileExportControls::Preview);
        // The picture is taken after Ok, so it shows the two saved rows and can be compared
        // exactly once the next round is cancelled.
        const QImage saved = preview->grab().toImage();
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            QVERIFY(custom->list()->isTicked(1) && custom->list()->isTicked(4));
            QCOMPARE(countText(custom), QStringLiteral(" 2/10"));
            clickBox(custom->list(), 1);
            click(custom, CustomSelectionControls::SelectAll);
            // The sheet follows the ticks before Ok is clicked: all 6 + 2 + 2 = 10 kinds are on it
            // while the dialog is still open.
            QCOMPARE(dialog.model().sheet().rows(), 10);
            QVERIFY(preview->grab().toImage() != saved);
            click(custom, CustomSelectionControls::Cancel);
        });
        QCOMPARE(dialog.model().sheet().rows(), 2);
        QCOMPARE(preview->grab().toImage(), saved);
        // A third opening shows that the list itself starts from the saved selection. Row 0 was
        // ticked by the cancelled round alone, so it tells the two apart.
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            QVERIFY(custom->list()->isTicked(1) && custom->list()->isTicked(4));
            QVERIFY(!custom->list()->isTicked(0));
        });
    }

    void outputAsksBeforeReplacingAndReportsTheResult() {
        auto ranch = ranchWithKinds(3, 3, 3);
        // The name is shown as it is, never read as rich text.
        const QString target = out_.filePath(QStringLiteral("<h1>sheet.png"));
        {
            // The file is closed at the end of this block, which puts its content on the disk
            // before the dialog looks at the path.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), target);

        {
            // The block ends this answerer before the next one is made, so that the two do not
            // answer the same message.
            MessageAnswerer no({QMessageBox::No});
            click(&dialog, ProfileExportControls::Write);
            QCOMPARE(no.answers.size(), 1u); // No: nothing written, nothing more said
            const MessageAnswerer::Answer& asked = no.answers[0];
            QCOMPARE(asked.text,
                     target + QStringLiteral("は\nすでに存在しているよ～\n上書きするかい？"));
            QCOMPARE(asked.icon, QMessageBox::Warning);
            QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(asked.format, Qt::PlainText);
        }
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        // The file is closed so that it can be opened again after the second click; opening it
        // anew reads what then lies under the name.
        kept.close();

        // Two messages come this time: the first Yes allows the replacing, the second answers the
        // report of the result, which is looked at as answers[1].
        MessageAnswerer yes({QMessageBox::Yes, QMessageBox::Yes});
        click(&dialog, ProfileExportControls::Write);
        QCOMPARE(yes.answers.size(), 2u);
        const MessageAnswerer::Answer& done = yes.answers[1];
        QCOMPARE(done.icon, QMessageBox::NoIcon);
        QCOMPARE(done.text, QStringLiteral("ファイル保存成功したよ。\nがんばったよ、ぼく。\n"
                                           "もっと褒めてくれてもいいんだよ？"));
        QCOMPARE(done.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(done.format, Qt::PlainText);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("\x89PNG"));
        QVERIFY(dialog.isVisible()); // writing does not close the dialog
    }

    void failedWriteNamesThePathAndStaysOpen() {
        auto ranch = ranchWithKinds(2, 0, 0);
        // The folders no and such are not made, so the write must fail. The tag in the name checks
        // once more that the path is shown as plain text.
        const QString target = out_.filePath(QStringLiteral("no/such/<b>folder/sheet.png"));
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), target);
        MessageAnswerer answerer({QMessageBox::Ok});
        click(&dialog, ProfileExportControls::Write);
        // There is no file at the target, so no question about replacing comes first and the
        // failure is the one message.
        QCOMPARE(answerer.answers.size(), 1u);
        const MessageAnswerer::Answer& failed = answerer.answers[0];
        QCOMPARE(failed.icon, QMessageBox::Warning);
        QCOMPARE(failed.format, Qt::PlainText);
        // The message names the path in quotation marks and ends with the cause, here the missing
        // folder, set off by an empty line.
        QCOMPARE(failed.text,
                 QStringLiteral("\"") + target +
                     QStringLiteral("\"\n保存に失敗しちゃったよ。\nどうしよう・・・。\n\n"
                                    "出力先のフォルダがありません。"));
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(target));
    }

    void fileChooserReplacesThePath() {
        auto ranch = ranchWithKinds(2, 0, 0);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), out_.filePath(QStringLiteral("PIC_Profile.png")));
        QString filter, proposed;
        whenModal<QFileDialog>([&](QFileDialog* chooser) {
            filter = chooser->nameFilters().join(QStringLiteral(";;"));
            // The chooser starts on the path in the dialog, so the proposed name can be accepted
            // as it stands.
            proposed = chooser->selectedFiles().value(0);
            // The name is given without a folder or a suffix. The result is other.png in the
            // folder of the old path, so both have been filled in.
            chooser->selectFile(QStringLiteral("other"));
            // The call goes through QDialog because accept() is not public in QFileDialog.
            static_cast<QDialog*>(chooser)->accept();
        });
        click(&dialog, ProfileExportControls::Browse);
        QVERIFY(filter.startsWith(QStringLiteral("プロフィール画像(PNGファイル) (*.png)")));
        QCOMPARE(proposed, out_.filePath(QStringLiteral("PIC_Profile.png")));
        QCOMPARE(control<QLineEdit>(&dialog, ProfileExportControls::Path)->text(),
                 out_.filePath(QStringLiteral("other.png")));
    }

    void helpOpensEachControlsTopic() {
        auto ranch = ranchWithKinds(2, 0, 0);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        // A widget has the keyboard focus only in the active window, and the loop below waits for
        // that focus before it sends F1.
        dialog.activateWindow();
        // The browse button has no topic of its own: it shows the dialog's.
        const std::pair<DialogControl, int> cases[] = {
            {ProfileExportControls::Path, ProfileExportControls::Path.helpContext},
            {ProfileExportControls::Design, ProfileExportControls::Design.helpContext},
            {ProfileExportControls::Animals, ProfileExportControls::Animals.helpContext},
            {ProfileExportControls::Black, ProfileExportControls::Black.helpContext},
            {ProfileExportControls::Write, ProfileExportControls::Write.helpContext},
            {ProfileExportControls::Cancel, ProfileExportControls::Cancel.helpContext},
            {ProfileExportControls::Browse, ProfileExportControls::DialogHelp},
        };
        for (const auto& [name, context] : cases) {
            recorder_.urls.clear();
            QWidget* target = control<QWidget>(&dialog, name);
            target->setFocus();
            QTRY_VERIFY(target->hasFocus());
            QTest::keyClick(target, Qt::Key_F1);
            QVERIFY(HelpLauncher::window() != nullptr);
            // The part after # in the page's address names the topic: a help context of 42 would
            // give ctx-42.
            QCOMPARE(HelpLauncher::window()->currentPage().fragment(),
                     QStringLiteral("ctx-%1").arg(context));
        }
        // The settings button that inCustomDialog() clicks is enabled for the custom category
        // only.
        click(&dialog, ProfileExportControls::Custom);
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            for (const DialogControl& id :
                 {CustomSelectionControls::List, CustomSelectionControls::Ok,
                  CustomSelectionControls::SelectAll}) {
                recorder_.urls.clear();
                QWidget* target = control<QWidget>(custom, id);
                target->setFocus();
                QTRY_VERIFY(target->hasFocus());
                QTest::keyClick(target, Qt::Key_F1);
                QVERIFY(HelpLauncher::window() != nullptr);
                // The dialog on top has topics of its own; the help window must follow it although
                // the export dialog is still open beneath.
                QCOMPARE(HelpLauncher::window()->currentPage().fragment(),
                         QStringLiteral("ctx-%1").arg(id.helpContext));
            }
        });
    }

    // What a screen reader is told: every control of both dialogs has a name.
    void everyControlIsNamedForAssistiveTools() {
        auto ranch = ranchWithKinds(3, 1, 1);
        ProfileExportDialog dialog(commonArchive());
        show(dialog, ranch.get(), QString());
        click(&dialog, ProfileExportControls::Custom);
        const auto checkTree = [](QWidget* window, QStringList* names) {
            // The lambda calls itself, which needs a variable with a written-out type, so it is a
            // std::function and not auto.
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
                for (int i = 0; i < node->childCount(); ++i) {
                    QAccessibleInterface* child = node->child(i);
                    // A hidden node is passed over together with what lies below it, since a
                    // reader does not come across it.
                    if (child == nullptr || child->state().invisible) {
                        continue;
                    }
                    const QAccessible::Role role = child->role();
                    // Names are demanded of the roles a user can operate or read a value from;
                    // labels and frames may go without.
                    const bool control =
                        role == QAccessible::PushButton || role == QAccessible::RadioButton ||
                        role == QAccessible::ComboBox || role == QAccessible::EditableText ||
                        role == QAccessible::Tree || role == QAccessible::List ||
                        role == QAccessible::Table;
                    const QString name = child->text(QAccessible::Name);
                    if (control) {
                        QVERIFY2(!name.isEmpty(),
                                 qPrintable(child->object()->objectName() + " has no name"));
                        names->append(name);
                    }
                    // The inside of a tree or a combo box is made of its cells and entries, not of
                    // controls of the dialog. The cells of the kind list are looked at separately
                    // below.
                    if (role != QAccessible::Tree && role != QAccessible::ComboBox) {
                        walk(child);
                    }
                }
            };
            walk(QAccessible::queryAccessibleInterface(window));
        };
        QStringList names;
        checkTree(&dialog, &names);
        QVERIFY(names.contains(QStringLiteral("出力先")));
        // The name of a radio button carries its group in brackets, because "black" alone would
        // not tell a listener what is to be black.
        QVERIFY(names.contains(QStringLiteral("黒 (背景色の指定)")));
        inCustomDialog(dialog, [&](CustomSelectionDialog* custom) {
            QStringList customNames;
            checkTree(custom, &customNames);
            QVERIFY(customNames.contains(QStringLiteral("アイテム一覧")));
            QVERIFY(customNames.contains(QStringLiteral("アイテム選択数")));
            // Each row's box tells the reader the kind and whether it is ticked.
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(custom->list());
            // The tree is asked through its table interface, where the box is the cell in column 0
            // of its row.
            QAccessibleTableInterface* table = list->tableInterface();
            QVERIFY(table != nullptr);
            QAccessibleInterface* box = table->cellAt(0, 0);
            QVERIFY(box != nullptr);
            // The box's column shows no text of its own, so the cell is named after the kind,
            // which stands in column 1.
            QCOMPARE(box->text(QAccessible::Name), custom->list()->topLevelItem(0)->text(1));
            QVERIFY(box->state().checkable && !box->state().checked);
            clickBox(custom->list(), 0);
            // The cell is fetched again after the click, so the state read is the one a reader
            // would be told now.
            QVERIFY(table->cellAt(0, 0)->state().checked);
        });
    }
};

// The class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(ProfileExportDialogTest)
#include "ProfileExportDialogTest.moc"
