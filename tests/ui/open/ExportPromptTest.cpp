// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSuite.h"
#include "ui/app/AppController.h"
#include "ui/app/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

using namespace vekss;

// Examines the file dialog that exports a picture, both built directly through createFileDialog
// and run as a modal prompt through promptFileName. The default suffix has to follow the chosen
// name filter, and the detail view has to fit its columns. The last test picks a filter in the
// running prompt, restarts the program and expects a new dialog to begin with that filter.
class ExportPromptTest : public vekss::testing::AppSuite {
    Q_OBJECT

private Q_SLOTS:
    void exportPromptDefaultExtension() {
        const auto dialog =
            AppController::createFileDialog(QStringLiteral("/tmp/ranch"), false, frame());
        QCOMPARE(dialog->windowTitle(),
                 QStringLiteral("出力する場所とファイル名を指定してください"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters().size(), 4);
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("PNG ファイル (*.png)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
        // Each pair is a filter's index and the suffix it must set. Index 3 sets an empty one, so
        // no extension is added; index 0 comes last to show that the suffix returns to png from
        // there.
        const std::pair<int, const char*> choices[] = {{1, "jpg"}, {2, "bmp"}, {3, ""}, {0, "png"}};
        for (const auto& [index, suffix] : choices) {
            // The signal is sent by hand in place of a user's choice, as this dialog is never
            // shown.
            Q_EMIT dialog->filterSelected(dialog->nameFilters().at(index));
            QCOMPARE(dialog->defaultSuffix(), QString::fromLatin1(suffix));
        }
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    // At the export prompt's default size the size, type and date columns show their texts
    // whole, and every column lies inside the view.
    void exportPromptShowsEveryColumnWhole() {
        QFile picture(out_.path() + QStringLiteral("/ranch.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        // 16 * 1024 + 300 makes 16684 bytes, so the size column has a real value to show.
        picture.write(QByteArray(16 * 1024 + 300, 'x'));
        picture.close();
        const auto dialog = AppController::createFileDialog(picture.fileName(), false, frame());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Qt's own file dialog gives its detail list this object name; a native dialog would have
        // no such child.
        auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(files != nullptr);
        QCOMPARE(dialog->viewMode(), QFileDialog::Detail);
        const QAbstractItemModel* model = files->model();
        // The file model fills in the background and its rows may move, so the row is looked up
        // anew at each use. -1 means not listed yet.
        const auto pictureRow = [&] {
            for (int row = 0; row < model->rowCount(files->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, files->rootIndex());
                if (name.data().toString() == QStringLiteral("ranch.png")) {
                    return row;
                }
            }
            return -1;
        };
        QTRY_VERIFY(pictureRow() >= 0);
        QHeaderView* header = files->header();
        // Starts at 1 because column 0 holds the name, which is checked separately at the end.
        for (int column = 1; column < header->count(); ++column) {
            const QString text =
                model->index(pictureRow(), column, files->rootIndex()).data().toString();
            QVERIFY(!text.isEmpty());
            // The cast is needed because QTreeView makes sizeHintForColumn protected while its
            // base class has it public. The larger of cell and heading decides.
            const int needed =
                std::max(static_cast<QAbstractItemView*>(files)->sizeHintForColumn(column),
                         header->sectionSizeHint(column));
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(text)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
        // Columns can be reordered, so the last visual position is turned into its column number.
        // Start plus width is the right edge: 500 and 120 need a viewport of at least 620.
        const int last = header->logicalIndex(header->count() - 1);
        QVERIFY(header->sectionViewportPosition(last) + header->sectionSize(last) <=
                files->viewport()->width());
        QVERIFY(header->sectionSize(0) >=
                files->fontMetrics().horizontalAdvance(QStringLiteral("ranch.png")));
    }

    void exportPromptRemembersTheFileType() {
        // promptFileName blocks in the dialog's own event loop, so the timer is started first and
        // fires inside that loop.
        QTimer::singleShot(0, [] {
            auto* prompt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(prompt != nullptr);
            prompt->selectNameFilter(prompt->nameFilters().at(1));
            Q_EMIT prompt->filterSelected(prompt->nameFilters().at(1));
            prompt->selectFile(QStringLiteral("picked"));
            // QFileDialog makes accept protected; through QDialog it can be called.
            static_cast<QDialog*>(prompt)->accept();
        });
        // The path goes in as the proposal and comes back as the choice: "picked" has no extension
        // and gains ".jpg" from the filter.
        std::string path = (out_.path() + QStringLiteral("/ranch")).toStdString();
        QVERIFY(app_->promptFileName(path, false));
        QVERIFY(QString::fromStdString(path).endsWith(QStringLiteral("picked.jpg")));
        // The program is ended and started within the test, so the file type must outlast the
        // first run.
        cleanup();
        start();
        const auto dialog =
            AppController::createFileDialog(QStringLiteral("/tmp/ranch"), false, frame());
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("JPG ファイル (*.jpg)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("jpg"));
    }
};

QTEST_MAIN(ExportPromptTest)
#include "ExportPromptTest.moc"
