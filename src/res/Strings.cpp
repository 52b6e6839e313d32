// SPDX-License-Identifier: GPL-3.0-or-later
#include "Strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vekss {

namespace {

using Entry = std::pair<int, std::string_view>;

// A command's status prompt is keyed by the command.
constexpr int cmd(CommandId id) {
    // CommandId is a scoped enum and does not turn into an int by itself, while the key of an
    // Entry is an int, so every command row passes through here: cmd(CommandId::Zoom25) is 32777.
    // Resource texts and command prompts thus share one range of numbers, and a StringId must not
    // equal a command's number. A clash, or a command renumbered past its neighbours, stops the
    // build at the static_assert on kStrings.
    return commandNumber(id);
}

// Sorted by number: the resource texts and the commands' prompts, then the window's own texts
// in their blocks (Strings.h).
// Made with to_array: clang's deduction of a long std::array from its elements nests one level
// per element, past its limit.
constexpr auto kStrings = std::to_array<Entry>({
    Entry{StringId::SearchingFolder, "フォルダ検索中"},
    Entry{StringId::DocumentType,
          "ピルモツール\n新規ピルモ牧場\nスクリーンショット\n取り込みファイル (*.png)\n.png\n\n"},
    Entry{StringId::Preview, "プレビュー"},
    Entry{StringId::MonthDandelion, "タンポポ"},
    Entry{StringId::MonthGrape, "ブドウ"},
    Entry{StringId::MonthAcorn, "ドングリ"},
    Entry{StringId::MonthNoGrass, "草ナシ"},
    Entry{StringId::PhotoListLine, "%1年%2月%3日%4\n20%5年%6月%7 撮影\n◆%8"},
    Entry{StringId::TitleListLine, "タイトル画面\n◆「%1」"},
    Entry{StringId::Warning, "警告"},
    Entry{StringId::ReduceConfirm, "%1% の縮小を行います。\nよろしいですか？"},
    Entry{StringId::TrimPreset, "選択範囲の左上から%1のサイズに切り取りますか？"},
    Entry{StringId::TrimPresetAdjusted,
          "現在の選択範囲の左上から%"
          "1のサイズには切り取れません。\n切り取る開始位置を調整して切り取りますが、よろしいで"
          "すか？"},
    Entry{StringId::TrimPresetNoSelection,
          "選択範囲が設定されておりません。\n画像の左上から%1のサイズに切り取りますか？"},
    Entry{StringId::CommentNotAllowed, "コメントを入れることはできません。"},
    Entry{StringId::CommentAllowed, "コメントを入れることができます。"},
    Entry{StringId::CommentSize, "(%1文字%2行 程度)"},
    Entry{StringId::FencedPilmo, "柵に囲われたピルモ"},
    Entry{StringId::TitleScreenTitle, "タイトル画面「%1」"},
    Entry{StringId::PhotoTitle, "%1年%2月%3日%4"},
    Entry{StringId::ExportFilter,
          "PNG ファイル (*.png)|*.png|JPG ファイル (*.jpg)|*.jpg|BMP ファイル "
          "(*.bmp)|*.bmp|すべてのファイル (*.*)|*.*||"},
    Entry{StringId::DefaultComment,
          "ここにコメントいれてね。\r\n文字が多い場合は字が切れちゃうかもよ。"},
    Entry{StringId::SaveFailed, "\"%1\"\n保存に失敗しちゃったよ。\nどうしよう・・・。"},
    Entry{StringId::ProfileDescription,
          "牧場にいる動物や作物などをプロフィールとして出力するよ。\n出力したい情報を選択してね。"},
    Entry{StringId::ProfileSuffix, "_Profile.png"},
    Entry{StringId::ProfileFilter, "プロフィール画像(PNGファイル)|*.png|すべてのファイル|*.*||"},
    Entry{StringId::ChangeFrame, "フォトフレームを変更\t(&C)"},
    Entry{StringId::ProfileOverwrite, "%1は\nすでに存在しているよ～\n上書きするかい？"},
    Entry{StringId::ProfileSaved,
          "ファイル保存成功したよ。\nがんばったよ、ぼく。\nもっと褒めてくれてもいいんだよ？"},
    Entry{StringId::SizeValuePrompt, "%1 の値を設定してください"},
    Entry{StringId::ExportPromptTitle, "出力する場所とファイル名を指定してください"},
    Entry{StringId::SecretIndicator, "秘密"},
    Entry{StringId::CornersText, "開始(%1,%2)-終点(%3,%4)"},
    Entry{StringId::PointerText, "座標(%1,%2) "},
    Entry{StringId::UninstallAsk,
          "アンインストールする前に\n本ソフトウェアの設定ファイルを消すコマンドです。\n"
          "\n※このコマンドは本ソフトウェア終了時に実行されます。\n\n設定ファイルの削除手"
          "続きを行いますか？"},
    Entry{StringId::UninstallCancel,
          "現在、本ソフトウェア終了時に\n設定ファイルの削除を行う手続きがされております。"
          "\n\n設定ファイルの削除手続きをやめますか？"},
    Entry{StringId::SpaceIndicator, "SPACE"},
    Entry{StringId::LeaveEdits,
          "編集した画像はまだ出力していないよ～\n編集をやめて%1を開いてもいいかい？"},
    Entry{StringId::NoNeighbourOpened, "この先の写真はどれも開けなかったよ。\nファイルが消されたり"
                                       "書き換えられたりしたのかも・・・。"},
    Entry{StringId::EditStepTrim, "トリミング"},
    Entry{StringId::EditStepReduce, "%1% に縮小"},
    Entry{StringId::SelectionSizeText, " 大きさ(%1×%2)"},
    Entry{StringId::FolderNotFound, "フォルダーが見つかりません"},
    Entry{StringId::UnreadableFiles, "読めなかったファイル: %1"},
    Entry{StringId::NoCaptures, "撮影データがありません"},
    Entry{cmd(CommandId::Zoom25), "画像を 25% に縮小表示"},
    Entry{cmd(CommandId::Zoom50), "画像を 50% に縮小表示"},
    Entry{cmd(CommandId::Zoom75), "画像を 75% に縮小表示"},
    Entry{cmd(CommandId::Zoom100), "画像を標準のサイズで表示"},
    Entry{cmd(CommandId::Zoom200), "画像を 200% に拡大表示"},
    Entry{cmd(CommandId::Zoom300), "画像を 300% に拡大表示"},
    Entry{cmd(CommandId::Zoom400), "画像を 400% に拡大表示"},
    Entry{cmd(CommandId::Zoom600), "画像を 600% に拡大表示"},
    Entry{cmd(CommandId::Zoom800), "画像を 800% に拡大表示"},
    Entry{cmd(CommandId::Reduce25), "画像を 25% に縮小"},
    Entry{cmd(CommandId::Reduce50), "画像を 50% に縮小"},
    Entry{cmd(CommandId::Reduce75), "画像を 75% に縮小"},
    Entry{cmd(CommandId::FreeReduce), "画像を指定の倍率に縮小"},
    Entry{cmd(CommandId::ClearSelection), "選択範囲を解除"},
    Entry{cmd(CommandId::Trim), "選択範囲を切り取り、新たな編集サイズとします\nトリミング"},
    Entry{cmd(CommandId::PresetTrim480x272),
          "選択範囲の開始から 480×272 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim800x600),
          "選択範囲の開始から 800×600 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim1024x768),
          "選択範囲の開始から 1024×768 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim1280x960),
          "選択範囲の開始から 1280×960 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim1600x1200),
          "選択範囲の開始から 1600×1200 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim1680x1050),
          "選択範囲の開始から 1680×1050 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::PresetTrim1920x1200),
          "選択範囲の開始から 1920×1200 で切り取り、新たな編集サイズとします"},
    Entry{cmd(CommandId::Profile), "プロフィール出力ダイアログを開く\nプロフィール"},
    Entry{cmd(CommandId::FrameOn), "フォトフレームモードを使用\nフォトフレームモード"},
    Entry{cmd(CommandId::FrameOff), "フォトフレームモードを解除\nフォトフレームモードを解除"},
    Entry{cmd(CommandId::FrameFix), "フォトフレームの固定"},
    Entry{cmd(CommandId::EditComment), "コメントを編集"},
    Entry{cmd(CommandId::FixedSize480x272), "480×272 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize640x480), "640×480 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize800x600), "800×600 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1024x768), "1024×768 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1280x768), "1280×768 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1280x800), "1280×800 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1280x960), "1280×960 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1280x1024), "1280×1024 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1400x1050), "1400×1050 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1440x900), "1440×900 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1600x1200), "1600×1200 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1680x1050), "1680×1050 の選択範囲を作成します"},
    Entry{cmd(CommandId::FixedSize1920x1200), "1920×1200 の選択範囲を作成します"},
    Entry{cmd(CommandId::UninstallPrep),
          "終了時にこのソフトウェアの設定を削除するよう予約します\nアンインストール準備"},
    Entry{cmd(CommandId::ExportFolder),
          "フォルダの撮影画像をすべて、1 枚ずつファイルに出力します\nまとめて出力"},
    Entry{cmd(CommandId::RanchHistory),
          "フォルダの写真から牧場の動物や作物の数の移り変わりを表示します\n牧場の記録"},
    Entry{cmd(CommandId::NextCapture), "同じフォルダの次の写真を開きます\n次の写真"},
    Entry{cmd(CommandId::PreviousCapture), "同じフォルダの前の写真を開きます\n前の写真"},
    Entry{cmd(CommandId::CopyAsFile),
          "出力する画像をファイルとしてクリップボードにコピーします\nファイルとしてコピー"},
    Entry{cmd(CommandId::ClearRecentFolders), "最近使ったフォルダの一覧を空にします\n一覧を消去"},
    Entry{cmd(CommandId::ZoomFit),
          "画像全体がウィンドウに収まる最大の倍率で表示\nウィンドウに合わせる"},
    Entry{cmd(CommandId::ZoomIn), "画像を一段階大きく表示\n拡大表示"},
    Entry{cmd(CommandId::ZoomOut), "画像を一段階小さく表示\n縮小表示"},
    Entry{cmd(CommandId::RatioFree), "選択範囲を自由な形で描きます"},
    Entry{cmd(CommandId::Ratio1x1), "選択範囲を 1:1 の形で描きます"},
    Entry{cmd(CommandId::Ratio4x3), "選択範囲を 4:3 の形で描きます"},
    Entry{cmd(CommandId::Ratio3x2), "選択範囲を 3:2 の形で描きます"},
    Entry{cmd(CommandId::Ratio16x9), "選択範囲を 16:9 の形で描きます"},
    Entry{cmd(CommandId::RatioPicture), "選択範囲を画像と同じ縦横比で描きます"},
    Entry{cmd(CommandId::RatioCustom), "選択範囲を指定した縦横比で描きます"},
    Entry{StringId::ApplicationName, "VekSSEdit"},
    Entry{StringId::IdlePrompt, "ヘルプを表示するには F1 キーを押してください"},
    Entry{cmd(CommandId::Open), "既存のファイルを開く\n開く"},
    Entry{cmd(CommandId::Export), "現在編集中の撮影画像を出力\n出力"},
    Entry{cmd(CommandId::SaveAs), "現在編集中の撮影画像を出力\n名前をつけて出力"},
    Entry{cmd(CommandId::Print), "出力する画像を印刷します\n印刷"},
    Entry{cmd(CommandId::PrintPreview),
          "出力する画像を印刷したときの様子を表示します\n印刷プレビュー"},
    Entry{cmd(CommandId::Copy), "出力する画像をクリップボードにコピーします\nコピー"},
    Entry{cmd(CommandId::Undo), "直前に行った動作を元に戻す\nアンドゥ"},
    Entry{cmd(CommandId::Redo), "直前の [アンドゥ] を取り消します。\nリドゥ"},
    Entry{cmd(CommandId::About), "プログラム情報、バージョン、著作権を表示します\nバージョン情報"},
    Entry{cmd(CommandId::Close), "プログラムを終了します\n閉じる"},
    Entry{cmd(CommandId::ContextHelp),
          "クリックしたボタンやメニュー、ウィンドウについてヘルプを表示します\nヒント"},
    Entry{cmd(CommandId::Help), "ヘルプの目次を表示します\n目次"},
    Entry{cmd(CommandId::ToolBar),
          "ツール バーとズーム バーの表示/非表示を切り替えます\nツール バー"},
    Entry{cmd(CommandId::StatusBar), "ステータス バーの表示/非表示を切り替えます\nステータス バー"},

    Entry{StringId::MenuFile, "ファイル(&F)"},
    Entry{StringId::MenuRecentFolders, "最近使ったフォルダ(&R)"},
    Entry{StringId::MenuEdit, "編集(&E)"},
    Entry{StringId::MenuSelection, "選択範囲(&S)"},
    Entry{StringId::MenuFixedSize, "固定サイズ指定(&F)"},
    Entry{StringId::MenuPresetTrim, "サイズを指定して切り取り(&P)"},
    Entry{StringId::MenuRatio, "縦横比(&A)"},
    Entry{StringId::MenuFrameMode, "フォトフレームモード(&M)"},
    Entry{StringId::MenuReduce, "縮小(&D)"},
    Entry{StringId::MenuView, "表示(&V)"},
    Entry{StringId::MenuZoom, "ズーム(&Z)"},
    Entry{StringId::MenuHelp, "ヘルプ(&H)"},

    Entry{StringId::ProgramName, "ピルモツール"},
    Entry{StringId::NewRanchWindowTitle, "新規ピルモ牧場 - ピルモツール"},
    Entry{StringId::MissingPathOpensNearest,
          "\"%1\"\nが見つかりません。\n近くのフォルダを開きます。"},
    Entry{StringId::MissingRecentFolder,
          "\"%1\"\nが見つからないよ。\n最近使ったフォルダの一覧から外すかい？"},
    Entry{StringId::ArchiveWarningName, "アーカイブの警告"},
    Entry{StringId::QuestionWithSettingsFile, "%1\n\n設定ファイル: %2"},
    Entry{StringId::ExportJpegQualityLabel, "JPEG の品質(&Q):"},
    Entry{StringId::ToolBarName, "ツール バー"},
    Entry{StringId::ZoomBarName, "ズーム バー"},
    Entry{StringId::WindowTitle, "%1 - %2"},

    Entry{StringId::BrowserTitle, "撮影データを開く"},
    Entry{StringId::BrowserFolderLabel, "読み込み先"},
    Entry{StringId::BrowserListName, "撮影データの一覧"},
    Entry{StringId::BrowserGridToggle, "縮小画像を並べる(&G)"},
    Entry{StringId::BrowserGridToggleName, "縮小画像を並べる"},
    Entry{StringId::BrowserUnreadableName, "読めなかったファイル"},
    Entry{StringId::BrowserOpen, "開く"},

    Entry{StringId::NewRanchTitle, "新規ピルモ牧場"},
    Entry{StringId::NextPicture, "次の写真"},
    Entry{StringId::PreviousPicture, "前の写真"},
    Entry{StringId::ReduceTitle, "縮小サイズ設定"},
    Entry{StringId::ReduceRange, "縮小サイズを決めてください ( ** - ** )"},
    Entry{StringId::ReduceSizeName, "縮小サイズ (%)"},
    Entry{StringId::ReducedSizeName, "縮小後のサイズ"},
    Entry{StringId::Exported, "出力しました: %1"},
    Entry{StringId::Copied, "コピーしました: %1 × %2"},
    Entry{StringId::PrintTitle, "印刷"},
    Entry{StringId::PrintSizeTab, "大きさ"},
    Entry{StringId::PrintFitPage, "用紙に合わせる(&F)"},
    Entry{StringId::PrintFitPageName, "用紙に合わせる"},
    Entry{StringId::PrintNoEnlarge, "拡大しない (300 ppi)(&N)"},
    Entry{StringId::PrintNoEnlargeName, "拡大しない"},
    Entry{StringId::PrintFailed, "印刷できませんでした。\nプリンターの設定を確かめてください。"},
    Entry{StringId::PrintPreviewTitle, "印刷プレビュー"},
    Entry{StringId::RatioTitle, "縦横比の指定"},
    Entry{StringId::RatioPrompt, "選択範囲の横と縦の比を入力してください"},
    Entry{StringId::RatioWidthName, "横"},
    Entry{StringId::RatioHeightName, "縦"},
    Entry{StringId::RatioWidthLabel, "横(&W)"},
    Entry{StringId::RatioHeightLabel, "縦(&H)"},
    Entry{StringId::ZoomLabel, "ズーム"},
    Entry{StringId::ZoomFitItem, "ウィンドウに合わせる"},
    Entry{StringId::ZoomPercentItem, "%1%"},
    Entry{StringId::ReducePercentSign, "%"},
    Entry{StringId::RatioSeparator, ":"},

    Entry{StringId::CommentTitle, "コメントを入力してください"},
    Entry{StringId::Comment, "コメント"},
    Entry{StringId::FrameChooserTitle, "フォトフレーム選択"},
    Entry{StringId::FrameChooserExplanation,
          "使用するフレームを選択してください。\n画像は保存するときに480x272に切り取られます。"},
    Entry{StringId::FrameListName, "フレーム"},
    Entry{StringId::FrameChoose, "選択"},

    Entry{StringId::ProfileTitle, "プロフィール出力"},
    Entry{StringId::ProfileDescriptionName, "説明"},
    Entry{StringId::ProfilePathLabel, "出力先"},
    Entry{StringId::ProfileBrowseName, "出力先を選ぶ"},
    Entry{StringId::ProfileDesignLabel, "デザイン"},
    Entry{StringId::ProfileDesignCloth, "布"},
    Entry{StringId::ProfileDesignBlackboard, "黒板"},
    Entry{StringId::ProfileNameGroup, "なまえ"},
    Entry{StringId::ProfileName, "名前"},
    Entry{StringId::ProfileNickname, "ニックネーム"},
    Entry{StringId::ProfileCategoryGroup, "カテゴリ"},
    Entry{StringId::ProfileAnimals, "動物"},
    Entry{StringId::ProfileDogs, "犬"},
    Entry{StringId::ProfileCrops, "作物"},
    Entry{StringId::ProfileCustom, "カスタム設定"},
    Entry{StringId::ProfileCustomSettings, "設定"},
    Entry{StringId::ProfileCustomSettingsName, "カスタム設定の設定"},
    Entry{StringId::ProfileBackgroundGroup, "背景色の指定"},
    Entry{StringId::ProfileWhite, "白"},
    Entry{StringId::ProfileBlack, "黒"},
    Entry{StringId::ProfileBackgroundSample, "背景色"},
    Entry{StringId::ProfileWrite, "出力"},
    Entry{StringId::CustomSelectionTitle, "カスタム設定"},
    Entry{StringId::CustomSelectionCount, "アイテム選択数"},
    Entry{StringId::CustomSelectionList, "アイテム一覧"},
    Entry{StringId::CustomSelectionAll, "全選択"},
    Entry{StringId::CustomSelectionClear, "選択解除"},
    Entry{StringId::KindHeaderName, "名前"},
    Entry{StringId::KindHeaderCount, "個数"},

    Entry{StringId::HistoryTitle, "牧場の記録"},
    Entry{StringId::HistoryGameDate, "%1年%2月%3日"},
    Entry{StringId::HistoryRepeat, "重複"},
    Entry{StringId::HistoryBadDate, "日付が不正"},
    Entry{StringId::HistoryNoteSeparator, "・"},
    Entry{StringId::HistoryFolderLabel, "フォルダ"},
    Entry{StringId::HistoryRanchLabel, "牧場"},
    Entry{StringId::HistoryRanchName, "牧場 (プレイヤー)"},
    Entry{StringId::HistoryCategoryGroup, "カテゴリ"},
    Entry{StringId::HistoryChartName, "数の移り変わりのグラフ"},
    Entry{StringId::HistoryCountAxis, "数"},
    Entry{StringId::HistoryMessageName, "お知らせ"},
    Entry{StringId::HistoryKindsLabel, "グラフに表示する種類"},
    Entry{StringId::HistoryShownCountName, "表示している種類の数"},
    Entry{StringId::HistoryTableName, "写真ごとの記録"},
    Entry{StringId::HistoryExportStatusName, "出力の結果"},
    Entry{StringId::HistoryExport, "CSV出力..."},
    Entry{StringId::HistoryExportName, "CSV出力"},
    Entry{StringId::HistoryClose, "閉じる"},
    Entry{StringId::HistoryNoFolder, "フォルダが選ばれていません。"},
    Entry{StringId::HistoryRanchItem, "%1　%2 枚"},
    Entry{StringId::HistoryKindItem, "%1　%2"},
    Entry{StringId::HistoryShownCount, "表示中 %1/%2 種類"},
    Entry{StringId::HistoryNoPhotos, "このフォルダには牧場の写真がありません。\n写真を撮ったフォル"
                                     "ダを選んでから、もう一度お試しください。"},
    Entry{StringId::HistoryNoDates,
          "撮影日の正しい写真がないため、グラフは描けません。\n下の表で記録を確かめてください。"},
    Entry{StringId::HistoryShotDate, "撮影日"},
    Entry{StringId::HistoryGameDateHeader, "ゲーム内の日付"},
    Entry{StringId::HistoryNameHeader, "名前"},
    Entry{StringId::HistoryBadgeHeader, "バッジ"},
    Entry{StringId::HistoryNoteHeader, "注記"},
    Entry{StringId::HistoryWritten, "書き出しました: %1"},
    Entry{StringId::HistoryCsvFilter, "CSV ファイル (*.csv)"},
    Entry{StringId::HistoryAnyFilter, "すべてのファイル (*)"},
    Entry{StringId::HistoryCsvName, "牧場の記録.csv"},

    Entry{StringId::BatchTitle, "まとめて出力"},
    Entry{StringId::BatchSourceLabel, "撮影データのフォルダ(&S)"},
    Entry{StringId::BatchSourceBrowseName, "撮影データのフォルダを選ぶ"},
    Entry{StringId::BatchOutputLabel, "出力先のフォルダ(&D)"},
    Entry{StringId::BatchOutputBrowseName, "出力先のフォルダを選ぶ"},
    Entry{StringId::BatchTypeLabel, "ファイルの種類(&T)"},
    Entry{StringId::BatchQualityLabel, "JPEG の品質(&Q)"},
    Entry{StringId::BatchOverwrite, "同じ名前のファイルがあれば上書きする(&O)"},
    Entry{
        StringId::BatchNote,
        "一覧に出る画像（パノラマはつなげた 1 枚）を、\n1 枚ずつ「名前.種類」のファイルにします。"},
    Entry{StringId::BatchWrite, "出力"},
    Entry{StringId::BatchChooseOutput, "出力先のフォルダを指定してください"},
    Entry{StringId::BatchSummaryName, "まとめて出力の結果"},
    Entry{StringId::BatchDone, "まとめて出力しました: %1 枚"},
    Entry{StringId::BatchProgressName, "まとめて出力の進み具合"},
    Entry{StringId::BatchProgress, "出力中 %1 / %2"},
    Entry{StringId::BatchCancelling, "キャンセルしています..."},
    Entry{StringId::BatchTypePng, "PNG (*.png)"},
    Entry{StringId::BatchTypeJpeg, "JPEG (*.jpg)"},
    Entry{StringId::BatchTypeBmp, "BMP (*.bmp)"},

    Entry{StringId::AboutTitle, "バージョン情報"},
    Entry{StringId::AboutProgram, "ピルモツール\u3000( VekSSEdit )\n Version 1.00"},
    Entry{StringId::AboutCopyright, "Copyright (C) 2026 KESTRO"},
    Entry{StringId::AboutLicence, "このプログラムはフリーソフトウェアです。<br>"
                                  "GNU 一般公衆利用許諾書 第 3 版以降 (GPL-3.0-or-later) の<br>"
                                  "条件のもとで再配布・改変できます。無保証です。<br>"
                                  "<a href=\"%1\">ライセンスの全文</a>"},
    Entry{StringId::AboutLicenceName, "ライセンス: GPL-3.0-or-later"},
    Entry{StringId::AboutWebCaption, "公式サイト"},
    Entry{StringId::AboutWebPageUnopened,
          "Web ページを開けませんでした。\nWeb ブラウザーで次のアドレスを開いてください。\n\n%1"},
    Entry{StringId::AboutLinkText, "コロン牧場｜ケストロ\n%1"},
    Entry{StringId::HelpMissing,
          "ヘルプが見つかりませんでした。\nインストールし直すと直るかもしれません。"},
    Entry{StringId::HelpTitle, "ピルモツール ヘルプ"},
    Entry{StringId::HelpBack, "戻る"},
    Entry{StringId::HelpForward, "進む"},
    Entry{StringId::HelpContents, "目次"},
    Entry{StringId::HelpBrowserName, "ヘルプ"},

    Entry{StringId::Cancel, "キャンセル"},
    Entry{StringId::Browse, "..."},
    Entry{StringId::ControlInGroup, "%1 (%2)"},
    Entry{StringId::ChooseCaptureFolder, "撮影データフォルダを指定してください"},
    Entry{StringId::BrowseFolderName, "フォルダーを選ぶ"},
    Entry{StringId::JpegQualityName, "JPEG の品質"},
    Entry{StringId::Ok, "OK"},
    Entry{StringId::MascotName, "ピルモ"},
    Entry{StringId::FolderMissingMark, "（見つかりません）"},
});

