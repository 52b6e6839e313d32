// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/CaptureBrowserDialog.h"
#include "ui/support/ToQString.h"

#include "browser/CaptureFolder.h"
#include "browser/CaptureGroupIndex.h"
#include "browser/CaptureLineLookup.h"
#include "browser/ThumbnailWorkers.h"
#include "document/PictureOffer.h"
#include "document/StartFolder.h"
#include "export/LineOffer.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "text/TextFormat.h"
#include "ui/app/AppSettings.h"
#include "ui/edit/PictureMime.h"
#include "ui/open/CaptureBrowserControls.h"
#include "ui/open/CaptureListView.h"
#include "ui/open/PreviewPane.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"
#include "ui/support/MascotButton.h"
#include "ui/support/PlainToolTip.h"
#include "ui/support/RecentFolderBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vekss {

CaptureBrowserDialog::CaptureBrowserDialog(const ResourceArchive& common, QWidget* parent)
    : QDialog(parent), common_(common) {
    nameDialog(this, QStringLiteral("CaptureBrowserDialog"), loadText(StringId::BrowserTitle),
               CaptureBrowserControls::DialogHelp);
    buildControls();
    searchTimer_ = new CaptureSearchTimer(browser_, mascotButton_, this);
    searchTimer_->setTickHandler(
        [this](const CaptureBrowser::TickResult& result) { timerTick(result); });
}

CaptureBrowserDialog::~CaptureBrowserDialog() {
    // The field loses the focus while the widgets are torn down: that is no folder change.
    disconnect(folderEdit_, nullptr, this, nullptr);
    disconnect(folderBox_, nullptr, this, nullptr);
    searchTimer_->stop();
}

