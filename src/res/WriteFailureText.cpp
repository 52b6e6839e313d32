// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFailureText.h"

#include <cerrno>
#include <cstring>

namespace vekss {

// Turns a failed export into a Japanese sentence for the user: one function picks it from an errno
// value, the other from the rejected file extension. Neither keeps state, so the caller must save
// errno before another library call changes it.
std::string writeFailureReason(int errorNumber) {
    switch (errorNumber) {
    // Zero is no system error, so the failure is put down to converting the picture.
    case 0:
        return "画像をファイルの形式に変換できませんでした。";
    case ENOENT:
    case ENOTDIR:
        return "出力先のフォルダがありません。";
    case EACCES:
    case EPERM:
        return "書き込む権限がありません。";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空きが足りません。";
    case EROFS:
        return "読み取り専用の場所なので書き込めません。";
    case EFBIG:
        return "ファイルが大きくなりすぎて書き込めません。";
    case EISDIR:
        return "同じ名前のフォルダがあります。";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます。";
    case EIO:
        return "ディスクの読み書きでエラーが起きました。";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return "開いているファイルが多すぎるか、メモリが足りません。";
    default:
        // A reason without words of its own: the system's text, after the sentence the user
        // can read in any case.
        return "ファイルを書き込めませんでした（" + std::string(std::strerror(errorNumber)) +
               "、エラー番号 " + std::to_string(errorNumber) + "）。";
    }
}

// Doesn't test the extension: even ".png" would be called unsupported, so call it only after
// rejecting one.
std::string unsupportedExtensionReason(std::string_view extension) {
    if (extension.empty()) {
        return "ファイル名に拡張子がありません。.png, .jpg, .bmp のどれかを付けてね。";
    }
    // The extension is shown as passed, so ".gif" opens the sentence with its dot.
    return std::string(extension) + " は出力できない形式です。PNG (.png), JPEG (.jpg), BMP (.bmp) "
                                    "のどれかを指定してね。";
}

} // namespace vekss