// A command's menu text, keyed by the command; sorted by its number.
using MenuEntry = std::pair<CommandId, std::string_view>;
// The table is separate from kStrings because a command has a different text in each under the
// same number: 32777 is "25%" with its access key here and a whole sentence there. A new row goes
// where its number belongs, not where its item stands in the menu. Export and ContextHelp have no
// row, so asking for their menu text gives an empty one. The percent sign of "25%\t(&1)" is
// accepted by the check below because a tab neither continues nor ends a conversion.
constexpr auto kMenuTexts = std::to_array<MenuEntry>({
    MenuEntry{CommandId::Zoom25, "25%\t(&1)"},
    MenuEntry{CommandId::Zoom50, "50%\t(&2)"},
    MenuEntry{CommandId::Zoom75, "75%\t(&3)"},
    MenuEntry{CommandId::Zoom100, "100%\tCtrl+0(&4)"},
    MenuEntry{CommandId::Zoom200, "200%\t(&5)"},
    MenuEntry{CommandId::Zoom300, "300%\t(&6)"},
    MenuEntry{CommandId::Zoom400, "400%\t(&7)"},
    MenuEntry{CommandId::Zoom600, "600%\t(&8)"},
    MenuEntry{CommandId::Zoom800, "800%\t(&9)"},
    MenuEntry{CommandId::Reduce25, "25%\t(&2)"},
    MenuEntry{CommandId::Reduce50, "50%\t(&5)"},
    MenuEntry{CommandId::Reduce75, "75%\t(&7)"},
    MenuEntry{CommandId::FreeReduce, "自由...\t(&F)"},
    MenuEntry{CommandId::ClearSelection, "解除\t(&C)"},
    MenuEntry{CommandId::Trim, "トリミング\t(&T)"},
    MenuEntry{CommandId::PresetTrim480x272, "480x272\t(&1)"},
    MenuEntry{CommandId::PresetTrim800x600, "800x600\t(&2)"},
    MenuEntry{CommandId::PresetTrim1024x768, "1024x768\t(&3)"},
    MenuEntry{CommandId::PresetTrim1280x960, "1280x960\t(&4)"},
    MenuEntry{CommandId::PresetTrim1600x1200, "1600x1200\t(&5)"},
    MenuEntry{CommandId::PresetTrim1680x1050, "1680x1050\t(&6)"},
    MenuEntry{CommandId::PresetTrim1920x1200, "1920x1200\t(&7)"},
    MenuEntry{CommandId::Profile, "プロフィール出力...\t(&F)"},
    MenuEntry{CommandId::FrameOn, "使用する...\t(&U)"},
    MenuEntry{CommandId::FrameOff, "解除する\t(&R)"},
    MenuEntry{CommandId::FrameFix, "フォトフレームの固定\t(&F)"},
    MenuEntry{CommandId::EditComment, "コメントを編集\t(&E)"},
    MenuEntry{CommandId::FixedSize480x272, "480x272\t(&1)"},
    MenuEntry{CommandId::FixedSize640x480, "640x480\t(&2)"},
    MenuEntry{CommandId::FixedSize800x600, "800x600\t(&3)"},
    MenuEntry{CommandId::FixedSize1024x768, "1024x768\t(&4)"},
    MenuEntry{CommandId::FixedSize1280x768, "1280x768\t(&5)"},
    MenuEntry{CommandId::FixedSize1280x800, "1280x800\t(&6)"},
    MenuEntry{CommandId::FixedSize1280x960, "1280x960\t(&7)"},
    MenuEntry{CommandId::FixedSize1280x1024, "1280x1024\t(&8)"},
    MenuEntry{CommandId::FixedSize1400x1050, "1400x1050\t(&9)"},
    MenuEntry{CommandId::FixedSize1440x900, "1440x900\t(&A)"},
    MenuEntry{CommandId::FixedSize1600x1200, "1600x1200\t(&B)"},
    MenuEntry{CommandId::FixedSize1680x1050, "1680x1050\t(&C)"},
    MenuEntry{CommandId::FixedSize1920x1200, "1920x1200\t(&D)"},
    MenuEntry{CommandId::UninstallPrep, "アンインストール準備\t(&U)"},
    MenuEntry{CommandId::ExportFolder, "まとめて出力...\t(&B)"},
    MenuEntry{CommandId::RanchHistory, "牧場の記録...\t(&H)"},
    MenuEntry{CommandId::NextCapture, "次の写真\tPage Down(&N)"},
    MenuEntry{CommandId::PreviousCapture, "前の写真\tPage Up(&B)"},
    MenuEntry{CommandId::CopyAsFile, "ファイルとしてコピー\tCtrl+Shift+C(&F)"},
    MenuEntry{CommandId::ClearRecentFolders, "一覧を消去(&C)"},
    MenuEntry{CommandId::ZoomFit, "ウィンドウに合わせる\tCtrl+9(&W)"},
    MenuEntry{CommandId::ZoomIn, "拡大表示\tCtrl++(&L)"},
    MenuEntry{CommandId::ZoomOut, "縮小表示\tCtrl+-(&S)"},
    MenuEntry{CommandId::RatioFree, "自由\t(&F)"},
    MenuEntry{CommandId::Ratio1x1, "1:1\t(&1)"},
    MenuEntry{CommandId::Ratio4x3, "4:3\t(&4)"},
    MenuEntry{CommandId::Ratio3x2, "3:2\t(&3)"},
    MenuEntry{CommandId::Ratio16x9, "16:9\t(&6)"},
    MenuEntry{CommandId::RatioPicture, "画像と同じ\t(&P)"},
    MenuEntry{CommandId::RatioCustom, "指定...\t(&C)"},
    MenuEntry{CommandId::Open, "開く...\tCtrl+O(&O)"},
    MenuEntry{CommandId::SaveAs, "出力(&A)..."},
    MenuEntry{CommandId::Print, "印刷...\tCtrl+P(&P)"},
    MenuEntry{CommandId::PrintPreview, "印刷プレビュー(&V)"},
    MenuEntry{CommandId::Copy, "コピー\tCtrl+C(&C)"},
    MenuEntry{CommandId::Undo, "アンドゥ\tCtrl+Z(&U)"},
    MenuEntry{CommandId::Redo, "リドゥ\tCtrl+Y(&R)"},
    MenuEntry{CommandId::About, "バージョン情報(&A)..."},
    MenuEntry{CommandId::Close, "閉じる(&X)"},
    MenuEntry{CommandId::Help, "目次\tF1(&H)"},
    MenuEntry{CommandId::ToolBar, "ツール バー(&T)"},
    MenuEntry{CommandId::StatusBar, "ステータス バー(&S)"},
});

