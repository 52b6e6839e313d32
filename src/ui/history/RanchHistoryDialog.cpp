// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/RanchHistoryDialog.h"

#include "document/StartFolder.h"
#include "history/HistoryCsv.h"
#include "res/Strings.h"
#include "ui/history/RanchHistoryControls.h"
#include "ui/history/RanchHistorySeriesPicture.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/CaptureSearchTimer.h"
#include "ui/support/DialogParts.h"
#include "ui/support/MascotButton.h"
#include "ui/support/PlainToolTip.h"
#include "ui/support/RecentFolderBox.h"
#include "ui/support/ScreenFit.h"
#include "ui/support/ToQString.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace vekss {

namespace {

// Searches a folder, turns the finished search into rows, and shows one ranch's rows as a kind
// list, a table and a line chart. Control runs one way: startSearch clears the old results, the
// search timer drives the browser, searchTicked builds the rows at the end, showRanch picks one
// ranch's rows, and showCategory refills the three views. Ticking a kind updates only the list and
// the chart. filling_ is set while code changes the ranch choice or the kind list, so that the
// signals of those changes do not run the handlers meant for the user's choices.
constexpr int kChartPage = 0;
constexpr int kMessagePage = 1;
constexpr int kFixedColumns = 5; // shot date, in-game date, name, badge, note
// Each list item keeps its kind number under this role, because its place in the list follows the
// chart choice's order and says nothing about the kind.
constexpr int kKindRole = Qt::UserRole;
// In logical pixels; the chart's markers and the height of the kind list's icons share it, so that
// both show a marker at one size.
constexpr int kMarkerSize = 11;

// A day of the chart's date axis (days since 2000-01-01) as the axis's time.
qreal axisTime(double day) {
    // Local midnight, worked out once. The fraction of a day is kept: day 1.5 adds 129600000 ms
    // and lands at noon on 2 January 2000.
    static const qint64 start = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    return static_cast<qreal>(start) + day * 86400000.0;
}

// Year and day are stored counting from zero, so year 0 and day 0 read as 1 and 1.
QString gameDate(const RanchHistoryRow& row) {
    return loadText(StringId::HistoryGameDate)
        .arg(row.gameYear + 1)
        .arg(toQString(historyGameMonth(row)))
        .arg(row.gameDay + 1);
}

// Both notes can apply to one photo and are then joined by the separator; with neither, the cell
// stays empty.
QString note(const RanchHistoryRow& row) {
    QStringList notes;
    if (row.repeat) {
        notes << loadText(StringId::HistoryRepeat);
    }
    if (!row.validDate) {
        notes << loadText(StringId::HistoryBadDate);
    }
    return notes.join(loadText(StringId::HistoryNoteSeparator));
}

} // namespace

// Keeps a reference to common and reads it at the first show, so the archive must outlive the
// dialog.
RanchHistoryDialog::RanchHistoryDialog(const ResourceArchive& common, QWidget* parent)
    : QDialog(parent), common_(common) {
    nameDialog(this, QStringLiteral("RanchHistoryDialog"), loadText(StringId::HistoryTitle),
               RanchHistoryControls::DialogHelp);
    // Set before any search can start: the collector gathers its part while the browser reads, and
    // searchTicked joins the two.
    browser_.setRecordObserver(collector_.observer());
    buildControls();
    // Needs mascot_, which buildControls has just made.
    searchTimer_ = new CaptureSearchTimer(browser_, mascot_, this);
    searchTimer_->setTickHandler(
        [this](const CaptureBrowser::TickResult& result) { searchTicked(result); });
}

RanchHistoryDialog::~RanchHistoryDialog() {
    // The field loses the focus while the widgets are torn down: that is no folder change.
    disconnect(folderEdit_, nullptr, this, nullptr);
    disconnect(folderBox_, nullptr, this, nullptr);
    // browser_ is a member and is destroyed before QWidget deletes the child timer that was given
    // it, so the timer stops while both still exist.
    searchTimer_->stop();
}