void CaptureBrowserDialog::buildControls() {
    // The folder is typed, pasted or taken again from the folders searched recently.
    folderBox_ = new RecentFolderBox(this);
    nameControl(folderBox_, CaptureBrowserControls::FolderHistory);
    QLabel* label = labelFor(folderBox_, loadText(StringId::BrowserFolderLabel), this);
    // The field inside the box is read as the box.
    folderEdit_ =
        named(folderBox_->lineEdit(), CaptureBrowserControls::Folder, folderBox_->accessibleName());
    // A folder can be typed or pasted; it is searched on Enter or when the field is left.
    browseButton_ =
        browseButton(CaptureBrowserControls::Browse, loadText(StringId::BrowseFolderName), this);
    list_ = named(new CaptureListView(this), CaptureBrowserControls::List,
                  loadText(StringId::BrowserListName));
    list_->setMinimumWidth(CaptureListView::kDecorationWidth + CaptureListView::kThumbnailColumn +
                           120);
    gridToggle_ = named(new QCheckBox(loadText(StringId::BrowserGridToggle), this),
                        CaptureBrowserControls::Grid, loadText(StringId::BrowserGridToggleName));
    preview_ = new PreviewPane(this);
    nameControl(preview_, CaptureBrowserControls::Preview);
    // The preview grows with the dialog, the mascot and the buttons keep their size.
    preview_->setMinimumSize(216, 216);
    preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    preview_->setCanvas(&browser_.previewCanvas());
    mascotButton_ = new MascotButton(browser_.mascot(), this);
    nameControl(mascotButton_, CaptureBrowserControls::Mascot);
    mascotButton_->setFixedSize(216, 80);
    status_ = new QLineEdit(this);
    nameControl(status_, CaptureBrowserControls::Status);
    status_->setReadOnly(true);
    status_->setAlignment(Qt::AlignCenter);
    status_->setFocusPolicy(Qt::NoFocus);
    status_->hide();
    unreadable_ = named(new QLabel(this), CaptureBrowserControls::Unreadable,
                        loadText(StringId::BrowserUnreadableName));
    unreadable_->hide();
    okButton_ = defaultButton(loadText(StringId::BrowserOpen), CaptureBrowserControls::Ok, this);
    okButton_->setEnabled(false);
    cancelButton_ = dialogButton(loadText(StringId::Cancel), CaptureBrowserControls::Cancel, this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(label);
    folderRow->addWidget(folderBox_, 1);
    folderRow->addWidget(browseButton_);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_, 1);
    side->addWidget(mascotButton_, 0, Qt::AlignHCenter);
    side->addWidget(gridToggle_);
    side->addLayout(buttonRow({okButton_, cancelButton_}));
    auto* grid = new QGridLayout(this);
    grid->addLayout(folderRow, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0);
    // The status line lies over the middle of the list.
    grid->addWidget(status_, 1, 0, Qt::AlignVCenter);
    grid->addLayout(side, 1, 1);
    grid->addWidget(unreadable_, 2, 0);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    status_->raise();
    resize(kDefaultSize);
    const QSize saved = AppSettings::readBrowserSize();
    if (saved.isValid()) {
        resize(saved.expandedTo(minimumSizeHint()));
    }
    list_->setGridMode(AppSettings::readBrowserGrid());
    gridToggle_->setChecked(list_->gridMode());
    connect(gridToggle_, &QCheckBox::toggled, list_, &CaptureListView::setGridMode);

    // Captures copied into the folder, changed or removed while the dialog is open show in the
    // list: the watcher's notices are gathered into one search of what changed.
    watcher_ = new QFileSystemWatcher(this);
    clock_.start();
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { debounce_.noteChange(clock_.elapsed()); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this,
            [this] { debounce_.noteChange(clock_.elapsed()); });

    connect(folderEdit_, &QLineEdit::editingFinished, this, [this] { folderTyped(false); });
    // Enter in the field searches it; it does not open the line chosen before.
    connect(folderBox_, &RecentFolderBox::folderEntered, this, [this] { folderTyped(true); });
    connect(browseButton_, &QPushButton::clicked, this, &CaptureBrowserDialog::browseFolder);
    // A folder chosen from the list is searched at once. The box also reports a typed folder
    // that matches one of the list when the field is left: searched only when it is another.
    connect(folderBox_, &RecentFolderBox::folderChosen, this, [this](const QString& folder) {
        if (folder.toStdString() != browser_.folder()) {
            folderChanged(folder);
        }
    });
    connect(list_, &QListWidget::itemSelectionChanged, this,
            &CaptureBrowserDialog::selectionChanged);
    // A double click opens the line, as in any file chooser.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (okButton_->isEnabled()) {
            accept();
        }
    });
    connect(okButton_, &QPushButton::clicked, this, &CaptureBrowserDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CaptureBrowserDialog::reject);
    openHelpOnF1(this);
}

void CaptureBrowserDialog::setPictureOffers(PictureOffers* offers) {
    offers_ = offers;
    if (offers_ == nullptr) {
        list_->setLineDragData({});
        return;
    }
    list_->setLineDragData([this](int line) { return lineDragData(line); });
}

QMimeData* CaptureBrowserDialog::lineDragData(int line) {
    const std::vector<CaptureListLine>& lines = browser_.lines();
    if (offers_ == nullptr || browser_.isSearching() || line < 0 ||
        line >= static_cast<int>(lines.size()) ||
        lines[static_cast<std::size_t>(line)].chosen < 0) {
        return nullptr;
    }
    const CaptureListLine& shown = lines[static_cast<std::size_t>(line)];
    const std::vector<CaptureListEntry>& entries = browser_.entries();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<DibCanvas> picture;
    std::string file;
    if (listedLineExportPicture(entries, shown, common_, picture).ok()) {
        file = listedLineOwnFile(entries, shown);
        if (file.empty()) {
            // A panorama: its picture is no one file of the folder.
            const CaptureListEntry& chosen = entries[static_cast<std::size_t>(shown.chosen)];
            offers_->write(*picture, chosen.baseName, file);
        }
    }
    QApplication::restoreOverrideCursor();
    if (picture == nullptr) {
        return nullptr;
    }
    QMimeData* data = pictureMimeData(imageOfCanvas(*picture));
    addFileToMime(*data, toQString(file));
    return data;
}