// The texts take their arguments as %1, %2, ... (formatText): a printf conversion left in one
// would be shown as it is written, so the tables refuse to compile with one.
constexpr bool hasPrintfConversion(std::string_view text) {
    // Each percent sign is tried as the start of a conversion, and the first one that completes
    // decides the answer. After a failed try the scan goes on at the next byte, not behind what
    // was skipped, so in "%1%" the signs at 0 and 2 are both tried. As long as the literals are
    // UTF-8, Japanese characters consist of bytes from 0x80 up and cannot be taken for a percent
    // sign or a conversion letter.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        // Flags, width and precision, then the conversion.
        std::size_t at = i + 1;
        // Moves the shared position over a run of the given characters, which may be empty, so
        // optional parts need no test of their own. The length is compared before the character is
        // read: reading past the end would not be a constant expression, and the tables are
        // checked at compile time. For a text ending in a percent sign, such as "%1%", the
        // position simply stops at the text's size.
        const auto skip = [&](std::string_view chars) {
            while (at < text.size() && chars.find(text[at]) != std::string_view::npos) {
                ++at;
            }
        };
        // The parts are skipped in the order printf expects them. In "%-5.2f" the position goes
        // from 1 to 2 past the flag, to 3 past the width, to 4 past the dot and to 5 past the
        // precision, where it meets the f. A blank is a flag as well, so "50% done" is refused for
        // its d, while "25% に縮小" passes because no conversion letter follows the blank.
        skip("-+ #0");
        // The number of an argument looks just like a width, so what follows it decides. "%1年"
        // passes, but "%1s" is refused. A text that needs such a letter after its argument has to
        // part them: in "%1 s" the skipping ends at the blank, since flags are only looked for
        // before the digits.
        skip("0123456789");
        // The dot need not be followed by digits: "%.f" is a conversion too. This also concerns
        // file names built from an argument: "%1.png" is refused, because after the 1 and the dot
        // the p is a conversion letter, while "%1.jpg" passes. Only one dot is taken, so an
        // ellipsis after an argument does no harm.
        if (at < text.size() && text[at] == '.') {
            ++at;
            skip("0123456789");
        }
        // The position may be at the end by now, as with a text that closes with "%1", so the
        // length is tested again before the character is looked up. Case matters: the x, e and g
        // conversions are listed in both cases, the others in lower case only, so "%D" is left
        // alone.
        if (at < text.size() &&
            std::string_view("diouxXscfeEgGp").find(text[at]) != std::string_view::npos) {
            return true;
        }
        // Two signs count as an escaped percent only when they touch. In "%1%" the position has
        // moved on to i + 2 over the digit, so an argument followed by a real percent sign is
        // allowed; ZoomPercentItem and ReduceConfirm depend on that. Without the comparison with i
        // + 1 both texts would stop the build.
        if (at == i + 1 && at < text.size() && text[at] == '%') {
            return true; // "%%"
        }
    }
    // Reached for a text without percent signs, for an empty one, and when every sign belongs to
    // an argument or stands for itself.
    return false;
}