// Makes the controls, lays them out, and connects the handlers last, so that setting the first
// values does not start any of them.
void RanchHistoryDialog::buildControls() {
    // As in the capture browser: a folder can be typed or pasted and is searched on Enter or
    // when the field is left, taken again from the folders searched recently, or chosen with
    // "...".
    folderBox_ = new RecentFolderBox(this);
    nameControl(folderBox_, RanchHistoryControls::FolderHistory);
    QLabel* folderLabel = labelFor(folderBox_, loadText(StringId::HistoryFolderLabel), this);
    // The field inside the box is read as the box.
    folderEdit_ =
        named(folderBox_->lineEdit(), RanchHistoryControls::Folder, folderBox_->accessibleName());
    browseButton_ =
        browseButton(RanchHistoryControls::Browse, loadText(StringId::BrowseFolderName), this);

    // The choice is read by a longer name than its label: whose ranch it shows.
    auto* ranchLabel = new QLabel(loadText(StringId::HistoryRanchLabel), this);
    ranchChoice_ = named(new QComboBox(this), RanchHistoryControls::Ranch,
                         loadText(StringId::HistoryRanchName));
    ranchChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ranchChoice_->setEnabled(false);
    ranchLabel->setBuddy(ranchChoice_);

    // The same three categories, in the same order, as the profile dialog.
    categories_ = new QButtonGroup(this);
    auto* categoryBox = new QGroupBox(loadText(StringId::HistoryCategoryGroup), this);
    auto* categoryRow = new QHBoxLayout(categoryBox);
    const std::pair<DialogControl, int> radios[] = {{RanchHistoryControls::Animals, 0},
                                                    {RanchHistoryControls::Dogs, 1},
                                                    {RanchHistoryControls::Crops, 2}};
    for (const auto& [id, category] : radios) {
        const QString name = toQString(categoryName(category));
        auto* radio = named(new QRadioButton(name, categoryBox), id,
                            loadText(StringId::ControlInGroup).arg(name, categoryBox->title()));
        // The id is the category number that idClicked hands to showCategory.
        categories_->addButton(radio, category);
        categoryRow->addWidget(radio);
    }
    // Matches category_, which starts at 0.
    categories_->button(0)->setChecked(true);

    mascot_ = new MascotButton(browser_.mascot(), this);
    nameControl(mascot_, RanchHistoryControls::Mascot);
    mascot_->setFixedSize(160, 80);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chartView_ = named(new QChartView(chart_, this), RanchHistoryControls::Chart,
                       loadText(StringId::HistoryChartName));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(420, 260);
    // The count axis's title is written upright above the axis, where a Japanese reader looks
    // for it, instead of turned on its side along it.
    countTitle_ = new QGraphicsSimpleTextItem(loadText(StringId::HistoryCountAxis), chart_);
    // Connected only after countTitle_ exists, because placeCountTitle reads it.
    connect(chart_, &QChart::plotAreaChanged, this, &RanchHistoryDialog::placeCountTitle);
    message_ = named(new QLabel(this), RanchHistoryControls::Message,
                     loadText(StringId::HistoryMessageName));
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    chartStack_ = new QStackedWidget(this);
    // The pages are later chosen by number, so the order of insertion must match kChartPage and
    // kMessagePage.
    chartStack_->insertWidget(kChartPage, chartView_);
    chartStack_->insertWidget(kMessagePage, message_);

    kinds_ = new QListWidget(this);
    nameControl(kinds_, RanchHistoryControls::Kinds);
    QLabel* kindsLabel = labelFor(kinds_, loadText(StringId::HistoryKindsLabel), this);
    kinds_->setFixedWidth(210);
    kinds_->setIconSize(QSize(28, kMarkerSize));
    shownCount_ = named(new QLabel(this), RanchHistoryControls::ShownCount,
                        loadText(StringId::HistoryShownCountName));

    table_ = named(new QTableWidget(this), RanchHistoryControls::Rows,
                   loadText(StringId::HistoryTableName));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setMinimumHeight(140);

    exportStatus_ = named(new QLabel(this), RanchHistoryControls::ExportStatus,
                          loadText(StringId::HistoryExportStatusName));
    exportStatus_->setTextFormat(Qt::PlainText); // it names the file
    exportButton_ = dialogButton(loadText(StringId::HistoryExport), RanchHistoryControls::Export,
                                 this, loadText(StringId::HistoryExportName));
    exportButton_->setEnabled(false);
    auto* close = dialogButton(loadText(StringId::HistoryClose), RanchHistoryControls::Close, this);

    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel);
    top->addWidget(folderBox_, 1);
    top->addWidget(browseButton_);
    auto* ranchRow = new QHBoxLayout;
    ranchRow->addWidget(ranchLabel);
    ranchRow->addWidget(ranchChoice_, 1);
    auto* chosen = new QVBoxLayout;
    chosen->addLayout(ranchRow);
    chosen->addWidget(categoryBox);
    auto* choices = new QHBoxLayout;
    choices->addLayout(chosen, 1);
    choices->addWidget(mascot_, 0, Qt::AlignBottom);
    auto* side = new QVBoxLayout;
    side->addWidget(kindsLabel);
    side->addWidget(kinds_, 1);
    side->addWidget(shownCount_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(chartStack_, 1);
    middle->addLayout(side);
    // Everything but the buttons scrolls when the screen is too small for it, so that the
    // buttons stay within reach.
    auto* body = new QWidget;
    // The controls were made as children of the dialog; adding them to this layout moves them into
    // body, which the scroll area then owns.
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(top);
    bodyLayout->addLayout(choices);
    bodyLayout->addLayout(middle, 3);
    bodyLayout->addWidget(table_, 2);
    auto* scroll = named(new QScrollArea(this), RanchHistoryControls::Body, windowTitle());
    scroll->setWidget(body);
    // Lets body grow with the dialog, so that the stretch factors above take effect; scroll bars
    // come only when it cannot shrink further.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttonRow({exportButton_, close}, exportStatus_));
    resize(900, 720);

    connect(folderEdit_, &QLineEdit::editingFinished, this, [this] { folderTyped(false); });
    connect(folderBox_, &RecentFolderBox::folderEntered, this, [this] { folderTyped(true); });
    connect(browseButton_, &QPushButton::clicked, this, &RanchHistoryDialog::browseFolder);
    // Picking the folder already searched keeps its results instead of searching again.
    connect(folderBox_, &RecentFolderBox::folderChosen, this, [this](const QString& folder) {
        if (folder.toStdString() != folder_) {
            folder_ = folder.toStdString();
            startSearch();
        }
    });
    connect(ranchChoice_, &QComboBox::currentIndexChanged, this, &RanchHistoryDialog::showRanch);
    connect(categories_, &QButtonGroup::idClicked, this, &RanchHistoryDialog::showCategory);
    connect(kinds_, &QListWidget::itemChanged, this, &RanchHistoryDialog::kindToggled);
    connect(exportButton_, &QPushButton::clicked, this, &RanchHistoryDialog::chooseCsvFile);
    // Goes through reject, like Escape, so that the search is stopped as well.
    connect(close, &QPushButton::clicked, this, &RanchHistoryDialog::reject);
    openHelpOnF1(this);
}

