// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the program's dialogs, each drawn by itself in a fixed state, with a text beside
// each of what the keyboard and a screen reader meet in it: the accessible tree in reading
// order, every widget's names and help topic, the labels' buddies, the push buttons that Enter
// may press, the focus chain and the topic F1 opens from each control. Taken before and after
// a change to how the dialogs are built, the two folders compare file by file (compare -metric
// AE for the pictures, diff for the texts). Not a test: it only draws the windows.
//   vekss_dialogs_shots OUT_DIR   (any platform; QT_SCALE_FACTOR=2 for the doubled pictures)
#include "AppFixture.h"
#include "capwriter/SampleCaptures.h"
#include "frames/FrameEntry.h"
#include "ui/batch/FolderExportDialog.h"
#include "ui/batch/FolderExportProgressDialog.h"
#include "ui/edit/FreeReductionDialog.h"
#include "ui/edit/SelectionRatioDialog.h"
#include "ui/frames/CommentDialog.h"
#include "ui/frames/FrameChooserDialog.h"
#include "ui/help/AboutDialog.h"
#include "ui/help/HelpLauncher.h"
#include "ui/help/HelpWindow.h"
#include "ui/history/RanchHistoryDialog.h"
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/profile/CustomSelectionDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

using namespace vekss;

namespace {

// Each dialog lives in its own block of main and goes through take, which shows it, lets it
// settle, saves the picture and hands it to describe. describe writes the text by calling
// accessibleTree, widgetLine and topicFromF1 in turn. The folder below is the state they share:
// main sets it before the first take. File names are appended to it directly, so it must be empty
// or end in a slash.
QString folder;

void accessibleTree(QTextStream& out, QAccessibleInterface* node, int depth) {
    // The root is depth 0, so at most thirteen levels are written; a null child ends its branch
    // here.
    if (node == nullptr || depth > 12) {
        return;
    }
    out << QString(depth * 2, QLatin1Char(' ')) << node->role() << " \""
        << node->text(QAccessible::Name) << "\"";
    const QString description = node->text(QAccessible::Description);
    if (!description.isEmpty()) {
        out << " (" << description << ")";
    }
    if (QObject* object = node->object(); object != nullptr && !object->objectName().isEmpty()) {
        out << " #" << object->objectName();
    }
    for (const auto& [other, relation] : node->relations(QAccessible::Label)) {
        out << " label:\"" << other->text(QAccessible::Name) << "\"";
    }
    out << "\n";
    // Item views list every cell: the first few say enough.
    const int children = qMin(node->childCount(), 16);
    for (int i = 0; i < children; ++i) {
        accessibleTree(out, node->child(i), depth + 1);
    }
}

QString widgetLine(const QWidget* widget) {
    QString line = QString::fromLatin1(widget->metaObject()->className());
    line += QStringLiteral(" #") + widget->objectName();
    if (!widget->accessibleName().isEmpty()) {
        line += QStringLiteral(" name=\"") + widget->accessibleName() + QLatin1Char('"');
    }
    // property() gives an invalid value when the widget has no such property, so the field is then
    // left out. A property set to an empty string still prints " help=".
    const QVariant help = widget->property("helpContext");
    if (help.isValid()) {
        line += QStringLiteral(" help=") + help.toString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        line += QStringLiteral(" text=\"") + label->text() + QLatin1Char('"');
        if (label->buddy() != nullptr) {
            line += QStringLiteral(" buddy=#") + label->buddy()->objectName();
        }
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        line += QStringLiteral(" text=\"") + button->text() + QLatin1Char('"');
        // A focused autoDefault button takes Enter in a QDialog, otherwise the default one does,
        // so both flags are written. isEnabled is also false when a parent is disabled.
        line += button->isDefault() ? QStringLiteral(" default") : QString();
        line += button->autoDefault() ? QStringLiteral(" autoDefault") : QString();
        line += button->isEnabled() ? QString() : QStringLiteral(" disabled");
    }
    // Measured from the window's corner, so the place of the window on the screen does not change
    // the text. A button at 10,20 in a group at 5,30 of the dialog reads 15,50.
    const QRect at(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    line += QStringLiteral(" %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    return line;
}

// The topic F1 opens with the focus on widget.
QString topicFromF1(QDialog* dialog, QWidget* widget) {
    widget->setFocus();
    QTest::qWait(10);
    // The key goes to whatever really holds the focus, which differs from widget when it has a
    // focus proxy or refused the focus. With no focus at all the dialog itself gets the key.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog,
                    Qt::Key_F1);
    QTest::qWait(10);
    HelpWindow* help = HelpLauncher::window();
    if (help == nullptr) {
        return QStringLiteral("none");
    }
    // Only the part of the address after # is kept, and it is copied before the window is deleted.
    const QString topic = help->currentPage().fragment();
    help->close();
    delete help;
    // The help window may have taken the activation. The dialog needs it back before the next
    // control can receive the focus and its own F1.
    dialog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialog);
    return topic;
}

void describe(QDialog* dialog, const QString& name) {
    QFile file(folder + name + QStringLiteral(".txt"));
    // Truncating keeps the tail of a longer text from an earlier run out of the new one. qFatal
    // ends the whole program.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    QTextStream out(&file);
    out << "title \"" << dialog->windowTitle() << "\" " << widgetLine(dialog) << "\n";
    out << "size " << dialog->width() << "x" << dialog->height() << " least "
        << dialog->minimumSizeHint().width() << "x" << dialog->minimumSizeHint().height() << "\n";
    out << "\n== read\n";
    accessibleTree(out, QAccessible::queryAccessibleInterface(dialog), 0);
    out << "\n== widgets\n";
    // Hidden widgets are listed too, unlike in the focus section. Names starting with qt_ belong
    // to Qt's own inner widgets; a widget without a name stays in.
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->objectName().startsWith(QStringLiteral("qt_"))) {
            out << widgetLine(widget) << "\n";
        }
    }
    out << "\n== focus\n";
    QList<QWidget*> chain;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog. Widgets that
    // take the focus by click alone, or are hidden or disabled, are passed over.
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            chain << w;
            out << w->metaObject()->className() << " #" << w->objectName() << "\n";
        }
    }
    out << "\n== F1\n";
    // Runs over the collected list once the rest is written, because each F1 moves the focus and
    // opens and closes another window.
    for (QWidget* w : chain) {
        out << "#" << w->objectName() << " " << topicFromF1(dialog, w) << "\n";
    }
}

