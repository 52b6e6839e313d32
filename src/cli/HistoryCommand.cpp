// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"
#include "Commands.h"

#include "browser/CaptureFolder.h"
#include "history/HistoryCsv.h"
#include "history/HistoryRanch.h"
#include "history/RanchHistory.h"

#include <iostream>
#include <map>

namespace vekss::cli {

namespace {

using nlohmann::json;

// Lists the ranch photos of one folder as text, CSV or JSON, or lists the ranches found there. The
// parse fills one HistoryOptions, which the callback hands to runHistory; that checks the folder,
// scans it into rows, narrows them to one ranch when asked and picks the output form. The text and
// JSON forms turn the category into the same range of columns, which limits the counts shown and
// not the rows. Failures are printed where they are found and come back as an exit code.
struct HistoryOptions {
    std::string folder;
    bool asJson = false;
    bool asCsv = false;
    int category = -1; // every kind
    std::string ranch; // the player's name; empty: every ranch
    std::string nickname;
    bool listRanches = false;
};

// counts gets a member for every kind in the range, zeros included, where printText leaves zeros
// out. gameYear and gameDay go out as stored, without the 1 that printText adds.
json rowJson(const RanchHistoryRow& row, HistoryColumns columns) {
    json counts = json::object();
    // The range is a first index and a length: first 3 with count 2 covers kinds 3 and 4. k
    // indexes both the kind table and row.counts, so the two must keep the same order.
    for (int k = columns.first; k < columns.first + columns.count; ++k) {
        counts[std::string(historyKind(k)->name)] = row.counts[static_cast<std::size_t>(k)];
    }
    return {{"file", row.fileName},
            {"path", row.path},
            {"shotDate", historyShotDate(row)},
            {"shotYear", row.shotYear},
            {"shotMonth", row.shotMonth},
            {"shotDay", row.shotDay},
            {"gameYear", row.gameYear},
            {"month", row.gameMonth},
            {"monthName", historyGameMonth(row)},
            {"gameDay", row.gameDay},
            {"name", row.name},
            {"nickname", row.nickname},
            {"badgeValue", row.badgeValue},
            {"validDate", row.validDate},
            {"repeat", row.repeat},
            {"counts", counts}};
}

// One line per row: dates, player, badge and the kinds present.
void printText(const std::string& folder, const std::vector<RanchHistoryRow>& rows,
               HistoryColumns columns) {
    std::cout << terminalText(folder) << ": " << rows.size() << " photos\n";
    for (const RanchHistoryRow& row : rows) {
        // Game year and day count from 0 in the row and from 1 on the screen: gameYear 0 and
        // gameDay 4 print as year 1, day 5.
        std::cout << "  " << historyShotDate(row) << "  " << row.gameYear + 1 << "年"
                  << terminalText(historyGameMonth(row)) << "月" << row.gameDay + 1 << "日  "
                  << terminalText(row.name) << "  badge " << row.badgeValue;
        for (int k = columns.first; k < columns.first + columns.count; ++k) {
            const int count = row.counts[static_cast<std::size_t>(k)];
            if (count > 0) {
                std::cout << "  " << historyKind(k)->name << ' ' << count;
            }
        }
        std::cout << (row.repeat ? "  (repeat)" : "") << (row.validDate ? "" : "  (bad date)")
                  << "  " << terminalText(row.fileName) << '\n';
    }
}

// The ranches of the folder with their photo counts, the one with the most photos first.
void printRanches(const std::vector<HistoryRanch>& ranches, bool asJson) {
    if (asJson) {
        json list = json::array();
        for (const HistoryRanch& ranch : ranches) {
            list.push_back(
                {{"name", ranch.name}, {"nickname", ranch.nickname}, {"photos", ranch.photos}});
        }
        printJson(list);
        return;
    }
    for (const HistoryRanch& ranch : ranches) {
        std::cout << terminalText(ranchLabel(ranch)) << "  " << ranch.photos << " photos\n";
    }
}

// The rows of the ranch the options name; false, after saying why, when they name none or
// more than one.
bool keepRanch(const HistoryOptions& o, std::vector<RanchHistoryRow>& rows) {
    // Only a single match narrows rows; with none or several they stay as they were.
    const std::vector<HistoryRanch> named = ranchesNamed(historyRanches(rows), o.ranch, o.nickname);
    if (named.size() == 1) {
        rows = rowsOfRanch(rows, named.front());
        return true;
    }
    std::string message = o.folder + ": ";
    if (named.empty()) {
        message += "no ranch of " + o.ranch + (o.nickname.empty() ? "" : " (" + o.nickname + ")");
    } else {
        // The nicknames are listed so that the user can repeat the command with one of them.
        message += o.ranch + " keeps more than one ranch; name one with --nickname:";
        for (const HistoryRanch& ranch : named) {
            message += " " + ranch.nickname;
        }
    }
    // The whole message is passed through terminalText at once, since the folder, the player name
    // and the nicknames in it all come from outside the program.
    printError(terminalText(message));
    return false;
}

// The order of the steps matters. The scan returns nothing but rows, so an unreadable folder has
// to be caught before it. --ranches answers from all rows, ahead of any narrowing, and a ranch
// that cannot be settled ends the run before any row is printed.
int runHistory(const HistoryOptions& o) {
    if (const Failure unreadable = checkFolderReadable(o.folder); !unreadable.ok()) {
        printError(unreadable.detail);
        return exitCodeOf(unreadable);
    }
    std::vector<RanchHistoryRow> rows = scanRanchHistory(o.folder);
    if (o.listRanches) {
        printRanches(historyRanches(rows), o.asJson);
        return kDone;
    }
    if (!o.ranch.empty() && !keepRanch(o, rows)) {
        return kFailed;
    }
    if (o.asCsv) {
        // Nothing else is printed around the CSV, so its byte order mark stays at the very start
        // of the output.
        const std::string csv = ranchHistoryCsv(rows, o.category);
        std::cout.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    } else if (o.asJson) {
        // Made an array from the start, so that a folder without rows gives [] and not null.
        json list = json::array();
        for (const RanchHistoryRow& row : rows) {
            list.push_back(rowJson(row, historyColumns(o.category)));
        }
        printJson(list);
    } else {
        printText(o.folder, rows, historyColumns(o.category));
    }
    return kDone;
}

} // namespace

// The callback's copy of the pointer keeps the options alive until the parse is done. exitCode is
// assigned on every run of the command, success included.
void addHistoryCommand(CLI::App& app, int& exitCode) {
    auto* command =
        app.add_subcommand("history", "The ranch of every photo of a folder, by shot date");
    auto o = std::make_shared<HistoryOptions>();
    command->add_option("DIR", o->folder, "folder of captures")->required();
    auto* asJson = command->add_flag("--json", o->asJson, "one JSON document on standard output");
    auto* asCsv =
        command
            ->add_flag("--csv", o->asCsv, "CSV (UTF-8 with a byte order mark) on standard output")
            ->excludes(asJson);
    // The transformer replaces the word by its number, so dogs stores 1, and a word outside the
    // map fails the parse. The default of -1 has no word; it is what stays when the option is left
    // out.
    const std::map<std::string, int> categories = {{"animals", 0}, {"dogs", 1}, {"crops", 2}};
    command->add_option("--category", o->category, "kinds shown: animals, dogs or crops")
        ->transform(CLI::CheckedTransformer(categories));
    auto* ranch = command->add_option("--ranch", o->ranch,
                                      "only the photos of this player's ranch (the player name)");
    command->add_option("--nickname", o->nickname, "with --ranch: the player's nickname")
        ->needs(ranch);
    // runHistory returns from the ranch list before it looks at --ranch or --csv, so the parse
    // refuses these combinations instead of letting them pass without effect.
    command
        ->add_flag("--ranches", o->listRanches, "list the folder's ranches with their photo counts")
        ->excludes(ranch)
        ->excludes(asCsv);
    command->callback([o, &exitCode] { exitCode = runHistory(*o); });
}

} // namespace vekss::cli