void RanchHistoryDialog::setVisible(bool visible) {
    // Fitted only on the way from hidden to shown, and before the window appears. A call while it
    // is already visible leaves the size the user gave it.
    if (visible && !isVisible()) {
        fitToScreen(this);
    }
    QDialog::setVisible(visible);
}

void RanchHistoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come again when the window is restored or reopened. Only the first one fills the
    // field and starts the search, so later ones keep the results.
    if (started_) {
        return;
    }
    started_ = true;
    // setText does not emit editingFinished, so the search starts just once, below.
    folderEdit_->setText(toQString(folder_));
    mascot_->attachArtwork(common_);
    startSearch();
}

// Throws away the results of the last search before a new one begins. The chosen category is kept
// and applied to the new rows.
void RanchHistoryDialog::startSearch() {
    // Stopped first, so that no tick of the old search arrives while its data is being cleared.
    searchTimer_->stop();
    collector_.clear();
    allRows_.clear();
    ranches_.clear();
    rows_.clear();
    // Clearing the box changes its current index, which would call showRanch in the middle of the
    // reset.
    filling_ = true;
    ranchChoice_->clear();
    ranchChoice_->setEnabled(false);
    filling_ = false;
    kinds_->clear();
    table_->setRowCount(0);
    exportButton_->setEnabled(false);
    exportStatus_->clear();
    // Until this is true again, showCategory only remembers the category and draws nothing.
    searchEnded_ = false;
    // A folder that cannot be searched ends the search at once: the timer is not started, and the
    // message takes the chart's place.
    if (browser_.changeFolder(folder_)) {
        showMessage(toQString(loadString(StringId::SearchingFolder)));
        searchTimer_->start();
    } else {
        searchEnded_ = true;
        showMessage(loadText(StringId::HistoryNoFolder));
    }
}

