#include "CommandTable.h"

namespace vekss {

namespace {

QKeySequence keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

} // namespace

const std::vector<CommandInfo>& commandTable() {
    static const std::vector<CommandInfo> table = {
        {Cmd::Open, "開く...\tCtrl+O(&O)", {keys(Qt::CTRL | Qt::Key_O)}, false},
        {Cmd::SaveAs, "出力(&A)...", {keys(Qt::CTRL | Qt::Key_S)}, false},
        {Cmd::Export, "", {}, false},
        {Cmd::Profile, "プロフィール出力...", {}, false},
        {Cmd::Close, "閉じる(&X)", {}, false},
        {Cmd::Undo,
         "アンドゥ\tCtrl+Z(&U)",
         {keys(Qt::CTRL | Qt::Key_Z), keys(Qt::ALT | Qt::Key_Backspace)},
         false},
        {Cmd::Redo, "リドゥ\tCtrl+Y(&R)", {keys(Qt::CTRL | Qt::Key_Y)}, false},
        {Cmd::Trim,
         "トリミング",
         {keys(Qt::CTRL | Qt::Key_X), keys(Qt::SHIFT | Qt::Key_Delete)},
         false},
        {Cmd::ClearSelection, "解除", {}, false},
        {32838, "480x272\t(&1)", {}, false},
        {32839, "640x480\t(&2)", {}, false},
        {32840, "800x600\t(&3)", {}, false},
        {32841, "1024x768\t(&4)", {}, false},
        {32842, "1280x768\t(&5)", {}, false},
        {32843, "1280x800\t(&6)", {}, false},
        {32844, "1280x960\t(&7)", {}, false},
        {32845, "1280x1024\t(&8)", {}, false},
        {32846, "1400x1050\t(&9)", {}, false},
        {32847, "1440x900\t(&A)", {}, false},
        {32848, "1600x1200\t(&B)", {}, false},
        {32849, "1680x1050\t(&C)", {}, false},
        {32850, "1920x1200\t(&D)", {}, false},
        {32804, "480x272\t(&1)", {}, false},
        {32805, "800x600\t(&2)", {}, false},
        {32806, "1024x768\t(&3)", {}, false},
        {32807, "1280x960\t(&4)", {}, false},
        {32808, "1600x1200\t(&5)", {}, false},
        {32809, "1680x1050\t(&6)", {}, false},
        {32810, "1920x1200\t(&7)", {}, false},
        {Cmd::FrameOn, "使用する...\t(&U)", {}, false},
        {Cmd::FrameFix, "フォトフレームの固定\t(&F)", {}, true},
        {Cmd::EditComment, "コメントを編集\t(&E)", {}, false},
        {Cmd::FrameOff, "解除する\t(&R)", {}, false},
        {32786, "25%", {}, false},
        {32787, "50%", {}, false},
        {32788, "75%", {}, false},
        {32789, "自由...", {}, false},
        {Cmd::ToolBar, "ツール バー(&T)", {}, true},
        {Cmd::StatusBar, "ステータス バー(&S)", {}, true},
        {32777, "25%", {}, true},
        {32778, "50%", {}, true},
        {32779, "75%", {}, true},
        {32780, "100%", {}, true},
        {Cmd::Help, "目次\tF1(&H)", {keys(Qt::Key_F1)}, false},
        {Cmd::UninstallPrep, "アンインストール準備", {}, true},
        {Cmd::About, "バージョン情報(&A)...", {}, false},
        {Cmd::ContextHelp, "", {keys(Qt::SHIFT | Qt::Key_F1)}, false},
    };
    return table;
}

const std::vector<MenuRow>& mainMenuLayout() {
    static const std::vector<MenuRow> layout = {
        {"ファイル(&F)", Cmd::Open},
        {"ファイル(&F)", Cmd::SaveAs},
        {"ファイル(&F)", Cmd::Profile},
        {"ファイル(&F)", 0},
        {"ファイル(&F)", Cmd::Close},
        {"編集(&E)", Cmd::Undo},
        {"編集(&E)", Cmd::Redo},
        {"編集(&E)", 0},
        {"編集(&E)/選択範囲", Cmd::Trim},
        {"編集(&E)/選択範囲", Cmd::ClearSelection},
        {"編集(&E)/選択範囲/固定サイズ指定", 32838},
        {"編集(&E)/選択範囲/固定サイズ指定", 32839},
        {"編集(&E)/選択範囲/固定サイズ指定", 32840},
        {"編集(&E)/選択範囲/固定サイズ指定", 32841},
        {"編集(&E)/選択範囲/固定サイズ指定", 32842},
        {"編集(&E)/選択範囲/固定サイズ指定", 32843},
        {"編集(&E)/選択範囲/固定サイズ指定", 32844},
        {"編集(&E)/選択範囲/固定サイズ指定", 32845},
        {"編集(&E)/選択範囲/固定サイズ指定", 32846},
        {"編集(&E)/選択範囲/固定サイズ指定", 32847},
        {"編集(&E)/選択範囲/固定サイズ指定", 32848},
        {"編集(&E)/選択範囲/固定サイズ指定", 32849},
        {"編集(&E)/選択範囲/固定サイズ指定", 32850},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32804},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32805},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32806},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32807},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32808},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32809},
        {"編集(&E)/選択範囲/サイズを指定して切り取り", 32810},
        {"編集(&E)/フォトフレームモード", Cmd::FrameOn},
        {"編集(&E)/フォトフレームモード", Cmd::FrameFix},
        {"編集(&E)/フォトフレームモード", Cmd::EditComment},
        {"編集(&E)/フォトフレームモード", 0},
        {"編集(&E)/フォトフレームモード", Cmd::FrameOff},
        {"編集(&E)/縮小", 32786},
        {"編集(&E)/縮小", 32787},
        {"編集(&E)/縮小", 32788},
        {"編集(&E)/縮小", 0},
        {"編集(&E)/縮小", 32789},
        {"表示(&V)", Cmd::ToolBar},
        {"表示(&V)", Cmd::StatusBar},
        {"表示(&V)/ズーム", 32777},
        {"表示(&V)/ズーム", 32778},
        {"表示(&V)/ズーム", 32779},
        {"表示(&V)/ズーム", 32780},
        {"ヘルプ(&H)", Cmd::Help},
        {"ヘルプ(&H)", 0},
        {"ヘルプ(&H)", Cmd::UninstallPrep},
        {"ヘルプ(&H)", 0},
        {"ヘルプ(&H)", Cmd::About},
    };
    return layout;
}

const std::vector<ToolBarButton>& toolBarButtons() {
    static const std::vector<ToolBarButton> buttons = {
        {Cmd::Open, 0}, {Cmd::Export, 1},      {Cmd::Profile, 6}, {0, -1},
        {Cmd::Trim, 4}, {Cmd::Undo, 2},        {Cmd::Redo, 3},    {Cmd::FrameOn, 5},
        {0, -1},        {Cmd::ContextHelp, 7}, {Cmd::About, 8},
    };
    return buttons;
}

int toolBarImage(int id) {
    if (id == Cmd::FrameOff) {
        return 9;
    }
    for (const ToolBarButton& button : toolBarButtons()) {
        if (button.id == id && id != 0) {
            return button.image;
        }
    }
    return -1;
}

} // namespace vekss
