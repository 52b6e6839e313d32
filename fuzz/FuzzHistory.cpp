// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of captures (FuzzInput.h) -> the ranch history: the kinds counted while the
// records pass, the rows of the photos the list shows, their CSV, the chart's choice of
// kinds. Everything stays in memory: the history reads only what the search hands it.
//
// Oracles: the CSV starts with a byte order mark, every line ends in CRLF and has as many
// fields as the header, and parsing it back gives every row's texts (a leading apostrophe
// before what a spreadsheet would take for a formula) and numbers as written; the chart
// never shows more than its maximum and lists each kind of a category once.
#include "FuzzInput.h"

#include "history/HistoryChartChoice.h"
#include "history/HistoryCsv.h"
#include "history/RanchCountCollector.h"
#include "history/RanchHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vekss;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "oracle: %s: %s\n", what, detail.c_str());
    std::abort();
}

// RFC 4180 with CRLF line ends: fields split at commas, quoted fields with doubled quotes.
std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    fail("csv", "a quoted field runs to the end");
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    fail("csv", "a quote inside an unquoted field");
                }
                field += text[i++];
            }
        }
        if (i < text.size() && text[i] == ',') {
            fields.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (text.substr(i, 2) != "\r\n") {
            fail("csv", "a field is followed by neither a comma nor CRLF");
        }
        fields.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(fields));
        fields.clear();
        i += 2;
    }
    return records;
}

// What the writer makes of a text from a file or a payload.
std::string asWritten(const std::string& text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
        return "'" + text;
    }
    return text;
}

void expectField(const std::vector<std::string>& record, std::size_t column,
                 const std::string& expected) {
    if (record[column] != expected) {
        fail("csv", "column " + std::to_string(column) + " reads \"" + record[column] +
                        "\", written from \"" + expected + "\"");
    }
}

void checkCsv(const std::vector<RanchHistoryRow>& rows, int category) {
    const std::string csv = ranchHistoryCsv(rows, category);
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (std::string_view(csv).substr(0, kMark.size()) != kMark) {
        fail("csv", "no byte order mark");
    }
    const auto records = parseCsv(std::string_view(csv).substr(kMark.size()));
    if (records.size() != rows.size() + 1) {
        fail("csv", std::to_string(records.size()) + " lines for " + std::to_string(rows.size()) +
                        " rows");
    }
    const HistoryColumns columns = historyColumns(category);
    const std::size_t width = 9 + static_cast<std::size_t>(columns.count);
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].size() != width) {
            fail("csv", "line " + std::to_string(r) + " has " + std::to_string(records[r].size()) +
                            " fields, the header " + std::to_string(width));
        }
    }
    for (int k = 0; k < columns.count; ++k) {
        expectField(records[0], 9 + static_cast<std::size_t>(k),
                    asWritten(std::string(historyKind(columns.first + k)->name)));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RanchHistoryRow& row = rows[r];
        const std::vector<std::string>& record = records[r + 1];
        expectField(record, 0, historyShotDate(row));
        expectField(record, 1, std::to_string(row.gameYear + 1));
        expectField(record, 2, historyGameMonth(row));
        expectField(record, 3, std::to_string(row.gameDay + 1));
        expectField(record, 4, asWritten(row.name));
        expectField(record, 5, std::to_string(row.badgeValue));
        expectField(record, 6, row.repeat ? "1" : "0");
        expectField(record, 7, row.validDate ? "0" : "1");
        expectField(record, 8, asWritten(row.fileName));
        for (int k = 0; k < columns.count; ++k) {
            expectField(record, 9 + static_cast<std::size_t>(k),
                        std::to_string(row.counts[static_cast<std::size_t>(columns.first) +
                                                  static_cast<std::size_t>(k)]));
        }
    }
}

void checkChart(const std::vector<RanchHistoryRow>& rows, fuzz::ByteReader& in) {
    for (int category = -1; category <= 3; ++category) {
        (void)kindsByLatestCount(rows, category);
    }
    HistoryChartChoice choice;
    choice.reset(rows);
    for (int step = 0; step < 12 && !in.empty(); ++step) {
        const std::uint8_t pick = in.byte();
        choice.setShown(static_cast<int>(pick % 5) - 1, static_cast<std::int8_t>(in.byte()),
                        (pick & 0x80) != 0);
    }
    for (int category = 0; category < 3; ++category) {
        const std::vector<int>& order = choice.listOrder(category);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
            fail("chart", "a kind listed twice");
        }
        if (choice.shownCount(category) > HistoryChartChoice::kMaxSeries ||
            static_cast<int>(choice.shownKinds(category).size()) != choice.shownCount(category)) {
            fail("chart", "more kinds shown than the chart holds");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    const std::vector<fuzz::FuzzCapture> folder = fuzz::readFolder(in, 12);
    RanchCountCollector collector;
    const std::vector<CaptureListEntry> entries =
        fuzz::classifyFolder("/fuzz/folder/", folder,
                             [&collector](const std::string& path, const CaptureRecord& record) {
                                 collector.add(path, record);
                             });
    const std::vector<RanchHistoryRow> rows = buildRanchHistory(entries, collector);
    checkCsv(rows, static_cast<int>(in.byte() % 5) - 1);
    checkChart(rows, in);
    return 0;
}