void RanchHistoryDialog::folderTyped(bool again) {
    const QString folder =
        toQString(typedFolder(folderEdit_->text().toStdString(), QDir::homePath().toStdString()));
    // The field is corrected to the folder as typedFolder gives it, so that it shows what is
    // really searched and the comparison below uses the same form.
    if (folder != folderEdit_->text()) {
        folderEdit_->setText(folder);
    }
    // Leaving the field unchanged searches nothing; Enter searches even the same folder.
    if (!again && folder.toStdString() == folder_) {
        return;
    }
    folder_ = folder.toStdString();
    startSearch();
}

void RanchHistoryDialog::browseFolder() {
    QFileDialog chooser(this, loadText(StringId::ChooseCaptureFolder), folderEdit_->text());
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = chooser.selectedFiles().constFirst();
    QString folder = chosen;
    // "/photos" becomes "/photos/", while the root "/" already ends in a slash and does not become
    // "//".
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    // setText raises no editingFinished, so the search is started here directly. Unlike leaving
    // the field, choosing the same folder again does search it again.
    folderEdit_->setText(folder);
    folder_ = folder.toStdString();
    startSearch();
}

// The close button, Escape and closing the window all arrive here, so this is where a running
// search is stopped.
void RanchHistoryDialog::reject() {
    searchTimer_->stop();
    QDialog::reject();
}

void RanchHistoryDialog::showMessage(const QString& text) {
    message_->setText(text);
    chartStack_->setCurrentIndex(kMessagePage);
}

// Called for the ticks of a running search; nothing is shown until the one that reports the end.
void RanchHistoryDialog::searchTicked(const CaptureBrowser::TickResult& result) {
    if (!result.searchEnded) {
        return;
    }
    // Needs both the browser's entries and the collector's counts, so it must come before the
    // collector is cleared.
    allRows_ = buildRanchHistory(browser_.entries(), collector_);
    collector_.clear(); // the rows hold what is needed
    ranches_ = historyRanches(allRows_);
    // Must be true before showRanch below, or showCategory would return without filling the views.
    searchEnded_ = true;
    // The first item added becomes the current one and would call showRanch while the list is half
    // filled. The call is made by hand at the end instead.
    filling_ = true;
    for (const HistoryRanch& ranch : ranches_) {
        ranchChoice_->addItem(loadText(StringId::HistoryRanchItem)
                                  .arg(toQString(ranchLabel(ranch)))
                                  .arg(ranch.photos));
    }
    filling_ = false;
    // With one ranch or none there is nothing to choose.
    ranchChoice_->setEnabled(ranches_.size() > 1);
    // -1 selects no ranch and goes the same way, so an empty folder also updates all the views.
    showRanch(ranches_.empty() ? -1 : 0);
}

