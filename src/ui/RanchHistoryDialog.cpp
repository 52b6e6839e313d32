// SPDX-License-Identifier: GPL-3.0-or-later
#include "RanchHistoryDialog.h"

#include "CaptureSearchTimer.h"
#include "HelpLauncher.h"
#include "MascotButton.h"
#include "PlainToolTip.h"
#include "RanchHistoryControls.h"
#include "history/HistoryCsv.h"
#include "res/Strings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace vekss {

namespace {

// Indices in chartStack_, matching the insertWidget() calls in buildControls().
constexpr int kChartPage = 0;
constexpr int kMessagePage = 1;
constexpr int kFixedColumns = 5; // shot date, in-game date, name, badge, note
// The item data slot for the kind number, which kindToggled() reads back. The row position cannot
// serve for this, as choice_.listOrder() decides the order of the list.
constexpr int kKindRole = Qt::UserRole;
// One colour per series, told apart also by colour-blind eyes (the default theme repeats its
// colours after five series).
constexpr QRgb kSeriesColours[] = {0x0072B2, 0xE69F00, 0x009E73, 0xCC79A7,
                                   0xD55E00, 0x56B4E9, 0x000000, 0xB8A000};

// Passes the length along because a string_view need not end in a zero byte.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// shotYear counts from 2000, so 24 means 2024. The time is fixed at noon, so photos of one day
// share one x position on the chart, clear of the night hours in which clocks usually change.
QDateTime shotTime(const RanchHistoryRow& row) {
    return QDateTime(QDate(2000 + row.shotYear, row.shotMonth, row.shotDay), QTime(12, 0));
}

// Year and day are stored from zero and shown from one: gameYear 2 and gameDay 9 give 3年 and 10日.
// The month comes as text from historyGameMonth().
QString gameDate(const RanchHistoryRow& row) {
    return QStringLiteral("%1年%2月%3日")
        .arg(row.gameYear + 1)
        .arg(QString::fromStdString(historyGameMonth(row)))
        .arg(row.gameDay + 1);
}

// Empty for an ordinary row. A row that is both a repeat and badly dated gets both words, joined
// by a middle dot.
QString note(const RanchHistoryRow& row) {
    QStringList notes;
    if (row.repeat) {
        notes << QStringLiteral("重複");
    }
    if (!row.validDate) {
        notes << QStringLiteral("日付が不正");
    }
    return notes.join(QStringLiteral("・"));
}

// The rows the chart draws: real dates, each moment once.
std::vector<const RanchHistoryRow*> chartRows(const std::vector<RanchHistoryRow>& rows) {
    // The pointers lead into the caller's vector, so the result must be used before that vector
    // changes. The order of the rows is kept, which fillChart() relies on for its first and last
    // date.
    std::vector<const RanchHistoryRow*> drawn;
    for (const RanchHistoryRow& row : rows) {
        if (row.validDate && !row.repeat) {
            drawn.push_back(&row);
        }
    }
    return drawn;
}

} // namespace

// The order matters: the observer is in place before a search can run, and buildControls() creates
// mascot_, which the timer's constructor takes. The search itself starts in showEvent().
RanchHistoryDialog::RanchHistoryDialog(const ResourceArchive& common, QWidget* parent)
    : QDialog(parent), common_(common) {
    setObjectName(QStringLiteral("RanchHistoryDialog"));
    setWindowTitle(QStringLiteral("牧場の記録"));
    setAccessibleName(windowTitle());
    setProperty("helpContext", RanchHistoryControls::DialogHelp);
    browser_.setRecordObserver(collector_.observer());
    buildControls();
    searchTimer_ = new CaptureSearchTimer(browser_, mascot_, this);
    searchTimer_->setTickHandler(
        [this](const CaptureBrowser::TickResult& result) { searchTicked(result); });
}

RanchHistoryDialog::~RanchHistoryDialog() {
    // The timer is a child object, which the QObject base deletes after browser_ and collector_
    // are gone. Stopping it here keeps a late tick from reaching them.
    searchTimer_->stop();
}

