// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program opened on a 1600 x 1000 screen at the scale the environment
// sets (the suite runs at 1, 1.5 and 2): it lies within the screen's available area and every
// button it shows is within reach, none cut off by the screen's edge or the window's own.
#include "AppFixture.h"
#include "ModalDriver.h"
#include "Suite.h"
#include "TestRanch.h"
#include "frames/FrameEntry.h"
#include "ui/app/MainWindow.h"
#include "ui/batch/FolderExportDialog.h"
#include "ui/edit/FreeReductionDialog.h"
#include "ui/frames/CommentDialog.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/help/AboutDialog.h"
#include "ui/help/HelpWindow.h"
#include "ui/history/RanchHistoryDialog.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/ProfileExportDialog.h"
#include "ui/support/WindowTitleRoom.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>

#include <functional>
#include <memory>

using namespace vekss;
using vekss::testing::commonArchive;

namespace {

// Whether widget lies inside a scroll area's view of dialog (it may be scrolled away).
bool scrolls(const QWidget* widget, const QWidget* dialog) {
    for (const QWidget* w = widget->parentWidget(); w != nullptr && w != dialog;
         w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

// The lines a label shows its text in: its own line breaks, and where it wraps, the breaks
// of its width.
QStringList shownLines(const QLabel* label) {
    QStringList lines;
    const int width = label->contentsRect().width();
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        if (!label->wordWrap()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, label->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// Empty when window fits the screen with its buttons; otherwise what does not.
QString misfit(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        return QStringLiteral("not shown");
    }
    QTest::qWait(20);
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame)) {
        return QStringLiteral("%1x%2 at %3,%4 outside %5x%6")
            .arg(frame.width())
            .arg(frame.height())
            .arg(frame.x())
            .arg(frame.y())
            .arg(available.width())
            .arg(available.height());
    }
    // Text reads whole: no line a label wraps to, or breaks by hand, is a stray end of a
    // sentence ("す。"), and a label that does not wrap shows all of its text.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
            continue;
        }
        const QStringList lines = shownLines(label);
        for (const QString& line : lines) {
            const QString bare = line.trimmed();
            if (lines.size() > 1 && !bare.isEmpty() && bare.size() <= 2 && bare.back().isPunct()) {
                return QStringLiteral("label \"%1\" ends on a line \"%2\"")
                    .arg(label->text(), bare);
            }
        }
    }
    const QRect inside = window->rect();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || scrolls(button, window) ||
            button->objectName().startsWith(QStringLiteral("qt_"))) {
            continue;
        }
        const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
        // A push button's text must fit it (others draw their text in their own way).
        const int textWidth = qobject_cast<QPushButton*>(button) != nullptr
                                  ? button->fontMetrics().horizontalAdvance(button->text())
                                  : 0;
        if (!inside.contains(shown) || button->height() < button->minimumSizeHint().height() ||
            button->width() < textWidth) {
            return QStringLiteral("button %1 \"%2\" cut").arg(button->objectName(), button->text());
        }
    }
    return {};
}

} // namespace

class DialogsFitTheScreenTest : public vekss::testing::Suite {
    Q_OBJECT

private:
    static void check(QWidget* window) {
        const QString wrong = misfit(window);
        QVERIFY2(wrong.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") + wrong));
    }

private Q_SLOTS:
    void initTestCase() {
        Suite::initTestCase();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSizeF pixels = QSizeF(screen->size()) * screen->devicePixelRatio();
        QVERIFY2(qAbs(pixels.width() - 1600) < 2 && qAbs(pixels.height() - 1000) < 2,
                 qPrintable(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height())));
    }

    void about() {
        AboutDialog dialog;
        check(&dialog);
    }
    void comment() {
        CommentDialog dialog;
        check(&dialog);
    }
    void customSelection() {
        CustomSelectionDialog dialog;
        check(&dialog);
    }
    void folderExport() {
        FolderExportDialog dialog;
        check(&dialog);
    }
    void frameChooser() {
        FrameChooserDialog dialog(commonArchive(), readFrameList(commonArchive()));
        check(&dialog);
    }
    void freeReduction() {
        FreeReductionDialog dialog;
        check(&dialog);
    }
    void profileExport() {
        for (const auto& kinds : {std::array{19, 13, 14}, std::array{2, 0, 0}}) {
            auto ranch = vekss::testing::ranchWithKinds(kinds[0], kinds[1], kinds[2]);
            ProfileExportDialog dialog(commonArchive());
            dialog.setRanch(ranch.get());
            dialog.setOutputPath("/cap/PIC_Profile.png");
            check(&dialog);
        }
    }
    void ranchHistory() {
        RanchHistoryDialog dialog(commonArchive());
        dialog.setFolder(vekss::testing::sampleFolder().toStdString());
        check(&dialog);
        QVERIFY(QTest::qWaitFor([&] { return dialog.searchEnded(); }, 20000));
        check(&dialog);
    }
    void captureBrowser() {
        CaptureBrowserDialog dialog(commonArchive());
        dialog.setFolder(vekss::testing::sampleFolder().toStdString());
        check(&dialog);
    }
    void helpWindow() {
        HelpWindow window;
        check(&window);
    }
    // Message boxes and small dialogs are as wide as their titles need.
    void titlesFit() {
        vekss::testing::AppFixture app;
        QVERIFY(app.start());
        {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("OK?"),
                            QMessageBox::Ok, app.window());
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY2(box.width() >= WindowTitleRoom::neededWidth(&box),
                     qPrintable(QString::number(box.width())));
            box.accept();
        }
        {
            FreeReductionDialog reduction(app.window());
            reduction.show();
            QVERIFY(QTest::qWaitForWindowExposed(&reduction));
            QVERIFY2(reduction.width() >= WindowTitleRoom::neededWidth(&reduction),
                     qPrintable(QString::number(reduction.width())));
            reduction.reject();
        }
        app.stop();
    }
    void mainWindow() {
        vekss::testing::AppFixture app;
        QVERIFY(app.start());
        check(app.window());
        app.stop();
    }
};

QTEST_MAIN(DialogsFitTheScreenTest)
#include "DialogsFitTheScreenTest.moc"