void RanchHistoryDialog::showRanch(int index) {
    if (filling_) {
        return;
    }
    // Index -1, as an empty box has it, gives no rows instead of reading outside ranches_.
    rows_ = index >= 0 && index < static_cast<int>(ranches_.size())
                ? rowsOfRanch(allRows_, ranches_[static_cast<std::size_t>(index)])
                : std::vector<RanchHistoryRow>();
    // Must follow the change of rows_ and come before showCategory, which reads the choice.
    // Changing only the category does not pass here, so the ticks of each category stay as they
    // were set.
    choice_.reset(rows_);
    exportButton_->setEnabled(!rows_.empty());
    // The line spoke of a file written from the rows shown before.
    exportStatus_->clear();
    showCategory(category_);
}

void RanchHistoryDialog::showCategory(int category) {
    // Kept even while a search runs: showRanch passes it back in when the rows are ready.
    category_ = category;
    if (!searchEnded_) {
        return;
    }
    fillKindList();
    fillTable();
    fillChart();
}

void RanchHistoryDialog::fillKindList() {
    filling_ = true;
    kinds_->clear();
    const auto table = kindCatalogue(category_);
    // The count beside a kind comes from the last row with a valid date. With rows valid, valid,
    // invalid the second one is used; with no valid row every count is 0.
    const RanchHistoryRow* latest = nullptr;
    for (const RanchHistoryRow& row : rows_) {
        latest = row.validDate ? &row : latest;
    }
    // kind is the number within the category and indexes its catalogue directly. The counts of a
    // row span all categories, so they need historyKindIndex to find the place.
    for (const int kind : choice_.listOrder(category_)) {
        const int count =
            latest == nullptr
                ? 0
                : latest->counts[static_cast<std::size_t>(historyKindIndex(category_, kind))];
        // Giving kinds_ as parent puts the item in the list at once, so each setting below already
        // emits itemChanged; filling_ holds kindToggled back.
        auto* item =
            new QListWidgetItem(loadText(StringId::HistoryKindItem)
                                    .arg(toQString(table[static_cast<std::size_t>(kind)].name))
                                    .arg(count),
                                kinds_);
        item->setData(kKindRole, kind);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(choice_.isShown(category_, kind) ? Qt::Checked : Qt::Unchecked);
    }
    // The flag does not nest: updateKindPictures and updateShownCount each set it and clear it
    // again, so anything after them in a caller runs unguarded.
    filling_ = false;
    updateKindPictures();
    kinds_->setEnabled(!rows_.empty());
    updateShownCount();
}

void RanchHistoryDialog::kindToggled(QListWidgetItem* item) {
    // itemChanged reports new icons and flags as well as ticks. Without this test the two update
    // methods, which change every item, would call back into this one.
    if (filling_) {
        return;
    }
    const int kind = item->data(kKindRole).toInt();
    const bool on = item->checkState() == Qt::Checked;
    // The choice decides whether the tick stands, and only an accepted one goes on to the count,
    // the icons and the chart.
    if (!choice_.setShown(category_, kind, on)) {
        filling_ = true; // refused: the box goes back as it was
        item->setCheckState(Qt::Unchecked);
        filling_ = false;
        return;
    }
    updateShownCount();
    // All icons are renewed, not just this item's, since each is read afresh from the choice's
    // series slots.
    updateKindPictures();
    fillChart();
}

// Each shown kind carries its series' colour, line and marker, as the legend does.
void RanchHistoryDialog::updateKindPictures() {
    filling_ = true;
    for (int i = 0; i < kinds_->count(); ++i) {
        QListWidgetItem* item = kinds_->item(i);
        const int slot = choice_.seriesSlot(category_, item->data(kKindRole).toInt());
        const HistorySeriesStyle style = historySeriesStyle(slot);
        // A negative slot means the kind is not on the chart; seriesIcon then gets no style. The
        // address of the local style is needed only during this call.
        item->setIcon(seriesIcon(slot >= 0 ? &style : nullptr, kinds_->iconSize(),
                                 kinds_->devicePixelRatioF()));
    }
    filling_ = false;
}