// The two overloads let the templates below work on both tables, whose keys are int in one and
// CommandId in the other. They have to be declared before those templates: for an int there is no
// namespace to search when the template is instantiated, so only what is visible at its definition
// is found.
constexpr int number(int id) {
    return id;
}
// Gives the value the menu table is ordered by, the same one cmd() writes into kStrings, so both
// tables agree on a command's number.
constexpr int number(CommandId id) {
    return commandNumber(id);
}

// Strictly sorted by number (a number given twice would hide one of its texts), and no text
// with a printf conversion.
template <typename Table> constexpr bool isWellFormed(const Table& table) {
    // True for a pair that breaks the order, as adjacent_find looks for the offence and not for
    // the rule. With >= instead of > two equal numbers are an offence too: 7 followed by 7 is
    // reported just like 8 followed by 7.
    const auto unordered = [](const auto& a, const auto& b) {
        return number(a.first) >= number(b.first);
    };
    // Only the text is looked at, so the same test serves both kinds of entry. Inside this
    // function the name stands for the lambda, not for the library's printf.
    const auto printf = [](const auto& entry) { return hasPrintfConversion(entry.second); };
    // Comparing neighbours is enough: if each number is smaller than the next, no two rows
    // anywhere in the table can be equal or out of order. Reaching end() means no offending pair
    // was found. A table without rows would pass both halves. The answer is a single yes or no and
    // does not name the row, so after a failed build the rows edited last are the ones to look at.
    return std::adjacent_find(table.begin(), table.end(), unordered) == table.end() &&
           std::none_of(table.begin(), table.end(), printf);
}
// Resource texts and commands interleave, so a StringId's value decides its place. Those up to
// NoCaptures must lie below Zoom25 (32777), ApplicationName and IdlePrompt between RatioCustom
// (32939) and Open (57601), and the window's own texts, from MenuFile on, above StatusBar (59393).
// Giving a constant a new value can therefore mean moving its row.
static_assert(isWellFormed(kStrings));
// The menu table is searched by halving as well and needs the same guarantee. Renumbering a
// command in CommandId.h can break the order of both tables at once, so its rows may have to move
// in each.
static_assert(isWellFormed(kMenuTexts));