void CaptureBrowserDialog::setFolder(const std::string& folder) {
    if (initialised_) {
        folderEdit_->setText(toQString(folder));
        folderChanged(folderEdit_->text());
    } else {
        initialFolder_ = folder;
    }
}

void CaptureBrowserDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!initialised_) {
        centreOverParent();
        initialise();
    }
}

void CaptureBrowserDialog::centreOverParent() {
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr || !owner->isVisible()) {
        return;
    }
    // Over the middle of the main window, also when it was shown a moment ago and the
    // window system has not placed it yet.
    QRect placed = frameGeometry();
    placed.moveCenter(owner->frameGeometry().center());
    move(placed.topLeft());
}

void CaptureBrowserDialog::initialise() {
    initialised_ = true;
    okButton_->setEnabled(false);
    folderEdit_->setText(toQString(initialFolder_));
    // A folder searched before may list (and select) its lines at once.
    folderChanged(folderEdit_->text());
    mascotButton_->attachArtwork(common_);
    searchTimer_->start();
}

void CaptureBrowserDialog::folderChanged(const QString& folder) {
    const bool started = browser_.changeFolder(folder.toStdString());
    debounce_.reset();
    refreshing_ = false;
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    if (!started) {
        return;
    }
    // Searched folders are offered again next time; one that is not there is not kept.
    if (RecentFolders::exists(browser_.folder()) &&
        AppSettings::rememberFolder(browser_.folder())) {
        folderBox_->reload();
    }
    list_->clear();
    unreadable_->hide();
    preview_->pictureChanged();
    preview_->setAccessibleDescription(QString());
    okButton_->setEnabled(false);
    status_->setText(loadText(StringId::SearchingFolder));
    status_->show();
    // A folder searched before shows its last list at once while it is checked again.
    showLines();
}

void CaptureBrowserDialog::timerTick(const CaptureBrowser::TickResult& result) {
    if (result.linesChanged) {
        showLines();
    }
    if (result.searchEnded) {
        searchEnded(result);
    }
    if (debounce_.due(clock_.elapsed(), browser_.isSearching())) {
        refreshing_ = browser_.refresh(); // the list stays as it is until the new one is whole
    }
}

void CaptureBrowserDialog::searchEnded(const CaptureBrowser::TickResult& result) {
    status_->hide();
    if (result.folderMissing) {
        status_->setText(loadText(StringId::FolderNotFound));
        status_->show();
    } else if (result.nothingFound) {
        status_->setText(loadText(StringId::NoCaptures));
        status_->show();
    }
    const std::vector<std::string>& unreadable = browser_.unreadableFiles();
    if (unreadable.empty()) {
        unreadable_->hide();
    } else {
        unreadable_->setText(toQString(formatText(loadString(StringId::UnreadableFiles),
                                                  static_cast<int>(unreadable.size()))));
        QStringList names;
        for (const std::string& name : unreadable) {
            names.append(toQString(name));
        }
        unreadable_->setToolTip(plainToolTip(names.join(QLatin1Char('\n'))));
        unreadable_->setAccessibleDescription(names.join(QStringLiteral(", ")));
        unreadable_->show();
    }
    selectStartFile();
    fileToSelect_.clear(); // only the first search looks for it
    watchFolder();
    // The watcher tells when a file appears, not when it has been written in full: while a
    // check after a change finds files changed, the folder is checked once more.
    if (refreshing_ && browser_.filesRead() > 0) {
        debounce_.noteChange(clock_.elapsed());
    }
    refreshing_ = false;
}

