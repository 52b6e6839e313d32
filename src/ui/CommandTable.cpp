// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

namespace vekss {

namespace {

// Gives the table one way to write a shortcut. Qt::CTRL | Qt::Key_O is already a QKeyCombination
// and a bare Qt::Key_F1 converts to one, so both forms become a one-chord QKeySequence.
QKeySequence keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

} // namespace

// The vector is built on the first call and lives until the program ends, so callers may keep
// references to it and to the menuText literals. Initialisation of a function-local static runs
// once even when threads race to the first call. It also delays the creation of the QKeySequence
// objects until the table is first asked for.
const std::vector<CommandInfo>& commandTable() {
    // Ids must stay unique, because the menu and tool bar tables refer to commands by id alone.
    // The families count up from their first number: FixedSizeFirst + 12 is 32850, PresetTrimFirst
    // + 6 is 32810. Menu text and keys are separate data: Undo names Ctrl+Z in its text but also
    // lists Alt+Backspace, so a changed key may have to be changed in both fields. Export and
    // ContextHelp have an empty text and no row in mainMenuLayout().
    static const std::vector<CommandInfo> table = {
        {Cmd::Open, "開く...\tCtrl+O(&O)", {keys(Qt::CTRL | Qt::Key_O)}, false},
        {Cmd::SaveAs, "出力(&A)...", {keys(Qt::CTRL | Qt::Key_S)}, false},
        {Cmd::Export, "", {}, false},
        {Cmd::Profile, "プロフィール出力...", {}, false},
        {Cmd::ExportFolder, "まとめて出力...", {}, false},
        {Cmd::Print, "印刷...\tCtrl+P(&P)", {keys(Qt::CTRL | Qt::Key_P)}, false},
        {Cmd::PrintPreview, "印刷プレビュー(&V)", {}, false},
        {Cmd::RanchHistory, "牧場の記録...", {}, false},
        {Cmd::Close, "閉じる(&X)", {}, false},
        {Cmd::Undo,
         "アンドゥ\tCtrl+Z(&U)",
         {keys(Qt::CTRL | Qt::Key_Z), keys(Qt::ALT | Qt::Key_Backspace)},
         false},
        {Cmd::Redo, "リドゥ\tCtrl+Y(&R)", {keys(Qt::CTRL | Qt::Key_Y)}, false},
        {Cmd::Copy, "コピー\tCtrl+C(&C)", {keys(Qt::CTRL | Qt::Key_C)}, false},
        {Cmd::Trim,
         "トリミング",
         {keys(Qt::CTRL | Qt::Key_X), keys(Qt::SHIFT | Qt::Key_Delete)},
         false},
        {Cmd::ClearSelection, "解除", {}, false},
        {Cmd::FixedSizeFirst, "480x272\t(&1)", {}, false},
        {Cmd::FixedSizeFirst + 1, "640x480\t(&2)", {}, false},
        {Cmd::FixedSizeFirst + 2, "800x600\t(&3)", {}, false},
        {Cmd::FixedSizeFirst + 3, "1024x768\t(&4)", {}, false},
        {Cmd::FixedSizeFirst + 4, "1280x768\t(&5)", {}, false},
        {Cmd::FixedSizeFirst + 5, "1280x800\t(&6)", {}, false},
        {Cmd::FixedSizeFirst + 6, "1280x960\t(&7)", {}, false},
        {Cmd::FixedSizeFirst + 7, "1280x1024\t(&8)", {}, false},
        {Cmd::FixedSizeFirst + 8, "1400x1050\t(&9)", {}, false},
        {Cmd::FixedSizeFirst + 9, "1440x900\t(&A)", {}, false},
        {Cmd::FixedSizeFirst + 10, "1600x1200\t(&B)", {}, false},
        {Cmd::FixedSizeFirst + 11, "1680x1050\t(&C)", {}, false},
        {Cmd::FixedSizeFirst + 12, "1920x1200\t(&D)", {}, false},
        {Cmd::PresetTrimFirst, "480x272\t(&1)", {}, false},
        {Cmd::PresetTrimFirst + 1, "800x600\t(&2)", {}, false},
        {Cmd::PresetTrimFirst + 2, "1024x768\t(&3)", {}, false},
        {Cmd::PresetTrimFirst + 3, "1280x960\t(&4)", {}, false},
        {Cmd::PresetTrimFirst + 4, "1600x1200\t(&5)", {}, false},
        {Cmd::PresetTrimFirst + 5, "1680x1050\t(&6)", {}, false},
        {Cmd::PresetTrimFirst + 6, "1920x1200\t(&7)", {}, false},
        {Cmd::FrameOn, "使用する...\t(&U)", {}, false},
        {Cmd::FrameFix, "フォトフレームの固定\t(&F)", {}, true},
        {Cmd::EditComment, "コメントを編集\t(&E)", {}, false},
        {Cmd::FrameOff, "解除する\t(&R)", {}, false},
        {Cmd::ReduceFirst, "25%", {}, false},
        {Cmd::ReduceFirst + 1, "50%", {}, false},
        {Cmd::ReduceFirst + 2, "75%", {}, false},
        {Cmd::FreeReduce, "自由...", {}, false},
        {Cmd::ToolBar, "ツール バー(&T)", {}, true},
        {Cmd::StatusBar, "ステータス バー(&S)", {}, true},
        {Cmd::ZoomFirst, "25%", {}, true},
        {Cmd::ZoomFirst + 1, "50%", {}, true},
        {Cmd::ZoomFirst + 2, "75%", {}, true},
        {Cmd::ZoomFirst + 3, "100%", {}, true},
        {Cmd::Help, "目次\tF1(&H)", {keys(Qt::Key_F1)}, false},
        {Cmd::UninstallPrep, "アンインストール準備", {}, true},
        {Cmd::About, "バージョン情報(&A)...", {}, false},
        {Cmd::ContextHelp, "", {keys(Qt::SHIFT | Qt::Key_F1)}, false},
    };
    return table;
}

// The menus in order from top to bottom. A row holds no text, just the id that leads to its entry
// in commandTable(), so a new menu command needs an entry there and a row here.
const std::vector<MenuRow>& mainMenuLayout() {
    // The whole path is repeated on each row, with a slash between the levels: 編集(&E)/選択範囲/固定サイズ指定
    // lies three levels deep. Rows with the same path stand together. A row with id 0 is a
    // separator inside the path it carries, such as the one between ExportFolder and Print.
    static const std::vector<MenuRow> layout = {
        {"ファイル(&F)", Cmd::Open},
        {"ファイル(&F)", Cmd::SaveAs},
        {"ファイル(&F)", Cmd::Profile},
        {"ファイル(&F)", Cmd::RanchHistory},
        {"ファイル(&F)", Cmd::ExportFolder},
        {"ファイル(&F)", 0},
        {"ファイル(&F)", Cmd::Print},
        {"ファイル(&F)", Cmd::PrintPreview},
        {"ファイル(&F)", 0},
        {"ファイル(&F)", Cmd::Close},
        {"編集(&E)", Cmd::Undo},
        {"編集(&E)", Cmd::Redo},
        {"編集(&E)", 0},
        {"編集(&E)", Cmd::Copy},
        {"編集(&E)", 0},
        {"編集(&E)/選択範囲", Cmd::Trim},
        {"編集(&E)/選択範囲", Cmd::ClearSelection},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 1},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 2},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 3},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 4},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 5},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 6},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 7},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 8},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 9},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 10},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 11},
        {"編集(&E)/選択範囲/固定サイズ指定", Cmd::FixedSizeFirst + 12},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 1},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 2},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 3},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 4},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 5},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", Cmd::PresetTrimFirst + 6},
        {"編集(&E)/フォトフレームモード", Cmd::FrameOn},
        {"編集(&E)/フォトフレームモード", Cmd::FrameFix},
        {"編集(&E)/フォトフレームモード", Cmd::EditComment},
        {"編集(&E)/フォトフレームモード", 0},
        {"編集(&E)/フォトフレームモード", Cmd::FrameOff},
        {"編集(&E)/縮小", Cmd::ReduceFirst},
        {"編集(&E)/縮小", Cmd::ReduceFirst + 1},
        {"編集(&E)/縮小", Cmd::ReduceFirst + 2},
        {"編集(&E)/縮小", 0},
        {"編集(&E)/縮小", Cmd::FreeReduce},
        {"表示(&V)", Cmd::ToolBar},
        {"表示(&V)", Cmd::StatusBar},
        {"表示(&V)/ズーム", Cmd::ZoomFirst},
        {"表示(&V)/ズーム", Cmd::ZoomFirst + 1},
        {"表示(&V)/ズーム", Cmd::ZoomFirst + 2},
        {"表示(&V)/ズーム", Cmd::ZoomFirst + 3},
        {"ヘルプ(&H)", Cmd::Help},
        {"ヘルプ(&H)", 0},
        {"ヘルプ(&H)", Cmd::UninstallPrep},
        {"ヘルプ(&H)", 0},
        {"ヘルプ(&H)", Cmd::About},
    };
    return layout;
}

