// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/RanchHistoryDialog.h"
#include "Suite.h"

#include "AppFixture.h"
#include "DialogControls.h"
#include "ModalDriver.h"
#include "capwriter/SampleCaptures.h"
#include "history/HistoryCsv.h"
#include "ui/app/AppSettings.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainWindow.h"
#include "ui/history/RanchHistoryControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QValueAxis>

#include <set>

#include <memory>

using namespace vekss;
using vekss::testing::AppFixture;
using vekss::testing::commonArchive;
using vekss::testing::control;
using vekss::testing::sampleFolder;
using vekss::testing::whenModal;

// Runs the ranch history dialog over folders of capture files and checks its chart, table, kind
// list, ranch box, CSV export and the menu command that opens it. The search goes on after the
// dialog is shown, so the tests go through showResults() or wait for searchEnded() before they
// read any result. The input is the shared sample folder or a temporary one filled by
// writeCaptureFile(). Modal windows block the call that opens them, so their answers are
// registered with whenModal() beforehand. Widgets are mostly found by object name through
// control(), which ties these tests to those names.
class RanchHistoryDialogTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    static QChart* chart(RanchHistoryDialog& d) { return control<QChartView>(d, "chart")->chart(); }
    static QListWidget* kinds(RanchHistoryDialog& d) { return control<QListWidget>(d, "kinds"); }
    // The chart shares a stacked widget with what is shown in its place when there are no photos.
    // Both lookups go by type alone and take the first match.
    static bool chartShown(RanchHistoryDialog& d) {
        return d.findChild<QStackedWidget*>()->currentWidget() == d.findChild<QChartView*>();
    }

    // Shows the dialog on folder and waits until the search is over.
    static bool showResults(RanchHistoryDialog& dialog, const QString& folder) {
        dialog.setFolder(folder.toStdString());
        dialog.show();
        // False if the search has not ended after 20 seconds, so callers wrap the call in QVERIFY.
        return QTest::qWaitFor([&] { return dialog.searchEnded(); }, 20000);
    }

    // What a tool tip or an automatic label shows of text: rich text rendered, or the text.
    static QString shownText(const QString& text) {
        // The same guess Qt makes for tool tips and automatic labels. "a.png" comes back
        // unchanged, while "<p>a &lt;b&gt;</p>" is rendered and comes back as "a <b>".
        if (!Qt::mightBeRichText(text)) {
            return text;
        }
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    // Keeps the order of the chart's series, so comparing the list checks the order as well as the
    // names.
    static QStringList seriesNames(RanchHistoryDialog& d) {
        QStringList names;
        for (QAbstractSeries* series : chart(d)->series()) {
            names << series->name();
        }
        return names;
    }

    static int checkedKinds(RanchHistoryDialog& d) {
        int checked = 0;
        for (int i = 0; i < kinds(d)->count(); ++i) {
            checked += kinds(d)->item(i)->checkState() == Qt::Checked ? 1 : 0;
        }
        return checked;
    }

    // A folder with two photos of a ranch of eleven animal kinds.
    static QString elevenKindsFolder(const QTemporaryDir& dir) {
        // The shots are dated March and April, which makes the second one the latest photo.
        for (int shot = 0; shot < 2; ++shot) {
            vekss::testing::RanchInfo ranch;
            ranch.name = "ハナコ";
            ranch.shotMonth = static_cast<std::uint8_t>(3 + shot);
            for (int kind = 0; kind < 11; ++kind) {
                // The bound is inclusive, so a kind gets kind + shot + 1 animals: 1 to 11 in the
                // first photo and 2 to 12 in the second. No two kinds tie within a photo, and kind
                // 10 leads in both.
                for (int n = 0; n <= kind + shot; ++n) {
                    ranch.items.push_back({static_cast<std::int16_t>(300 + kind * 10)});
                }
            }
            const QString path = dir.path() + QStringLiteral("/Farm%1_0001.png").arg(shot);
            if (!vekss::testing::writeCaptureFile(
                    path.toStdString(), 480, 272, 0, 0, 480, 272, 3,
                    vekss::testing::photoChunks("Farm(1/1)", 480, 272, 1, 1, ranch))) {
                // QVERIFY returns without a value and so cannot be used in a function that returns
                // a string; a failed write ends the run here instead.
                qFatal("cannot write %s", qPrintable(path));
            }
        }
        // The files live as long as the caller's dir, which must therefore outlast the search.
        return dir.path();
    }

private Q_SLOTS:
    void sampleFolderChartAndTable() {
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder()));
        QCOMPARE(dialog.rows().size(), std::size_t{2}); // Ken's ranch
        QVERIFY(chartShown(dialog));
        auto* table = control<QTableWidget>(dialog, "rows");
        QCOMPARE(table->rowCount(), 2);
        // Five columns come before the kinds, then one for each of the 19 kinds of category 0, so
        // index 5 below is the first kind. The dogs further down keep the five and bring 13 of
        // their own.
        QCOMPARE(table->columnCount(), 5 + 19);
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("マーモット"));
        QCOMPARE(table->item(0, 0)->text(),
                 QString::fromStdString(historyShotDate(dialog.rows().front())));
        // One series per shown kind, in the list's order, a point per photo.
        QStringList expected;
        // The expected names come from the dialog's own choice of kinds, so this checks that the
        // chart follows the choice, not which kinds were chosen. The check that the list is not
        // empty keeps two empty lists from passing as equal.
        for (int kind : dialog.chartChoice().shownKinds(0)) {
            expected << QString::fromUtf8(kindCatalogue(0)[static_cast<std::size_t>(kind)].name);
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(seriesNames(dialog), expected);
        QCOMPARE(static_cast<QLineSeries*>(chart(dialog)->series().at(0))->count(), 2);
        QCOMPARE(kinds(dialog)->count(), 19);
        QCOMPARE(checkedKinds(dialog), static_cast<int>(expected.size()));
        QVERIFY(!control<QChartView>(dialog, "chart")->accessibleDescription().isEmpty());

        // The dogs: their table columns and their own series.
        control<QAbstractButton>(dialog, RanchHistoryControls::Dogs)->click();
        // No wait is needed after the click: switching the category reuses the photos already
        // found and refills the same table and list before click() returns.
        QCOMPARE(dialog.category(), 1);
        QCOMPARE(table->columnCount(), 5 + 13);
        QCOMPARE(kinds(dialog)->count(), 13);
        QVERIFY(seriesNames(dialog).contains(QStringLiteral("ネコ")));
        QVERIFY(!seriesNames(dialog).contains(QStringLiteral("マーモット")));
    }

    // The sample folder holds the ranches of four players: each is shown on its own.
    void eachRanchOnItsOwn() {
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder()));
        auto* ranch = control<QComboBox>(dialog, "ranch");
        QVERIFY(ranch->isEnabled());
        // An entry is the ranch's name, a second name in brackets, a full-width space and the
        // number of photos. The order is part of the check, and the numbers add up to the 6 photos
        // that the last test counts.
        const QStringList expected = {
            QStringLiteral("Ken (K)　2 枚"), QStringLiteral("タロウ (タロ)　2 枚"),
            QStringLiteral("ハナコ (ハナ)　1 枚"), QStringLiteral("ミドリ (ミド)　1 枚")};
        QStringList listed;
        for (int i = 0; i < ranch->count(); ++i) {
            listed << ranch->itemText(i);
        }
        QCOMPARE(listed, expected);
        for (int i = 0; i < ranch->count(); ++i) {
            ranch->setCurrentIndex(i);
            // Entry i of the box stands for ranches()[i]. For the third entry, with its 1 photo,
            // there must be one row, one table line and a single point in each series.
            const HistoryRanch& shown = dialog.ranches()[static_cast<std::size_t>(i)];
            QCOMPARE(dialog.rows().size(), static_cast<std::size_t>(shown.photos));
            for (const RanchHistoryRow& row : dialog.rows()) {
                QCOMPARE(QString::fromStdString(row.name), QString::fromStdString(shown.name));
            }
            QCOMPARE(control<QTableWidget>(dialog, "rows")->rowCount(), shown.photos);
            for (QAbstractSeries* series : chart(dialog)->series()) {
                QCOMPARE(static_cast<QLineSeries*>(series)->count(), shown.photos);
            }
        }
    }

    // The folder can be typed (searched on Enter), taken from the recent folders or chosen
    // with "...".
    void folderTypedOrChosen() {
        QTemporaryDir empty;
        // Remembered before the dialog is built, so that its list of recent folders can offer the
        // folder at the end of this test.
        QVERIFY(AppSettings::rememberFolder(empty.path().toStdString()));
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder()));
        auto* folder = control<QLineEdit>(dialog, "folder");
        QVERIFY(!folder->isReadOnly());
        folder->setText(empty.path());
        QTest::keyClick(folder, Qt::Key_Return);
        // searchEnded() was already true after the first search, so it is the folder comparison
        // below that shows the typed folder was taken.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.searchEnded(), 20000);
        // Compared as QDir, so that two spellings of the same folder count as equal.
        QCOMPARE(QDir(QString::fromStdString(dialog.folder())), QDir(empty.path()));
        QVERIFY(dialog.ranches().empty());
        QVERIFY(!control<QAbstractButton>(dialog, "export")->isEnabled());

        whenModal<QFileDialog>([](QFileDialog* chooser) {
            chooser->setDirectory(sampleFolder());
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(chooser)->accept();
        });
        control<QAbstractButton>(dialog, "browse")->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.searchEnded(), 20000);
        QCOMPARE(QDir(QString::fromStdString(dialog.folder())), QDir(sampleFolder()));
        QCOMPARE(dialog.ranches().size(), std::size_t{4});
        QCOMPARE(QDir(folder->text()), QDir(sampleFolder()));

        auto* recent = control<QComboBox>(dialog, "folderHistory");
        // The front entry has to be the empty folder still, as the checks below expect it:
        // searching the sample folder or choosing it with the button must not have put it in
        // front.
        const int index = recent->findData(
            QString::fromStdString(AppSettings::readRecentFolders().folders().front()));
        QVERIFY(index >= 0);
        // Setting the current index from code does not emit activated(), which stands for a choice
        // by the user, so the signal is emitted by hand.
        Q_EMIT recent->activated(index);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.searchEnded(), 20000);
        QCOMPARE(QDir(QString::fromStdString(dialog.folder())), QDir(empty.path()));
        QVERIFY(dialog.ranches().empty());
    }

    // Series with equal counts: each has its own colour, marker and dashes, its points lie
    // beside the others', every point below the plot's top, and the list shows each shown
    // kind's colour; the count axis's title stands upright above it.
    void seriesStayVisible() {
        QTemporaryDir dir;
        for (int shot = 0; shot < 2; ++shot) {
            vekss::testing::RanchInfo ranch;
            ranch.name = "ハナコ";
            ranch.shotMonth = static_cast<std::uint8_t>(3 + shot);
            for (int kind = 0; kind < 3; ++kind) {
                // Each of the three kinds has 4 animals in the first photo and 5 in the second, so
                // without special care the three lines would lie exactly on top of each other.
                for (int n = 0; n < 4 + shot; ++n) {
                    ranch.items.push_back({static_cast<std::int16_t>(300 + kind * 10)});
                }
            }
            const QString path = dir.path() + QStringLiteral("/Farm%1_0001.png").arg(shot);
            QVERIFY(vekss::testing::writeCaptureFile(
                path.toStdString(), 480, 272, 0, 0, 480, 272, 3,
                vekss::testing::photoChunks("Farm(1/1)", 480, 272, 1, 1, ranch)));
        }
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, dir.path()));
        const QList<QAbstractSeries*> series = chart(dialog)->series();
        QCOMPARE(series.size(), 3);
        // Sets drop duplicates, so each size below is the number of different values seen.
        std::set<QRgb> colours;
        std::set<qreal> xs;
        std::set<QByteArray> markers;
        std::set<int> dashes;
        for (QAbstractSeries* s : series) {
            auto* line = static_cast<QLineSeries*>(s);
            colours.insert(line->pen().color().rgb());
            dashes.insert(line->pen().style());
            const QImage marker = line->lightMarker();
            QVERIFY(!marker.isNull());
            // The marker's pixels are copied into the byte array, so the entry stays valid after
            // the image is gone.
            markers.insert(QByteArray(reinterpret_cast<const char*>(marker.constBits()),
                                      marker.sizeInBytes()));
            for (const QPointF& point : line->points()) {
                xs.insert(point.x());
            }
        }
        QCOMPARE(colours.size(), std::size_t{3});
        QCOMPARE(markers.size(), std::size_t{3});
        QCOMPARE(dashes.size(), std::size_t{3});
        // Three series with two points each give six different x values. If two series shared a
        // position for a photo, there would be fewer.
        QCOMPARE(xs.size(), std::size_t{6});
        auto* counts = qobject_cast<QValueAxis*>(chart(dialog)->axes(Qt::Vertical).value(0));
        QVERIFY(counts != nullptr);
        // The highest count is 5, so an axis that ended at 5 would put that point on the plot's
        // top edge.
        QVERIFY(counts->max() > 5);
        // The axis's own title stays empty because the title is a separate text item, looked for
        // below among the chart's direct children by its text.
        QVERIFY(counts->titleText().isEmpty());
        QGraphicsSimpleTextItem* title = nullptr;
        for (QGraphicsItem* item : chart(dialog)->childItems()) {
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                title = text->text() == QStringLiteral("数") ? text : title;
            }
        }
        QVERIFY(title != nullptr);
        QCOMPARE(title->rotation(), 0.0);
        // y grows downwards, so the title's lower edge must not be greater than the plot's top.
        // The item is a direct child of the chart, so mapping to its parent gives the chart's
        // coordinates, the ones plotArea() uses.
        QVERIFY(title->mapToParent(title->boundingRect().bottomRight()).y() <=
                chart(dialog)->plotArea().top());

        // The list's picture of a shown kind is drawn in its series' colour; a hidden one has
        // none.
        for (int i = 0; i < kinds(dialog)->count(); ++i) {
            QListWidgetItem* item = kinds(dialog)->item(i);
            const QSize size = kinds(dialog)->iconSize();
            const QImage icon = item->icon().pixmap(size).toImage();
            // One pixel near the left edge at half height is enough: it has the line's colour for
            // a shown kind and is fully transparent for a hidden one.
            const QColor left = icon.pixelColor(1, icon.height() / 2);
            // The folder has three kinds, and they come first in the list in the order of the
            // series, so item i belongs to series i.
            if (i < 3) {
                QCOMPARE(item->checkState(), Qt::Checked);
                QCOMPARE(left.rgb(), static_cast<QLineSeries*>(series.at(i))->pen().color().rgb());
            } else {
                QCOMPARE(left.alpha(), 0);
            }
        }
    }

    // Of the folder's eleven kinds the chart takes eight. The test then tries to go over the
    // limit, frees a place and fills it again.
    void atMostEightSeries() {
        QTemporaryDir dir;
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, elevenKindsFolder(dir)));
        QCOMPARE(chart(dialog)->series().size(), 8);
        // The kind with the most animals in the latest photo comes first.
        QCOMPARE(seriesNames(dialog).first(), QString::fromUtf8(kindCatalogue(0)[10].name));
        QCOMPARE(checkedKinds(dialog), 8);
        QListWidgetItem* ninth = kinds(dialog)->item(8);
        QCOMPARE(ninth->checkState(), Qt::Unchecked);
        QVERIFY(!(ninth->flags() & Qt::ItemIsEnabled));
        // A disabled item only stops the user; a change from code still goes through, so the
        // dialog itself has to take the tick back.
        ninth->setCheckState(Qt::Checked); // refused
        QCOMPARE(ninth->checkState(), Qt::Unchecked);
        QCOMPARE(chart(dialog)->series().size(), 8);

        // One series fewer leaves a free place, which must enable the unticked kinds again. The
        // pointer to the ninth item is used throughout, so the list has to keep its items when the
        // choice changes.
        kinds(dialog)->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(chart(dialog)->series().size(), 7);
        QVERIFY(ninth->flags() & Qt::ItemIsEnabled);
        ninth->setCheckState(Qt::Checked);
        QCOMPARE(chart(dialog)->series().size(), 8);
        // The item's text goes on after the name; 0x3000 is the full-width space between them, and
        // section() keeps what stands before the first one.
        QVERIFY(seriesNames(dialog).contains(ninth->text().section(QChar(0x3000), 0, 0)));
        // The second number is the limit of eight, not the eleven kinds in the folder.
        QCOMPARE(control<QLabel>(dialog, "shownCount")->text(), QStringLiteral("表示中 8/8 種類"));
    }

    // The folder holds one capture that is no farm photo, so the search finds a file but no row.
    // The message then takes the chart's place and there is nothing to export.
    void folderWithoutPhotosSaysSo() {
        QTemporaryDir dir;
        QVERIFY(vekss::testing::writeCaptureFile((dir.path() + "/Title_0001.png").toStdString(),
                                                 480, 272, 0, 0, 480, 272, 1,
                                                 vekss::testing::titleChunks("ハナ")));
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, dir.path()));
        QVERIFY(dialog.rows().empty());
        QVERIFY(!chartShown(dialog));
        QVERIFY(control<QLabel>(dialog, "message")
                    ->text()
                    .contains(QStringLiteral("写真がありません")));
        QVERIFY(!control<QAbstractButton>(dialog, "export")->isEnabled());
        QCOMPARE(control<QTableWidget>(dialog, "rows")->rowCount(), 0);
    }

    void csvIsTheCommandLinesCsv() {
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder()));
        QTemporaryDir out;
        const QString path = out.path() + QStringLiteral("/history.csv");
        QVERIFY(dialog.exportCsv(path).ok());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QProcess cli;
        // The dialog exports the ranch it shows, which is the first one after a search, so the
        // command line is limited to that ranch by name.
        cli.start(QStringLiteral(VEKSS_CLI),
                  {QStringLiteral("history"), QStringLiteral("--csv"), QStringLiteral("--ranch"),
                   QString::fromStdString(dialog.ranches().front().name), sampleFolder()});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray expected = cli.readAllStandardOutput();
        // These bytes are the UTF-8 byte order mark. The check also rules out that two empty
        // outputs pass as equal in the comparison below, which is byte for byte.
        QVERIFY(expected.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(written.readAll(), expected);

        // A file that cannot be written is reported, and nothing is claimed.
        bool warned = false;
        whenModal<QMessageBox>([&warned](QMessageBox* box) {
            // The reason in the program's own words, not the system's English.
            warned = box->text().contains(QStringLiteral("missing")) &&
                     box->text().contains(QStringLiteral("出力先のフォルダがありません。")) &&
                     !box->text().contains(QStringLiteral("No such file"));
            box->accept();
        });
        // The folder "missing" was never made, so the file cannot be opened. The call returns
        // after the message box is closed, by which time warned is set.
        QVERIFY(!dialog.exportCsv(out.path() + QStringLiteral("/missing/history.csv")).ok());
        QVERIFY(warned);
    }

    // Names from disk show as they are: the row's tool tip, the export's status line and the
    // failure message never read a file name as rich text.
    void fileNamesShowAsPlainText() {
        QTemporaryDir dir;
        // Read as rich text, the tags would vanish and "&amp;" would turn into "&". The tags are
        // left open because a closing one contains a slash, which cannot be part of a file name.
        const QString hostile = QStringLiteral("<h1>FAKE &amp; <b>bold");
        const QString file = hostile + QStringLiteral("_1.png");
        vekss::testing::RanchInfo ranch;
        ranch.name = "<i>ハナ";
        QVERIFY(vekss::testing::writeCaptureFile(
            (dir.path() + QLatin1Char('/') + file).toStdString(), 480, 272, 0, 0, 480, 272, 3,
            vekss::testing::photoChunks("Farm(1/1)", 480, 272, 1, 1, ranch)));
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, dir.path()));
        auto* table = control<QTableWidget>(dialog, "rows");
        QCOMPARE(table->rowCount(), 1);
        for (int c = 0; c < table->columnCount(); ++c) {
            // The tip may be escaped or plain; what counts is that the reader sees the exact file
            // name, on every column of the row.
            QCOMPARE(shownText(table->item(0, c)->toolTip()), file);
        }
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("<i>ハナ")); // an item is plain

        QTemporaryDir out;
        const QString path = out.path() + QLatin1Char('/') + hostile + QStringLiteral(".csv");
        QVERIFY(dialog.exportCsv(path).ok());
        auto* status = control<QLabel>(dialog, "exportStatus");
        QCOMPARE(status->textFormat(), Qt::PlainText);
        QVERIFY(status->text().endsWith(path));
        // Starts as a value the check below refuses, so the test also fails if no message box
        // appears.
        Qt::TextFormat format = Qt::AutoText;
        whenModal<QMessageBox>([&format](QMessageBox* box) {
            format = box->textFormat();
            box->accept();
        });
        // Fails because the export above made a file whose name ends in ".csv", not a folder with
        // the bare name.
        QVERIFY(!dialog.exportCsv(out.path() + QLatin1Char('/') + hostile + "/history.csv").ok());
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(control<QLabel>(dialog, "message")->textFormat(), Qt::PlainText);
    }

    void everyControlHasAnAccessibleName() {
        RanchHistoryDialog dialog(commonArchive());
        QVERIFY(showResults(dialog, sampleFolder()));
        int checked = 0;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // Widgets without a name are skipped, and so are those whose names start with "qt_",
            // the prefix Qt gives to its own inner parts, such as a scroll area's viewport.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(name));
            ++checked;
        }
        // Keeps the test from passing when the loop has skipped nearly everything.
        QVERIFY(checked >= 11);
    }

    // Checks the command's texts and its place in the first menu, then that it is enabled only for
    // a last folder with photos, and at last that running it opens the dialog on that folder.
    void commandFollowsTheLastFolder() {
        QTemporaryDir data;
        qputenv("VEKSSEDIT_DATA_DIR", data.path().toLocal8Bit());
        AppFixture app;
        QVERIFY(app.start());
        MainWindow* frame = app.window();
        QAction* action = frame->commandAction(CommandId::RanchHistory);
        QVERIFY(action != nullptr);
        QCOMPARE(action->objectName(),
                 QStringLiteral("cmd%1").arg(commandNumber(CommandId::RanchHistory)));
        QCOMPARE(action->text(), QStringLiteral("牧場の記録...(&H)"));
        QCOMPARE(action->toolTip(), QStringLiteral("牧場の記録"));
        QVERIFY(!action->statusTip().isEmpty());
        QMenu* file = frame->menuBar()->actions().first()->menu();
        QVERIFY(file->actions().contains(action));

        QTemporaryDir empty;
        app.context().setLastFolder(empty.path().toStdString());
        frame->updateCommandStates();
        QVERIFY(!action->isEnabled());
        // The update rule reads no file: it answers at once from what it knows (nothing yet
        // of this folder), and the command becomes available once the folder was looked at.
        app.context().setLastFolder(sampleFolder().toStdString());
        frame->updateCommandStates();
        QVERIFY(!action->isEnabled());
        // The states are not updated again from here: the command has to turn on by itself once
        // the folder was looked at, while this wait keeps the event loop running.
        QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 20000);
        app.context().setLastFolder(empty.path().toStdString());
        frame->updateCommandStates();
        // Waited for rather than checked at once, as the look at the folder takes its time in this
        // direction too.
        QTRY_VERIFY_WITH_TIMEOUT(!action->isEnabled(), 20000);
        app.context().setLastFolder(sampleFolder().toStdString());
        frame->updateCommandStates();
        QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 20000);

        // Stays -1 if the dialog never opens or its search does not end, which tells those cases
        // from a search that finds no photo.
        int rows = -1;
        whenModal<RanchHistoryDialog>([&rows](RanchHistoryDialog* dialog) {
            if (QTest::qWaitFor([dialog] { return dialog->searchEnded(); }, 20000)) {
                rows = 0;
                for (const HistoryRanch& ranch : dialog->ranches()) {
                    rows += ranch.photos;
                }
            }
            // Outside the condition, so that the dialog is closed after a timeout too; otherwise
            // runCommand() below would not return.
            dialog->reject();
        });
        frame->runCommand(CommandId::RanchHistory);
        // The photos of all four ranches of the sample folder: 2 + 2 + 1 + 1.
        QCOMPARE(rows, 6);
        app.stop();
    }
};

// The test class is defined in this source file, so the code moc makes for its slots has to be
// included after it.
QTEST_MAIN(RanchHistoryDialogTest)
#include "RanchHistoryDialogTest.moc"