void CaptureBrowserDialog::watchFolder() {
    if (browser_.listingError() != 0 || browser_.folder().empty()) {
        return;
    }
    const QString folder = toQString(browser_.folder());
    if (!watcher_->directories().contains(folder)) {
        watcher_->addPath(folder);
    }
    // The folder tells when files come and go; a file written over in place tells only itself.
    // The files listed are watched, up to a number that leaves the system's watches to others.
    constexpr qsizetype kMostFilesWatched = 4096;
    QSet<QString> wanted;
    auto want = [&](const QString& path) {
        if (wanted.size() < kMostFilesWatched) {
            wanted.insert(path);
        }
    };
    for (const CaptureListEntry& entry : browser_.entries()) {
        want(toQString(entry.path));
    }
    const std::string prefix = folderWithSeparator(browser_.folder());
    for (const std::string& name : browser_.unreadableFiles()) {
        want(toQString(prefix + name));
    }
    const QStringList watched = watcher_->files();
    QStringList gone;
    for (const QString& path : watched) {
        if (!wanted.remove(path)) {
            gone.append(path);
        }
    }
    if (!gone.isEmpty()) {
        watcher_->removePaths(gone);
    }
    if (!wanted.isEmpty()) {
        watcher_->addPaths(QStringList(wanted.begin(), wanted.end()));
    }
}

