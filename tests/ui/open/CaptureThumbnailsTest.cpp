// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFixture.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "Suite.h"
#include "capwriter/SampleCaptures.h"
#include "ui/app/AppSettings.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/open/CaptureListView.h"
#include "ui/open/PreviewPane.h"
#include "ui/open/ThumbnailLoader.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vekss;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::sampleFolder;

// The thumbnails of the capture browser, its grid, its size and the texts of its lines.
class CaptureThumbnailsTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    static CaptureListView* list(CaptureBrowserDialog& d) {
        return control<CaptureListView>(d, CaptureBrowserControls::List);
    }
    static QCheckBox* gridToggle(CaptureBrowserDialog& d) {
        return control<QCheckBox>(d, CaptureBrowserControls::Grid);
    }
    // Callers ask for the id anew at each use rather than keeping it, so they don't depend on a
    // line holding the same id after its thumbnail is renewed.
    static quint64 thumbnailId(CaptureListView* lines, int row) {
        return lines->item(row)->data(CaptureListView::kThumbnailRole).value<quint64>();
    }
    // An empty list counts as not ready. Without the count check, a wait on this function would
    // succeed at once, before a single line had been added.
    static bool everyThumbnailCame(CaptureListView* lines) {
        for (int row = 0; row < lines->count(); ++row) {
            if (lines->thumbnails()->picture(thumbnailId(lines, row)) == nullptr) {
                return false;
            }
        }
        return lines->count() > 0;
    }
    // The wait runs the event loop, so the dialog can read the folder meanwhile. It returns false
    // on a timeout, and callers wrap it in QVERIFY because that macro only leaves the function it
    // stands in. The count is checked as well as the state, so callers may index rows straight
    // away.
    static bool showResults(CaptureBrowserDialog& dialog) {
        dialog.setFolder(sampleFolder().toStdString());
        dialog.show();
        return QTest::qWaitFor([&] {
            return dialog.browser().state() == CaptureBrowser::State::Results &&
                   list(dialog)->count() > 0;
        });
    }
    // Whether the list shows picture 1:1, centred in the thumbnail box of row.
    static bool showsAtItsBox(CaptureListView* lines, int row, const QImage& picture) {
        // QImage's comparison also looks at the pixel format, so the grab is brought to RGB32, and
        // picture has to be in that format too for the two to be equal.
        const QImage shot =
            lines->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grab and the picture are measured in device pixels, while item rectangles and the
        // view's constants are in logical ones. Each logical length below is multiplied by this
        // ratio before it meets a pixel position.
        const qreal ratio = shot.devicePixelRatio();
        const QRect line = lines->visualItemRect(lines->item(row));
        const QSize box =
            QSize(CaptureListView::kThumbnailWidth, CaptureListView::kThumbnailHeight) * ratio;
        // The corner of the box is scaled first, and the centring is then added in device pixels.
        // A picture 10 pixels narrower than the box starts 5 pixels further right, and one that
        // fills the box starts at its corner.
        const QPoint at =
            (QPointF(line.left() + CaptureListView::kTextMargin,
                     line.top() +
                         (CaptureListView::kLineHeight - CaptureListView::kThumbnailHeight) / 2) *
             ratio)
                .toPoint() +
            QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2);
        // An exact comparison, so a picture scaled again or drawn one pixel off fails. The row
        // must be scrolled into view first, since copy fills whatever lies outside the grab with
        // zeros.
        return shot.copy(QRect(at, picture.size())) == picture;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Grid mode and dialog size
    // outlive a dialog, so without it the tests that expect the list mode or the default size
    // would depend on what ran before them.
    void init() { AppSettings::removeAll(); }

    // Where a line has the room, each of its text lines reads whole, also when the room is
    // exactly as wide as the widest; where it has not, they are cut and the tooltip has the
    // whole text.
    void textsReadWholeWhereThereIsRoom_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("photo") << QStringLiteral("2年ブドウ月28日タロウ\n2009年4月7 撮影\n◆Ranch1");
        QTest::newRow("long name") << QStringLiteral(
            "99年ブドウ月30日ハナコハナコ\n2099年12月31 撮影\n◆とてもながいなまえのぼくじょう");
        QTest::newRow("title") << QStringLiteral("タイトル画面\n◆「コロン牧場」");
        QTest::newRow("digits") << QStringLiteral("11年ドングリ月11日1111\n2011年11月11 撮影\n◆W");
    }
    void textsReadWholeWhereThereIsRoom() {
        QFETCH(QString, text);
        CaptureListView lines;
        const QStringList whole = text.split(QLatin1Char('\n'));
        // Half point sizes are among these because text widths then seldom fall on whole pixels,
        // which is where a room computed as just wide enough could come out too small.
        for (const qreal points : {9.0, 10.5, 11.0, 12.0, 13.5, 16.0}) {
            QFont font = lines.font();
            font.setPointSizeF(points);
            const int width = CaptureListView::textWidth(whole, font);
            // The narrowest line that still holds the widest text: the thumbnail column, the text
            // itself, the fence's reach and the margin. An extra of 0 below tests exactly this
            // width.
            const int exact = CaptureListView::kThumbnailColumn + width +
                              CaptureListView::kFenceReach + CaptureListView::kTextMargin;
            for (const int extra : {0, 1, 300}) {
                // Starts as the wrong answer, so drawnLines has to clear it. For the narrow line
                // further down it starts false for the same reason.
                bool cut = true;
                const QRect line(0, 0, exact + extra, CaptureListView::kLineHeight);
                QCOMPARE(CaptureListView::drawnLines(text, font, line, &cut), whole);
                QVERIFY(!cut);
                QVERIFY(CaptureListView::textRect(line, width).width() >= width);
            }
            bool cut = false;
            // With 30 pixels less than the exact width the widest text line can't fit, so at least
            // one line has to be shortened, and what is drawn must then fit in the room that is
            // left.
            const QRect narrow(0, 0, exact - 30, CaptureListView::kLineHeight);
            const QStringList drawn = CaptureListView::drawnLines(text, font, narrow, &cut);
            QVERIFY(cut);
            QVERIFY(CaptureListView::textWidth(drawn, font) <=
                    CaptureListView::textRect(narrow, width).width());
        }
        lines.addLine(text, 0);
        QCOMPARE(lines.item(0)->toolTip(), text);
    }

    // Every line of the sample folder shows its own thumbnail left of its text; a line
    // without one says so.
    void everyLineShowsItsThumbnail() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog));
        CaptureListView* lines = list(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(everyThumbnailCame(lines), 30000);
        const QSize box = lines->thumbnails()->box();
        // The loader's box is in device pixels, so on a screen with a ratio of 2 it is twice the
        // logical thumbnail size each way.
        QCOMPARE(box, QSize(CaptureListView::kThumbnailWidth, CaptureListView::kThumbnailHeight) *
                          lines->devicePixelRatioF());
        for (int row = 0; row < lines->count(); ++row) {
            lines->scrollToItem(lines->item(row));
            // Waited for again after scrolling, and the pointer is fetched only then, so the test
            // doesn't rely on a picture staying put while the event loop runs.
            QTRY_VERIFY(lines->thumbnails()->picture(thumbnailId(lines, row)) != nullptr);
            const QImage* picture = lines->thumbnails()->picture(thumbnailId(lines, row));
            QVERIFY(picture->width() <= box.width() && picture->height() <= box.height());
            // Together with the check above, this says the picture is scaled to fit with its
            // proportions kept: it touches the box on at least one pair of sides. In a box of,
            // say, 100 by 100, a 480 by 272 capture would be 100 wide and about 57 high.
            QVERIFY(picture->width() == box.width() || picture->height() == box.height());
            QVERIFY2(showsAtItsBox(lines, row, *picture), qPrintable(lines->item(row)->text()));
        }
        // A line whose picture cannot be made is crossed out once that is known.
        ThumbnailJob nothing;
        nothing.group = 999; // no part belongs to it
        lines->addLine(QStringLiteral("no picture"), 999, nothing);
        lines->scrollToBottom();
        const QRect last = lines->visualItemRect(lines->item(lines->count() - 1));
        // A point inside the thumbnail box but away from its middle, so it meets the plain ground
        // of the box and not a stroke of the cross. The grab is repeated on every try until that
        // colour appears.
        const QPoint offTheCross(last.left() + CaptureListView::kTextMargin + 10,
                                 last.center().y());
        QTRY_COMPARE(lines->viewport()->grab().toImage().pixelColor(
                         (QPointF(offTheCross) * lines->devicePixelRatioF()).toPoint()),
                     QColor(0xF6, 0xF5, 0xF2));
    }

    // A capture written anew with other pixels but the same texts keeps its line, and the
    // line's thumbnail follows the file; until the new one comes, the old one shows.
    void aRewrittenCaptureGetsItsThumbnailAgain() {
        QTemporaryDir dir;
        const std::string path = (dir.path() + QStringLiteral("/Ranch1_0001.png")).toStdString();
        // Only the seed differs between two calls. The chunks, and with them the texts of the
        // line, stay the same, so a change in the list can come from the pixels alone.
        auto write = [&](std::uint32_t seed) {
            return testing::writeCaptureFile(
                path, 480, 272, 0, 0, 480, 272, seed,
                testing::photoChunks("Ranch1(1/1)", 480, 272, 1, 1, testing::sampleRanch(1)));
        };
        QVERIFY(write(1));
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder((dir.path() + QStringLiteral("/")).toStdString());
        dialog.show();
        CaptureListView* lines = list(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.browser().state() == CaptureBrowser::State::Results &&
                                     everyThumbnailCame(lines),
                                 30000);
        QCOMPARE(lines->count(), 1);
        const QString text = lines->item(0)->text();
        const quint64 id = thumbnailId(lines, 0);
        // A copy of the image, not the pointer, because the loader may replace its picture while
        // the test waits for the new one.
        const QImage before = *lines->thumbnails()->picture(id);

        QVERIFY(write(7));
        // Nothing is called on the dialog after the file is written, so it has to notice the
        // change by itself. The null check comes first because the picture is dereferenced right
        // after it.
        QTRY_VERIFY_WITH_TIMEOUT(lines->thumbnails()->picture(thumbnailId(lines, 0)) != nullptr &&
                                     *lines->thumbnails()->picture(thumbnailId(lines, 0)) != before,
                                 30000);
        QCOMPARE(lines->count(), 1);
        QCOMPARE(lines->item(0)->text(), text);
        QVERIFY(showsAtItsBox(lines, 0, *lines->thumbnails()->picture(thumbnailId(lines, 0))));

        // Asked again, the line keeps what it shows until its new picture is there.
        ThumbnailJob again;
        again.group = lines->item(0)->data(CaptureListView::kGroupRole).toInt();
        lines->renewThumbnail(0, again);
        // Checked without returning to the event loop, so the picture found here is the one
        // already shown, not the outcome of the new job.
        QVERIFY(lines->thumbnails()->picture(thumbnailId(lines, 0)) != nullptr);
    }

    // The grid is the same list drawn another way: the selection stays, the keys move through
    // it, a double click opens the cell; its mode and the dialog's size are kept for next time.
    void gridSharesTheListsWaysAndIsRemembered() {
        {
            // The inner scope destroys this dialog before the next one opens, so the second can
            // know the mode and size only from the stored settings.
            CaptureBrowserDialog dialog(commonArchive());
            QVERIFY(showResults(dialog));
            CaptureListView* lines = list(dialog);
            QVERIFY(!gridToggle(dialog)->isChecked());
            QVERIFY(!gridToggle(dialog)->accessibleName().isEmpty());
            QCOMPARE(gridToggle(dialog)->property("helpContext").toInt(),
                     CaptureBrowserControls::Grid.helpContext);
            // As the main window's dialog has it: lines are dragged out.
            lines->setLineDragData([](int) { return nullptr; });
            const int narrower = lines->width();
            dialog.resize(1000, 640);
            QTRY_VERIFY(lines->width() > narrower);
            lines->setCurrentRow(2);
            lines->setFocus();
            // The shortcut below reaches the toggle only in an active window.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(lines, Qt::Key_G, Qt::AltModifier);
            QTRY_VERIFY(gridToggle(dialog)->isChecked()); // a mnemonic clicks a moment later
            QVERIFY(lines->gridMode());
            QCOMPARE(lines->viewMode(), QListView::IconMode);
            QVERIFY(lines->dragEnabled()); // cells are dragged out as lines are
            QCOMPARE(lines->currentRow(), 2);
            QCOMPARE(lines->thumbnails()->box(), QSize(CaptureListView::kGridThumbnailWidth,
                                                       CaptureListView::kGridThumbnailHeight) *
                                                     lines->devicePixelRatioF());
            // The box has just changed size, so the thumbnails are waited for once more in grid
            // mode.
            QTRY_VERIFY_WITH_TIMEOUT(everyThumbnailCame(lines), 30000);
            // Cells lie side by side.
            const QRect first = lines->visualItemRect(lines->item(0));
            const QRect second = lines->visualItemRect(lines->item(1));
            QCOMPARE(second.top(), first.top());
            // QRect::right() is left plus width minus 1, so a cell that directly adjoins the first
            // starts at right() + 1 and passes.
            QVERIFY(second.left() >= first.right());
            QCOMPARE(first.size(), lines->gridCell());
            lines->setFocus();
            QTest::keyClick(lines, Qt::Key_Right);
            QCOMPARE(lines->currentRow(), 3);
            QTest::keyClick(lines, Qt::Key_End);
            QCOMPARE(lines->currentRow(), lines->count() - 1);
            QTest::keyClick(lines, Qt::Key_Home);
            QCOMPARE(lines->currentRow(), 0);
            const QPoint cell = lines->visualItemRect(lines->item(1)).center();
            // Home left row 0 current, so the click moves to row 1 before the double click opens
            // it. The name checked below is therefore that of the second capture in the sample
            // folder's order.
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, cell);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.chosenEntry().baseName, std::string("Pano4x3"));
        }
        CaptureBrowserDialog again(commonArchive());
        QVERIFY(showResults(again));
        QVERIFY(gridToggle(again)->isChecked());
        QVERIFY(list(again)->gridMode());
        QCOMPARE(again.size(), QSize(1000, 640));
        // Here the drag data is set while the grid is already on. The first dialog set it in list
        // mode and switched afterwards, so both orders are covered.
        list(again)->setLineDragData([](int) { return nullptr; });
        QVERIFY(list(again)->dragEnabled());
        gridToggle(again)->click();
        QVERIFY(!list(again)->gridMode());
        QCOMPARE(list(again)->viewMode(), QListView::ListMode);
        QVERIFY(list(again)->dragEnabled());
        again.reject();
        // The dialog was rejected, yet the mode must be stored as off: cancelling gives up the
        // choice of a capture, not the change of view.
        QVERIFY(!AppSettings::readBrowserGrid());
    }

    // The preview grows with the dialog, and shows the picture larger.
    void previewGrowsWithTheDialog() {
        CaptureBrowserDialog dialog(commonArchive());
        QVERIFY(showResults(dialog));
        list(dialog)->setCurrentRow(2);
        auto* preview = control<PreviewPane>(dialog, CaptureBrowserControls::Preview);
        // Holds only because init cleared the settings; a remembered size would be used instead.
        QCOMPARE(dialog.size(), CaptureBrowserDialog::kDefaultSize);
        const int before = preview->width();
        QVERIFY(before >= 216);
        dialog.resize(1400, 900);
        QTRY_VERIFY(preview->width() >= before + 100);
        QVERIFY(preview->height() >= 216 + 100);
        // The picture is drawn across the wider pane: its middle row holds picture from edge
        // to edge of what drawnSize gives.
        const QImage shot = preview->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Computed in device pixels to match the grab. The width required below is in logical
        // pixels and is scaled for that reason.
        const QSize drawn = PreviewPane::drawnSize(480, 272, qRound(preview->width() * ratio),
                                                   qRound(preview->height() * ratio));
        QVERIFY(drawn.width() >= (before + 100) * ratio);
        const QColor face = preview->palette().color(QPalette::Button);
        const int y = shot.height() / 2;
        const int left = shot.width() / 2 - drawn.width() / 2;
        // Both samples lie two pixels inside the picture's edges. If it is 400 wide, its columns
        // run from 0 to 399 and columns 2 and 397 are read. Either one showing the pane's own
        // colour would mean the picture is drawn smaller than drawnSize says.
        QVERIFY(shot.pixelColor(left + 2, y) != face);
        QVERIFY(shot.pixelColor(left + drawn.width() - 3, y) != face);
    }

    // Reads the help page from the source tree, so it has to be there when the test runs. A help
    // context of 12, for example, needs an element with the id ctx-12 on that page.
    void gridToggleHasAHelpTopic() {
        QFile page(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../../docs/help/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(
            QString::fromUtf8(page.readAll())
                .contains(
                    QStringLiteral("id=\"ctx-%1\"").arg(CaptureBrowserControls::Grid.helpContext)));
    }
};

// Runs the private slots as tests. The moc file is included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CaptureThumbnailsTest)
#include "CaptureThumbnailsTest.moc"
