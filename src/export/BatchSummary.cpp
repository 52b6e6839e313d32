// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSummary.h"

#include "res/Strings.h"
#include "res/WriteFailureText.h"

#include <cerrno>

namespace vekss {

namespace {

// Puts the outcome of a whole-folder export into one Japanese message. The report decides the
// shape: an export that could not start gives a folder and a reason, an empty folder gives a fixed
// text, and the rest give counts followed by the failed files. Reasons come from the failed step
// and the system's error number, and write errors share the wording of writeFailureReason.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string count(int n) {
    return std::to_string(n) + " 枚";
}

// Why a folder of the export could not be used, in words for the user.
std::string folderFailureReason(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "フォルダがありません。";
    case ENOTDIR:
    case EEXIST:
        return "フォルダではありません（同じ名前のファイルがあります）。";
    case EACCES:
    case EPERM:
        return "フォルダを開く権限がありません。";
    case ELOOP:
        return "シンボリックリンクが循環しているので、フォルダを開けません。";
    case ENAMETOOLONG:
        return "フォルダの名前が長すぎます。";
    case ENOMEM:
        return "メモリが足りません。";
    default:
        return writeFailureReason(errorNumber);
    }
}

} // namespace

std::string batchFailureReason(const BatchLineResult& line) {
    // Tested first because such a line carries error number 0 and the Write step, which would not
    // tell the user the real reason.
    if (line.outputIsSource) {
        return "出力元の撮影画像と同じファイルなので、上書きしませんでした。";
    }
    // Memory can run out at several steps, so it is named ahead of them; a failed write leaves the
    // wording to writeFailureReason.
    if (line.failure.errorNumber == ENOMEM && line.failedAt != LineExportStep::Write) {
        return "メモリが足りません。";
    }
    switch (line.failedAt) {
    case LineExportStep::Open:
        return "撮影画像を読み込めませんでした。";
    case LineExportStep::Edit:
        return "縮小できませんでした。";
    case LineExportStep::Compose:
        return "出力する画像を作れませんでした。";
    case LineExportStep::Write:
        return writeFailureReason(line.failure.errorNumber);
    case LineExportStep::Done:
        break;
    }
    return {};
}

std::string batchSummaryText(const BatchReport& report, int listedFailures) {
    // A cancel before the start also leaves started false, so it is excluded here and gets the
    // cancel text below.
    if (!report.started && !report.cancelled) {
        if (report.failure.errorNumber != 0) {
            return "まとめて出力できませんでした。\n\n" + report.errorFolder + "\n" +
                   folderFailureReason(report.failure.errorNumber);
        }
        return "まとめて出力できませんでした。\n\n" + report.failure.detail;
    }
    const int written = report.count(BatchLineStatus::Written);
    const int kept = report.count(BatchLineStatus::Kept);
    const int failed = report.count(BatchLineStatus::Failed);
    const int notDone = report.count(BatchLineStatus::NotDone);
    // A cancel during the scan leaves no lines either, which does not mean that the folder has no
    // captures.
    if (report.lines.empty() && !report.cancelled) {
        return std::string(loadString(StringId::NoCaptures));
    }
    std::string text;
    if (report.cancelled) {
        text = "キャンセルしました。\n" + count(written) + "の画像を出力しました";
        // Nothing is left over when the cancel came after the last line was taken, or before there
        // were any lines.
        text += notDone > 0 ? "（残りの " + count(notDone) + "は出力していません）。" : "。";
    } else {
        text = count(written) + "の画像を出力しました。";
    }
    if (kept > 0) {
        text += "\n同じ名前のファイルがあった " + count(kept) + "は、そのまま残しました。";
    }
    if (failed > 0) {
        text += "\n\n出力できなかった画像（" + count(failed) + "）:";
        int listed = 0;
        for (const BatchLineResult& line : report.lines) {
            if (line.status != BatchLineStatus::Failed) {
                continue;
            }
            // With a limit of 20 and 23 failures, the 21st finds listed at 20, adds "ほか 3 枚" and
            // stops. Exactly 20 failures are listed in full without that line.
            if (listed++ == listedFailures) {
                text += "\n　ほか " + count(failed - listedFailures);
                break;
            }
            text += "\n・" + fileName(line.output) + " … " + batchFailureReason(line);
        }
    }
    return text;
}

} // namespace vekss