// Creates the widgets, lays them out and connects the signals last, when the widgets used by the
// slots exist. Their Qt parents delete them.
void RanchHistoryDialog::buildControls() {
    auto* folderLabel = new QLabel(QStringLiteral("フォルダ"), this);
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName(QStringLiteral("folder"));
    folderEdit_->setAccessibleName(folderLabel->text());
    folderEdit_->setReadOnly(true);
    folderLabel->setBuddy(folderEdit_);

    // The same three categories, in the same order, as the profile dialog.
    categories_ = new QButtonGroup(this);
    auto* categoryBox = new QGroupBox(QStringLiteral("カテゴリ"), this);
    auto* categoryRow = new QHBoxLayout(categoryBox);
    // Ties each radio control to its category number. That number becomes the button's id, which
    // idClicked passes to showCategory().
    const std::pair<DialogControl, int> radios[] = {{RanchHistoryControls::Animals, 0},
                                                    {RanchHistoryControls::Dogs, 1},
                                                    {RanchHistoryControls::Crops, 2}};
    for (const auto& [id, category] : radios) {
        auto* radio = new QRadioButton(qText(categoryName(category)), categoryBox);
        nameControl(radio, id);
        radio->setAccessibleName(radio->text() + QStringLiteral(" (カテゴリ)"));
        categories_->addButton(radio, category);
        categoryRow->addWidget(radio);
    }
    // idClicked reports clicks, not setChecked(), and is not connected yet, so this fills no view.
    categories_->button(0)->setChecked(true);

    mascot_ = new MascotButton(browser_.mascot(), this);
    mascot_->setObjectName(QStringLiteral("mascot"));
    mascot_->setFixedSize(160, 80);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chartView_ = new QChartView(chart_, this);
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setAccessibleName(QStringLiteral("数の移り変わりのグラフ"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(520, 300);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setAccessibleName(QStringLiteral("お知らせ"));
    chartStack_ = new QStackedWidget(this);
    chartStack_->insertWidget(kChartPage, chartView_);
    chartStack_->insertWidget(kMessagePage, message_);

    auto* kindsLabel = new QLabel(QStringLiteral("グラフに表示する種類"), this);
    kinds_ = new QListWidget(this);
    kinds_->setObjectName(QStringLiteral("kinds"));
    kinds_->setAccessibleName(kindsLabel->text());
    kinds_->setFixedWidth(190);
    kindsLabel->setBuddy(kinds_);
    shownCount_ = new QLabel(this);
    shownCount_->setObjectName(QStringLiteral("shownCount"));
    shownCount_->setAccessibleName(QStringLiteral("表示している種類の数"));

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("rows"));
    table_->setAccessibleName(QStringLiteral("写真ごとの記録"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setMinimumHeight(170);

    exportStatus_ = new QLabel(this);
    exportStatus_->setObjectName(QStringLiteral("exportStatus"));
    exportStatus_->setTextFormat(Qt::PlainText); // it names the file
    exportStatus_->setAccessibleName(QStringLiteral("出力の結果"));
    exportButton_ = new QPushButton(QStringLiteral("CSV出力..."), this);
    exportButton_->setObjectName(QStringLiteral("export"));
    exportButton_->setAccessibleName(QStringLiteral("CSV出力"));
    exportButton_->setAutoDefault(false);
    // Stays off until searchTicked() has found rows to write.
    exportButton_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    nameControl(close, RanchHistoryControls::Close);
    close->setAccessibleName(close->text());
    // With this and the same setting on the CSV button, Enter in the dialog does not press either
    // of them by default.
    close->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel);
    top->addWidget(folderEdit_, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(categoryBox, 1);
    choices->addWidget(mascot_);
    auto* side = new QVBoxLayout;
    side->addWidget(kindsLabel);
    side->addWidget(kinds_, 1);
    side->addWidget(shownCount_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(chartStack_, 1);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportStatus_, 1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(choices);
    // Extra height is shared 3 to 2 between the chart and the table; the other rows have no
    // stretch.
    layout->addLayout(middle, 3);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
    resize(900, 720);

    connect(categories_, &QButtonGroup::idClicked, this, &RanchHistoryDialog::showCategory);
    connect(kinds_, &QListWidget::itemChanged, this, &RanchHistoryDialog::kindToggled);
    connect(exportButton_, &QPushButton::clicked, this, &RanchHistoryDialog::chooseCsvFile);
    connect(close, &QPushButton::clicked, this, &RanchHistoryDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &RanchHistoryDialog::showHelp);
}

// A dialog gets another show event when it is hidden and shown again, so started_ makes the search
// start once. The base class still receives the event each time.
void RanchHistoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    folderEdit_->setText(QString::fromStdString(folder_));
    mascot_->attachArtwork(common_);
    collector_.clear();
    if (browser_.changeFolder(folder_)) {
        showMessage(qText(loadString(StringId::SearchingFolder)));
        searchTimer_->start();
    } else {
        // No search will run, so it counts as ended at once. A category click then fills the views
        // from the empty rows_ instead of being held back.
        searchEnded_ = true;
        showMessage(QStringLiteral("フォルダが選ばれていません。"));
    }
}

// The Close button, Esc and closing the window come through here, so the search stops before the
// dialog is hidden.
void RanchHistoryDialog::reject() {
    searchTimer_->stop();
    QDialog::reject();
}

void RanchHistoryDialog::showMessage(const QString& text) {
    message_->setText(text);
    chartStack_->setCurrentIndex(kMessagePage);
}

// Ticks before the end of the search change nothing here; the views are filled in one go from the
// finished rows.
void RanchHistoryDialog::searchTicked(const CaptureBrowser::TickResult& result) {
    if (!result.searchEnded) {
        return;
    }
    // Built before collector_ is cleared, as it draws on what was collected. choice_ is then reset
    // from the new rows, and searchEnded_ has to be true before showCategory(), which would
    // otherwise return without filling anything.
    rows_ = buildRanchHistory(browser_.entries(), collector_);
    collector_.clear(); // the rows hold what is needed
    choice_.reset(rows_);
    searchEnded_ = true;
    exportButton_->setEnabled(!rows_.empty());
    showCategory(category_);
}

// Remembers the category even during the search, so the last click decides what searchTicked()
// shows at the end.
void RanchHistoryDialog::showCategory(int category) {
    category_ = category;
    if (!searchEnded_) {
        return;
    }
    fillKindList();
    fillTable();
    fillChart();
}

void RanchHistoryDialog::fillKindList() {
    // Setting up items that are already in the list emits itemChanged, which would run
    // kindToggled() as if the user had clicked. filling_ turns those calls away.
    filling_ = true;
    kinds_->clear();
    const auto table = kindCatalogue(category_);
    const RanchHistoryRow* latest = nullptr;
    for (const RanchHistoryRow& row : rows_) {
        // Ends on the last row with a valid date: for valid, valid, invalid it is the second row.
        // Repeats count here, unlike in chartRows().
        latest = row.validDate ? &row : latest;
    }
    for (const int kind : choice_.listOrder(category_)) {
        // kind is the number within its category and indexes the catalogue, while
        // historyKindIndex() turns it into the position in counts. Without a dated row the list
        // shows 0.
        const int count =
            latest == nullptr
                ? 0
                : latest->counts[static_cast<std::size_t>(historyKindIndex(category_, kind))];
        auto* item = new QListWidgetItem(QStringLiteral("%1　%2")
                                             .arg(qText(table[static_cast<std::size_t>(kind)].name))
                                             .arg(count),
                                         kinds_);
        item->setData(kKindRole, kind);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(choice_.isShown(category_, kind) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    kinds_->setEnabled(!rows_.empty());
    updateShownCount();
}

// Passes the user's tick on to choice_, which may refuse it; the chart and the count then stay as
// they are. An accepted change redraws the whole chart.
void RanchHistoryDialog::kindToggled(QListWidgetItem* item) {
    if (filling_) {
        return;
    }
    const int kind = item->data(kKindRole).toInt();
    const bool on = item->checkState() == Qt::Checked;
    if (!choice_.setShown(category_, kind, on)) {
        filling_ = true; // refused: the box goes back as it was
        item->setCheckState(Qt::Unchecked);
        filling_ = false;
        return;
    }
    updateShownCount();
    fillChart();
}

// Once the chart shows as many kinds as it can, the other boxes cannot be ticked.
void RanchHistoryDialog::updateShownCount() {
    const int shown = choice_.shownCount(category_);
    const bool full = shown >= HistoryChartChoice::kMaxSeries;
    // setFlags() can emit itemChanged too, so kindToggled() is held off here as well.
    filling_ = true;
    for (int i = 0; i < kinds_->count(); ++i) {
        QListWidgetItem* item = kinds_->item(i);
        const bool checked = item->checkState() == Qt::Checked;
        Qt::ItemFlags flags = item->flags();
        // A ticked box stays enabled at the limit, so unticking it can free a place. kindToggled()
        // then comes back here and the other boxes are enabled again.
        flags.setFlag(Qt::ItemIsEnabled, checked || !full);
        item->setFlags(flags);
    }
    filling_ = false;
    shownCount_->setText(
        QStringLiteral("表示中 %1/%2 種類").arg(shown).arg(HistoryChartChoice::kMaxSeries));
}

// Builds the chart from scratch for the current category and choice. When there is nothing to draw
// it returns early with the message page in front.
void RanchHistoryDialog::fillChart() {
    chart_->removeAllSeries();
    // removeAllSeries() deletes the series, but removeAxis() hands the axis back to the caller, so
    // it is deleted by hand. axes() returns a list of its own, which the loop can walk while the
    // chart changes.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    if (rows_.empty()) {
        showMessage(QStringLiteral("このフォルダには牧場の写真がありません。\n"
                                   "写真を撮ったフォルダを［ファイル］→［開く］で選んでから、"
                                   "もう一度お試しください。"));
        return;
    }
    const std::vector<const RanchHistoryRow*> drawn = chartRows(rows_);
    // A separate case from an empty folder: there are photos, but none that can be placed on the
    // date axis. The table still lists them.
    if (drawn.empty()) {
        showMessage(QStringLiteral("撮影日の正しい写真がないため、グラフは描けません。\n"
                                   "下の表で記録を確かめてください。"));
        return;
    }
    chart_->setTitle(qText(categoryName(category_)) + QStringLiteral("の数の移り変わり"));
    const auto table = kindCatalogue(category_);
    int highest = 0;
    QStringList summary;
    for (const int kind : choice_.shownKinds(category_)) {
        const std::size_t column = static_cast<std::size_t>(historyKindIndex(category_, kind));
        auto* series = new QLineSeries(chart_);
        series->setName(qText(table[static_cast<std::size_t>(kind)].name));
        series->setPointsVisible(true);
        // The colour index is the number of series already in the chart: the first gets 0x0072B2,
        // and a ninth would start again at that colour. addSeries() therefore comes after this.
        QPen pen(
            QColor::fromRgb(kSeriesColours[chart_->series().size() % std::size(kSeriesColours)]));
        pen.setWidth(2);
        series->setPen(pen);
        for (const RanchHistoryRow* row : drawn) {
            const int count = row->counts[column];
            // QDateTimeAxis reads x values as milliseconds since the epoch.
            series->append(static_cast<qreal>(shotTime(*row).toMSecsSinceEpoch()), count);
            highest = std::max(highest, count);
        }
        // The last drawn row supplies the newest count for the accessible description below.
        summary << series->name() + QStringLiteral(" %1").arg(drawn.back()->counts[column]);
        chart_->addSeries(series);
    }

    auto* dates = new QDateTimeAxis(chart_);
    dates->setFormat(QStringLiteral("yyyy/MM/dd"));
    dates->setTitleText(QStringLiteral("撮影日"));
    // The first and last drawn rows give the range, so rows_ has to be in order of shooting date.
    QDateTime first = shotTime(*drawn.front());
    QDateTime last = shotTime(*drawn.back());
    // Equal ends would give a range of zero width. A single photo of 2024/05/10 gets an axis from
    // 05/09 to 05/11.
    if (first == last) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    dates->setRange(first, last);
    // One tick per drawn photo within limits: 1 photo gives 2 ticks, 4 give 4 and 10 give 6.
    dates->setTickCount(std::clamp(static_cast<int>(drawn.size()), 2, 6));
    auto* counts = new QValueAxis(chart_);
    counts->setTitleText(QStringLiteral("数"));
    counts->setLabelFormat(QStringLiteral("%d"));
    // Whole numbers only: a step of at least one, five steps or fewer.
    const int step = std::max(1, (highest + 4) / 5);
    // The top is rounded up to a whole step. With highest 13 the step is 17 / 5 = 3 and the top is
    // 15 / 3 * 3 = 15, five steps. With highest 0 the step is 1, and the outer max() lifts the top
    // from 0 to 1 so that the range is not empty.
    counts->setRange(0, std::max(step, (highest + step - 1) / step * step));
    // Dynamic ticks stand at multiples of the interval from the anchor, instead of dividing the
    // range into a fixed number of parts.
    counts->setTickType(QValueAxis::TicksDynamic);
    counts->setTickAnchor(0);
    counts->setTickInterval(step);
    // The axes have to belong to the chart before a series can be attached to them. Each series is
    // then attached to both, so that its points follow their ranges.
    chart_->addAxis(dates, Qt::AlignBottom);
    chart_->addAxis(counts, Qt::AlignLeft);
    for (QAbstractSeries* series : chart_->series()) {
        series->attachAxis(dates);
        series->attachAxis(counts);
    }
    // What the chart shows, for those who cannot see it.
    chartView_->setAccessibleDescription(
        QStringLiteral("%1 から %2 までの写真 %3 枚。最新の数: %4")
            .arg(shotTime(*drawn.front()).date().toString(QStringLiteral("yyyy/MM/dd")),
                 shotTime(*drawn.back()).date().toString(QStringLiteral("yyyy/MM/dd")))
            .arg(drawn.size())
            .arg(summary.isEmpty() ? QStringLiteral("なし") : summary.join(QStringLiteral("、"))));
    // Done last, when the chart is complete; this also takes away a message left from the search.
    chartStack_->setCurrentIndex(kChartPage);
}

// Lists the rows in the order of rows_, including repeats and bad dates. The five fixed columns
// are followed by one for each kind of the category: kinds.first is where the category begins in
// counts, so table column 5 + k shows counts[kinds.first + k].
void RanchHistoryDialog::fillTable() {
    const HistoryColumns kinds = historyColumns(category_);
    table_->clear();
    table_->setColumnCount(kFixedColumns + kinds.count);
    table_->setRowCount(static_cast<int>(rows_.size()));
    QStringList headers = {QStringLiteral("撮影日"), QStringLiteral("ゲーム内の日付"),
                           QStringLiteral("名前"), QStringLiteral("バッジ"),
                           QStringLiteral("注記")};
    for (int k = 0; k < kinds.count; ++k) {
        headers << qText(historyKind(kinds.first + k)->name);
    }
    table_->setHorizontalHeaderLabels(headers);
    // Repeats are left out of the chart, and the muted colour sets them apart here.
    const QColor repeatColour = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const RanchHistoryRow& row = rows_[static_cast<std::size_t>(r)];
        QStringList cells = {QString::fromStdString(historyShotDate(row)), gameDate(row),
                             QString::fromStdString(row.name), QString::number(row.badgeValue),
                             note(row)};
        for (int k = kinds.first; k < kinds.first + kinds.count; ++k) {
            cells << QString::number(row.counts[static_cast<std::size_t>(k)]);
        }
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Numbers are aligned to the right: column 3 is the badge, and the counts start at
            // column 5.
            if (c == 3 || c >= kFixedColumns) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (row.repeat) {
                item->setForeground(repeatColour);
            }
            // The file name has no column of its own, so each cell of the row carries it as a tool
            // tip.
            item->setToolTip(plainToolTip(QString::fromStdString(row.fileName)));
            table_->setItem(r, c, item);
        }
    }
    // Comes after the loop because the widths are taken from the cells' contents.
    table_->resizeColumnsToContents();
}

// Writes the rows to path and reports the outcome: a failure opens a box with the writer's error
// text, a success names the file in exportStatus_.
bool RanchHistoryDialog::exportCsv(const QString& path) {
    std::string error;
    if (!writeRanchHistoryCsv(path.toStdString(), rows_, -1, error)) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        QStringLiteral("CSV ファイルを書き出せませんでした。\n%1")
                            .arg(QString::fromStdString(error)),
                        QMessageBox::Ok, this);
        // The error text may contain a file name, which must not be read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    exportStatus_->setText(
        QStringLiteral("書き出しました: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void RanchHistoryDialog::chooseCsvFile() {
    QFileDialog chooser(this, QStringLiteral("CSV出力"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilters(
        {QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("すべてのファイル (*)")});
    // Added to a name typed without an extension: ranch becomes ranch.csv.
    chooser.setDefaultSuffix(QStringLiteral("csv"));
    chooser.setDirectory(QString::fromStdString(folder_));
    chooser.selectFile(QStringLiteral("牧場の記録.csv"));
    // The second test guards constFirst() below, which needs a list that is not empty.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return;
    }
    exportCsv(chooser.selectedFiles().constFirst());
}

// The search for a topic starts at the focused widget and climbs to the dialog, whose helpContext
// property is set in the constructor. With no focused widget the topic is 0 and the page opens
// without a fragment.
void RanchHistoryDialog::showHelp() {
    HelpLauncher::openHelp(helpContextOf(QApplication::focusWidget()));
}

} // namespace vekss