namespace {

// What tells a line from another across searches: the file that stands for it and its text.
constexpr int kLineKeyRole = Qt::UserRole + 8;
// What the line's thumbnail was asked from: its files' sizes and times when it was.
constexpr int kThumbnailSourceRole = Qt::UserRole + 9;

QString lineKey(const CaptureListLine& line, const std::vector<CaptureListEntry>& entries) {
    const std::string& path =
        line.chosen >= 0 ? entries[static_cast<std::size_t>(line.chosen)].path : std::string();
    return toQString(path) + QLatin1Char('\n') + toQString(line.text);
}

QString pathOfKey(const QString& key) {
    return key.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

void CaptureBrowserDialog::showLines() {
    const std::vector<CaptureListLine>& lines = browser_.lines();
    const std::vector<CaptureListEntry>& entries = browser_.entries();
    QStringList keys;
    for (const CaptureListLine& line : lines) {
        keys.append(lineKey(line, entries));
    }
    // Do the lines shown come in the new list in the same order?
    int matched = 0;
    for (int i = 0; i < keys.size() && matched < list_->count(); ++i) {
        if (list_->item(matched)->data(kLineKeyRole).toString() == keys[i]) {
            ++matched;
        }
    }
    const CaptureGroupIndex groups(entries);
    auto jobOf = [&](int row) {
        const CaptureListLine& line = lines[static_cast<std::size_t>(row)];
        return thumbnailJobOf(entries, groups, line.group, line.width, line.height, 0, 0);
    };
    auto add = [&](int row) {
        const CaptureListLine& line = lines[static_cast<std::size_t>(row)];
        ThumbnailJob job = jobOf(row);
        const QString source = toQString(thumbnailSourceOf(job));
        list_->insertLine(row, toQString(line.text), line.group, std::move(job));
        list_->item(row)->setData(kLineKeyRole, keys[row]);
        list_->item(row)->setData(kThumbnailSourceRole, source);
    };
    if (matched == list_->count()) {
        // Only new lines: each goes in its place, the others and the selection stay. Once the
        // list is whole, a line kept whose files were written anew gets its thumbnail again.
        const bool whole = browser_.state() != CaptureBrowser::State::Searching;
        for (int i = 0; i < keys.size(); ++i) {
            QListWidgetItem* item = list_->item(i);
            if (item != nullptr && item->data(kLineKeyRole).toString() == keys[i]) {
                item->setData(CaptureListView::kGroupRole,
                              lines[static_cast<std::size_t>(i)].group);
                if (!whole) {
                    continue;
                }
                ThumbnailJob job = jobOf(i);
                const QString source = toQString(thumbnailSourceOf(job));
                if (item->data(kThumbnailSourceRole).toString() != source) {
                    item->setData(kThumbnailSourceRole, source);
                    list_->renewThumbnail(i, std::move(job));
                }
            } else {
                add(i);
            }
        }
    } else {
        // Lines went or changed: the list is made again, on the same line and at the same place.
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        const QString selectedPath =
            selected.isEmpty() ? QString()
                               : pathOfKey(selected.constFirst()->data(kLineKeyRole).toString());
        const int scrolled = list_->verticalScrollBar()->value();
        list_->setUpdatesEnabled(false);
        {
            const QSignalBlocker quiet(list_);
            list_->clear();
            for (int i = 0; i < keys.size(); ++i) {
                add(i);
            }
        }
        int row = -1;
        for (int i = 0; i < keys.size() && !selectedPath.isEmpty(); ++i) {
            if (pathOfKey(keys[i]) == selectedPath) {
                row = i;
                break;
            }
        }
        list_->verticalScrollBar()->setValue(scrolled);
        list_->setUpdatesEnabled(true);
        if (row >= 0) {
            list_->setCurrentRow(row); // composes the picture again: its files may have changed
        } else if (!selected.isEmpty()) {
            selectionChanged(); // the line chosen is gone
        }
    }
    if (list_->count() > 0 && browser_.state() == CaptureBrowser::State::Searching) {
        status_->hide(); // the first lines are there: the mascot tells that more may come
    }
    if (!fileToSelect_.empty() && list_->selectedItems().isEmpty()) {
        selectStartFile();
    }
}

void CaptureBrowserDialog::selectStartFile() {
    if (fileToSelect_.empty()) {
        return;
    }
    const int line = captureLineOfFile(browser_.lines(), browser_.entries(), fileToSelect_);
    if (line < 0 || line >= list_->count()) {
        return; // not listed (yet)
    }
    fileToSelect_.clear();
    list_->setCurrentRow(line); // composes the preview and enables 開く
    list_->scrollToItem(list_->item(line), QAbstractItemView::PositionAtCenter);
    list_->setFocus(); // Enter opens it
}

void CaptureBrowserDialog::selectionChanged() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        okButton_->setEnabled(false);
        return;
    }
    // A panorama reads a dozen files: worth the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool composed = browser_.selectLine(list_->row(selected.constFirst()));
    QApplication::restoreOverrideCursor();
    preview_->pictureChanged();
    // Read out with the preview: which line's picture it shows.
    preview_->setAccessibleDescription(composed ? selected.constFirst()->text() : QString());
    okButton_->setEnabled(composed);
}

void CaptureBrowserDialog::browseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, loadText(StringId::ChooseCaptureFolder),
                                          folderEdit_->text(), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) {
        return;
    }
    QString folder = chosen;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    // The same folder again is searched afresh too.
    folderEdit_->setText(folder);
    folderChanged(folder);
}

void CaptureBrowserDialog::folderTyped(bool again) {
    const QString folder =
        toQString(typedFolder(folderEdit_->text().toStdString(), QDir::homePath().toStdString()));
    if (folder != folderEdit_->text()) {
        folderEdit_->setText(folder);
    }
    // Leaving the field unchanged searches nothing; Enter searches even the same folder.
    if (!again && folder.toStdString() == browser_.folder()) {
        return;
    }
    folderChanged(folder);
}

void CaptureBrowserDialog::accept() {
    if (!okButton_->isEnabled()) {
        return; // nothing chosen yet
    }
    searchTimer_->stop();
    rememberLook();
    QDialog::accept();
}

void CaptureBrowserDialog::reject() {
    searchTimer_->stop();
    rememberLook();
    QDialog::reject();
}

void CaptureBrowserDialog::rememberLook() {
    AppSettings::writeBrowserLook(size(), list_->gridMode());
}

} // namespace vekss