// The places from left to right. The picture number does not follow the place: the fifth place,
// Trim, uses picture 4 while the sixth, Undo, uses picture 2, so a button can move without
// renumbering the pictures.
const std::vector<ToolBarButton>& toolBarButtons() {
    // The two separators carry id 0 and image -1. Pictures 0 to 8 are used once each; picture 9
    // comes from toolBarImage() alone.
    static const std::vector<ToolBarButton> buttons = {
        {Cmd::Open, 0}, {Cmd::Export, 1},      {Cmd::Profile, 6}, {0, -1},
        {Cmd::Trim, 4}, {Cmd::Undo, 2},        {Cmd::Redo, 3},    {Cmd::FrameOn, 5},
        {0, -1},        {Cmd::ContextHelp, 7}, {Cmd::About, 8},
    };
    return buttons;
}

// Searches the places in order and returns the first match: Cmd::Redo gives 3, while Cmd::Copy,
// which has no button, gives -1.
int toolBarImage(int id) {
    // FrameOff has no place of its own in toolBarButtons(), so the search below would give -1 for
    // it. Its picture is therefore answered before the loop.
    if (id == Cmd::FrameOff) {
        return 9;
    }
    for (const ToolBarButton& button : toolBarButtons()) {
        // An id of 0 stands for a separator, not a command. It is kept from matching and ends at
        // the -1 below, like a command without a button.
        if (button.id == id && id != 0) {
            return button.image;
        }
    }
    return -1;
}

} // namespace vekss