void take(QDialog* dialog, const QString& name, const std::function<void()>& settle = {}) {
    dialog->show();
    dialog->activateWindow();
    // Being exposed is enough for the picture, but the focus and the F1 keys in describe need the
    // dialog active.
    if (!QTest::qWaitForWindowExposed(dialog) || !QTest::qWaitForWindowActive(dialog)) {
        qFatal("%s not shown", qPrintable(name));
    }
    // settle runs on the visible, active dialog, so it can wait for loading and choose rows before
    // the picture.
    if (settle) {
        settle();
    }
    QTest::qWait(300);
    // The picture comes before describe, whose F1 presses move the focus and would change what is
    // drawn.
    dialog->grab().save(folder + name + QStringLiteral(".png"));
    describe(dialog, name);
    // Hidden, not destroyed: the caller owns the dialog and may take it again in another state.
    dialog->hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // With "shots" as the argument, about goes to shots/about.png and shots/about.txt; without
    // one, the files land in the working directory.
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/") : QString();
    QDir().mkpath(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Holds the settings, cache, help page and output folder of this run, and is removed when main
    // returns. The paths are set before any dialog is built.
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    qputenv("XDG_CACHE_HOME", (config.path() + QStringLiteral("/cache")).toLocal8Bit());
    // F1 shows the help window at its topic.
    QDir().mkpath(config.path() + QStringLiteral("/data/help"));
    QFile page(config.path() + QStringLiteral("/data/help/index.html"));
    if (page.open(QIODevice::WriteOnly)) {
        // An almost empty page will do, since topicFromF1 reads the topic from the address and not
        // from the content.
        page.write("<html><body>help</body></html>");
        page.close();
    }
    qputenv("VEKSSEDIT_DATA_DIR", (config.path() + QStringLiteral("/data")).toLocal8Bit());
    const ResourceArchive& common = vekss::testing::commonArchive();
    // The samples in a folder of the same name every time: the browsers show its path.
    const QString samples = QDir::tempPath() + QStringLiteral("/vekss-dialog-shots/captures/");
    // Files left by an earlier run would otherwise show up in the browsers' lists.
    QDir(samples).removeRecursively();
    QDir().mkpath(samples);
    if (const vekss::Failure failure = vekss::testing::writeSampleFolder(samples.toStdString());
        !failure.ok()) {
        qFatal("%s", failure.detail.c_str());
    }

    {
        AboutDialog dialog;
        take(&dialog, QStringLiteral("about"));
    }
    {
        CustomSelectionDialog dialog;
        take(&dialog, QStringLiteral("custom-selection"));
    }
    {
        FolderExportDialog dialog;
        dialog.setSourceFolder(samples.toStdString());
        take(&dialog, QStringLiteral("folder-export"));
    }
    {
        CommentDialog dialog;
        dialog.setCommentText("ひとこと\r\nふたこと");
        take(&dialog, QStringLiteral("comment"));
    }
    {
        FrameChooserDialog dialog(common, readFrameList(common));
        take(&dialog, QStringLiteral("frame-chooser"));
        dialog.setCommentText("ひとこと");
        // The same dialog again, now with a comment and the second row chosen, under its own name
        // so that the first pair of files stays.
        take(&dialog, QStringLiteral("frame-chooser-chosen"), [&dialog] {
            auto* list = dialog.findChild<QListWidget*>();
            list->setCurrentRow(1);
        });
    }
    {
        FreeReductionDialog dialog;
        dialog.setLowerBound(12);
        dialog.setPictureSize(480, 272);
        take(&dialog, QStringLiteral("free-reduction"));
    }
    {
        SelectionRatioDialog dialog;
        take(&dialog, QStringLiteral("selection-ratio"));
    }
    {
        CaptureBrowserDialog dialog(common);
        dialog.setFolder(samples.toStdString());
        // Waits up to 20 seconds for at least four rows. The result is dropped, so the picture is
        // taken after a timeout as well.
        take(&dialog, QStringLiteral("capture-browser"), [&dialog] {
            auto* list = dialog.findChild<QListWidget*>();
            (void)QTest::qWaitFor([list] { return list->count() > 3; }, 20000);
            QTest::qWait(2000); // the thumbnails
            list->setCurrentRow(1);
            QTest::qWait(500);
        });
    }
    {
        RanchHistoryDialog dialog(common);
        dialog.setFolder(samples.toStdString());
        take(&dialog, QStringLiteral("ranch-history"), [&dialog] {
            (void)QTest::qWaitFor([&dialog] { return dialog.searchEnded(); }, 20000);
            QTest::qWait(500);
        });
    }
    {
        BatchSettings settings;
        settings.folder = samples.toStdString();
        settings.outputFolder = (config.path() + QStringLiteral("/out/")).toStdString();
        FolderExportProgressDialog dialog(settings);
        // A bar that stands still, where the searching one would move.
        dialog.setRange(0, 10);
        // 4 of 10 draws the bar at 40 percent.
        dialog.setValue(4);
        take(&dialog, QStringLiteral("folder-export-progress"));
    }
    return 0;
}