// Shared by both lookups: a binary search that relies on the strict order asserted above. In an
// unsorted table it could miss a text that is there, and of two rows with one number it would only
// ever reach the first. The key type may differ from the table's, since both sides are turned into
// plain numbers before they are compared.
template <typename Table, typename Key> std::string_view lookUp(const Table& table, Key id) {
    // Finds the first row whose number is not below the wanted one. The comparison gets a whole
    // entry on the left and a bare number on the right, the order in which lower_bound passes
    // them, so no dummy entry has to be built for the search.
    const auto it =
        std::lower_bound(table.begin(), table.end(), number(id),
                         [](const auto& entry, int value) { return number(entry.first) < value; });
    // The row found may belong to the next higher number, so it has to be compared again. For
    // Export (57603) the search in the menu table stops at SaveAs (57604), and for None (0) at the
    // very first row, Zoom25; both must give nothing rather than a neighbour's text. A number
    // above the last row yields end(), which must not be dereferenced and is therefore tested
    // first.
    if (it == table.end() || number(it->first) != number(id)) {
        // An unknown number is not an error but gives an empty view, whose data() is null. Code
        // that passes the text on as a C string has to check for that. No row of either table has
        // an empty text, so empty reliably means that there is no row.
        return {};
    }
    // The view points into a string literal, so it stays valid for the whole run and nothing has
    // to be freed or copied. Arguments such as %1 are still in the text and are for the caller to
    // fill.
    return it->second;
}

} // namespace

// Takes a StringId constant or, for a command's status prompt, commandNumber(id). The text comes
// back whole: many prompts hold a sentence, a line break and a short name, as Trim does, and a
// caller that wants one of the two has to split them itself. An unknown number gives an empty
// view.
std::string_view loadString(int id) {
    return lookUp(kStrings, id);
}

// Takes the CommandId itself, so a StringId cannot be passed by mistake. The text is returned as
// the table has it, with the tab and the ampersand of the access key, and is therefore not fit for
// display outside a menu without further work. Empty for commands without a row, among them None,
// the separator of the layouts.
std::string_view commandMenuText(CommandId id) {
    return lookUp(kMenuTexts, id);
}

} // namespace vekss