// Once the chart shows as many kinds as it can, the other boxes cannot be ticked.
void RanchHistoryDialog::updateShownCount() {
    const int shown = choice_.shownCount(category_);
    const bool full = shown >= HistoryChartChoice::kMaxSeries;
    filling_ = true;
    for (int i = 0; i < kinds_->count(); ++i) {
        QListWidgetItem* item = kinds_->item(i);
        const bool checked = item->checkState() == Qt::Checked;
        Qt::ItemFlags flags = item->flags();
        // Ticked boxes stay enabled even when the chart is full, so that one can be unticked; that
        // brings the count below the limit and enables the others again.
        flags.setFlag(Qt::ItemIsEnabled, checked || !full);
        item->setFlags(flags);
    }
    filling_ = false;
    shownCount_->setText(
        loadText(StringId::HistoryShownCount).arg(shown).arg(HistoryChartChoice::kMaxSeries));
}

void RanchHistoryDialog::fillChart() {
    // The chart is rebuilt from nothing each time. The series are deleted by this call, but
    // removeAxis hands each axis back to the caller, so it must be deleted here or a pair would
    // pile up with every refill.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    model_.build(rows_, category_, choice_);
    // The two states without a chart show their message and leave the emptied chart hidden behind
    // it.
    switch (model_.state()) {
    case HistoryChartModel::State::NoPhotos:
        showMessage(loadText(StringId::HistoryNoPhotos));
        return;
    case HistoryChartModel::State::NoValidDates:
        showMessage(loadText(StringId::HistoryNoDates));
        return;
    case HistoryChartModel::State::Chart:
        break;
    }
    chart_->setTitle(toQString(model_.title()));
    // The marker image is drawn in device pixels and rounded up: 11 at a ratio of 1.5 is 16.5 and
    // gives 17. setMarkerSize below stays in logical pixels, so the marker keeps its size and is
    // sharp on dense screens.
    const int marker = static_cast<int>(std::ceil(kMarkerSize * devicePixelRatioF()));
    for (const HistoryChartSeries& shown : model_.series()) {
        auto* series = new QLineSeries(chart_);
        series->setName(toQString(shown.name));
        series->setPen(seriesPen(shown.style));
        series->setLightMarker(seriesMarker(shown.style, marker));
        series->setMarkerSize(kMarkerSize);
        for (const HistoryChartPoint& point : shown.points) {
            series->append(axisTime(point.day), point.count);
        }
        chart_->addSeries(series);
    }

    auto* dates = new QDateTimeAxis(chart_);
    dates->setFormat(QStringLiteral("yyyy/MM/dd"));
    dates->setTitleText(loadText(StringId::HistoryShotDate));
    // The ends go through axisTime like the points, so that both lie on the same scale.
    dates->setRange(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(axisTime(model_.firstDay()))),
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(axisTime(model_.lastDay()))));
    dates->setTickCount(model_.dateTicks());
    auto* counts = new QValueAxis(chart_);
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setRange(0, model_.countTop());
    // Ticks stand at multiples of the step counted from 0, whatever the range: a step of 5 and a
    // top of 20 give 0, 5, 10, 15 and 20.
    counts->setTickType(QValueAxis::TicksDynamic);
    counts->setTickAnchor(0);
    counts->setTickInterval(model_.countStep());
    // Series and axes must both belong to the chart before attachAxis can join them. Without the
    // joining, the points would not follow the axes' ranges.
    chart_->addAxis(dates, Qt::AlignBottom);
    chart_->addAxis(counts, Qt::AlignLeft);
    for (QAbstractSeries* series : chart_->series()) {
        series->attachAxis(dates);
        series->attachAxis(counts);
    }
    // The chart is only a picture to a screen reader, so the summary is given as its description.
    chartView_->setAccessibleDescription(toQString(model_.summary()));
    chartStack_->setCurrentIndex(kChartPage);
    // plotAreaChanged comes only when the area differs, so the title is also placed here.
    placeCountTitle();
}

