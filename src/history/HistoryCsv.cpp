// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryCsv.h"

#include "core/GameTextTable.h"
#include "image/AtomicFile.h"
#include "res/WriteFailureText.h"
#include "text/TextFormat.h"

#include <cstdio>

namespace vekss {

namespace {

// Turns history rows into CSV text and writes it to a file. ranchHistoryCsv takes one column range
// from historyColumns and uses it for the header and for each row, which keeps titles and numbers
// aligned. Names and file names pass through appendText for quoting, while numbers and dates are
// appended as they are. writeRanchHistoryCsv builds the whole text in memory before
// writeAtomically is called.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kFixedHeader[] = {"撮影日",       "ゲーム内の年", "ゲーム内の月",
                                        "ゲーム内の日", "名前",         "バッジ",
                                        "重複",         "日付不正",     "ファイル"};

// A field read from a file: quoted when it holds a separator, a quote or a line break, and
// kept from being taken for a formula by a spreadsheet (a leading apostrophe).
void appendText(std::string& out, std::string_view text) {
    std::string field;
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        field += '\'';
    }
    field += text;
    // Tested after the apostrophe is added, so that it lands inside the quotes: =1,2 is written as
    // "'=1,2". Quotes within the text are doubled below, so a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

} // namespace

HistoryColumns historyColumns(int category) {
    if (category < 0 || category >= kCatalogueCategories) {
        // The default HistoryColumns spans all the columns, so an unknown category means
        // everything, not nothing.
        return {};
    }
    return {historyKindOffset(category), static_cast<int>(kindCatalogue(category).size())};
}

std::string historyShotDate(const RanchHistoryRow& row) {
    return formatText("%1-%2-%3", zeroPadded(2000 + row.shotYear, 4), zeroPadded(row.shotMonth, 2),
                      zeroPadded(row.shotDay, 2));
}

std::string historyGameMonth(const RanchHistoryRow& row) {
    const std::string_view name = monthName(row.gameMonth);
    return name.empty() ? std::to_string(row.gameMonth) : std::string(name);
}

std::string ranchHistoryCsv(const std::vector<RanchHistoryRow>& rows, int category) {
    const HistoryColumns columns = historyColumns(category);
    std::string out(kByteOrderMark);
    for (const char* title : kFixedHeader) {
        out += title;
        out += ',';
    }
    for (int k = 0; k < columns.count; ++k) {
        appendText(out, historyKind(columns.first + k)->name);
        // Each fixed title already ends in a comma, so kind titles need one only between them; one
        // after the last would add an empty field that the rows lack.
        out += k + 1 < columns.count ? "," : "";
    }
    out += kLineEnd;
    for (const RanchHistoryRow& row : rows) {
        out += historyShotDate(row);
        // The in-game year and day are stored from 0 and written from 1: a stored day 0 comes out
        // as 1. The month goes through its name instead.
        out += ',' + std::to_string(row.gameYear + 1) + ',' + historyGameMonth(row) + ',' +
               std::to_string(row.gameDay + 1) + ',';
        appendText(out, row.name);
        // The last flag is inverted because its column marks a bad date: 1 means the shot date is
        // not valid.
        out += ',' + std::to_string(row.badgeValue) + ',' + (row.repeat ? "1" : "0") + ',' +
               (row.validDate ? "0" : "1") + ',';
        appendText(out, row.fileName);
        for (int k = columns.first; k < columns.first + columns.count; ++k) {
            out += ',' + std::to_string(row.counts[static_cast<std::size_t>(k)]);
        }
        out += kLineEnd;
    }
    return out;
}

Failure writeRanchHistoryCsv(const std::string& path, const std::vector<RanchHistoryRow>& rows,
                             int category) {
    const std::string bytes = ranchHistoryCsv(rows, category);
    Failure failure = writeAtomically(path, [&bytes](std::FILE* stream) {
        // A short write counts as a failure, so a partly written text is not reported as success.
        return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()
                   ? Failure{}
                   : encoderFailure("cannot be written");
    });
    if (!failure.ok()) {
        // Only the message is replaced; the error number and the other fields reach the caller as
        // writeAtomically left them.
        failure.message = "CSV ファイルを書き出せませんでした。\n" + path + "\n\n" +
                          writeFailureReason(failure.errorNumber);
    }
    return failure;
}

} // namespace vekss