void RanchHistoryDialog::placeCountTitle() {
    const QRectF plot = chart_->plotArea();
    const QRectF title = countTitle_->boundingRect();
    // Right edge 6 left of the plot, lower edge 4 above it. With the plot at 60, 40 and a title of
    // 30 by 12, the position is 24, 24.
    countTitle_->setPos(plot.left() - title.width() - 6, plot.top() - title.height() - 4);
}

void RanchHistoryDialog::fillTable() {
    const HistoryColumns kinds = historyColumns(category_);
    // Drops the old items and headers but not the table's size, which the next two calls set.
    table_->clear();
    table_->setColumnCount(kFixedColumns + kinds.count);
    table_->setRowCount(static_cast<int>(rows_.size()));
    QStringList headers = {
        loadText(StringId::HistoryShotDate), loadText(StringId::HistoryGameDateHeader),
        loadText(StringId::HistoryNameHeader), loadText(StringId::HistoryBadgeHeader),
        loadText(StringId::HistoryNoteHeader)};
    // Headers and cells run over the same range of kind indices, so they line up. If the category
    // starts at index 10 and has 3 kinds, columns 5 to 7 show counts 10 to 12.
    for (int k = 0; k < kinds.count; ++k) {
        headers << toQString(historyKind(kinds.first + k)->name);
    }
    table_->setHorizontalHeaderLabels(headers);
    const QColor repeatColour = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const RanchHistoryRow& row = rows_[static_cast<std::size_t>(r)];
        QStringList cells = {toQString(historyShotDate(row)), gameDate(row), toQString(row.name),
                             QString::number(row.badgeValue), note(row)};
        for (int k = kinds.first; k < kinds.first + kinds.count; ++k) {
            cells << QString::number(row.counts[static_cast<std::size_t>(k)]);
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Column 3 is the badge value; it and the counts are numbers and line up on the right.
            // The test depends on the order of headers and cells above.
            if (c == 3 || c >= kFixedColumns) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Rows marked as repeats stay in the table but are greyed like disabled text.
            if (row.repeat) {
                item->setForeground(repeatColour);
            }
            // The photo's file name has no column of its own, so every cell of the row offers it.
            item->setToolTip(plainToolTip(toQString(row.fileName)));
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
}

Failure RanchHistoryDialog::exportCsv(const QString& path) {
    // Writes rows_ as they are, whichever category or kinds are on view.
    const Failure failure = writeRanchHistoryCsv(path.toStdString(), rows_);
    if (!failure.ok()) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        toQString(failure.message), QMessageBox::Ok, this);
        // Keeps characters of the message that look like markup from being read as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return failure;
    }
    exportStatus_->setText(loadText(StringId::HistoryWritten).arg(QDir::toNativeSeparators(path)));
    return failure;
}

void RanchHistoryDialog::chooseCsvFile() {
    QFileDialog chooser(this, loadText(StringId::HistoryExportName));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilters(
        {loadText(StringId::HistoryCsvFilter), loadText(StringId::HistoryAnyFilter)});
    // Added when the name is typed without an ending: "ranch" is saved as "ranch.csv".
    chooser.setDefaultSuffix(QStringLiteral("csv"));
    // The directory is set before the name, so that the suggested file lies in the searched
    // folder.
    chooser.setDirectory(toQString(folder_));
    chooser.selectFile(loadText(StringId::HistoryCsvName));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    // The result can be dropped, since exportCsv has already told the user of a failure.
    exportCsv(chooser.selectedFiles().constFirst());
}

} // namespace vekss
