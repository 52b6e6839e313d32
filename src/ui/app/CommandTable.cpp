// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandTable.h"

namespace vekss {

namespace {

QKeySequence keys(QKeyCombination combination) {
    return QKeySequence(combination);
}

using enum CommandId;

} // namespace

const std::vector<CommandInfo>& commandTable() {
    // {command, menu text, keys, check mark, tool-bar picture}
    static const std::vector<CommandInfo> table = {
        {Open, "開く...\tCtrl+O(&O)", {keys(Qt::CTRL | Qt::Key_O)}, false, 0},
        {SaveAs, "出力(&A)...", {keys(Qt::CTRL | Qt::Key_S)}},
        {Export, "", {}, false, 1},
        {Profile, "プロフィール出力...\t(&F)", {}, false, 6},
        {ExportFolder, "まとめて出力...\t(&B)"},
        {Print, "印刷...\tCtrl+P(&P)", {keys(Qt::CTRL | Qt::Key_P)}},
        {PrintPreview, "印刷プレビュー(&V)"},
        {RanchHistory, "牧場の記録...\t(&H)"},
        {Close, "閉じる(&X)"},
        {Undo,
         "アンドゥ\tCtrl+Z(&U)",
         {keys(Qt::CTRL | Qt::Key_Z), keys(Qt::ALT | Qt::Key_Backspace)},
         false,
         2},
        {Redo, "リドゥ\tCtrl+Y(&R)", {keys(Qt::CTRL | Qt::Key_Y)}, false, 3},
        {Copy, "コピー\tCtrl+C(&C)", {keys(Qt::CTRL | Qt::Key_C)}},
        {Trim,
         "トリミング\t(&T)",
         {keys(Qt::CTRL | Qt::Key_X), keys(Qt::SHIFT | Qt::Key_Delete)},
         false,
         4},
        {ClearSelection, "解除\t(&C)"},
        {FixedSize480x272, "480x272\t(&1)"},
        {FixedSize640x480, "640x480\t(&2)"},
        {FixedSize800x600, "800x600\t(&3)"},
        {FixedSize1024x768, "1024x768\t(&4)"},
        {FixedSize1280x768, "1280x768\t(&5)"},
        {FixedSize1280x800, "1280x800\t(&6)"},
        {FixedSize1280x960, "1280x960\t(&7)"},
        {FixedSize1280x1024, "1280x1024\t(&8)"},
        {FixedSize1400x1050, "1400x1050\t(&9)"},
        {FixedSize1440x900, "1440x900\t(&A)"},
        {FixedSize1600x1200, "1600x1200\t(&B)"},
        {FixedSize1680x1050, "1680x1050\t(&C)"},
        {FixedSize1920x1200, "1920x1200\t(&D)"},
        {PresetTrim480x272, "480x272\t(&1)"},
        {PresetTrim800x600, "800x600\t(&2)"},
        {PresetTrim1024x768, "1024x768\t(&3)"},
        {PresetTrim1280x960, "1280x960\t(&4)"},
        {PresetTrim1600x1200, "1600x1200\t(&5)"},
        {PresetTrim1680x1050, "1680x1050\t(&6)"},
        {PresetTrim1920x1200, "1920x1200\t(&7)"},
        {FrameOn, "使用する...\t(&U)", {}, false, 5},
        {FrameFix, "フォトフレームの固定\t(&F)", {}, true},
        {EditComment, "コメントを編集\t(&E)"},
        // Takes FrameOn's place on the tool bar while frame mode is on.
        {FrameOff, "解除する\t(&R)", {}, false, 9},
        {Reduce25, "25%\t(&2)"},
        {Reduce50, "50%\t(&5)"},
        {Reduce75, "75%\t(&7)"},
        {FreeReduce, "自由...\t(&F)"},
        {ToolBar, "ツール バー(&T)", {}, true},
        {StatusBar, "ステータス バー(&S)", {}, true},
        {Zoom25, "25%\t(&1)", {}, true},
        {Zoom50, "50%\t(&2)", {}, true},
        {Zoom75, "75%\t(&3)", {}, true},
        {Zoom100, "100%\tCtrl+0(&4)", {keys(Qt::CTRL | Qt::Key_0)}, true},
        {Zoom200, "200%\t(&5)", {}, true},
        {Zoom300, "300%\t(&6)", {}, true},
        {Zoom400, "400%\t(&7)", {}, true},
        {Zoom600, "600%\t(&8)", {}, true},
        {Zoom800, "800%\t(&9)", {}, true},
        {ZoomFit, "ウィンドウに合わせる\tCtrl+9(&W)", {keys(Qt::CTRL | Qt::Key_9)}, true},
        {ZoomIn,
         "拡大表示\tCtrl++(&L)",
         {keys(Qt::CTRL | Qt::Key_Plus), keys(Qt::CTRL | Qt::Key_Equal)}},
        {ZoomOut, "縮小表示\tCtrl+-(&S)", {keys(Qt::CTRL | Qt::Key_Minus)}},
        {RatioFree, "自由\t(&F)", {}, true},
        {Ratio1x1, "1:1\t(&1)", {}, true},
        {Ratio4x3, "4:3\t(&4)", {}, true},
        {Ratio3x2, "3:2\t(&3)", {}, true},
        {Ratio16x9, "16:9\t(&6)", {}, true},
        {RatioPicture, "画像と同じ\t(&P)", {}, true},
        {RatioCustom, "指定...\t(&C)", {}, true},
        {Help, "目次\tF1(&H)", {keys(Qt::Key_F1)}},
        {UninstallPrep, "アンインストール準備\t(&U)", {}, true},
        {About, "バージョン情報(&A)...", {}, false, 8},
        {ContextHelp, "", {keys(Qt::SHIFT | Qt::Key_F1)}, false, 7},
        {NextCapture, "次の写真\tPage Down(&N)", {keys(Qt::Key_PageDown)}, false, 10},
        {PreviousCapture, "前の写真\tPage Up(&B)", {keys(Qt::Key_PageUp)}, false, 11},
        {ClearRecentFolders, "一覧を消去(&C)"},
        {CopyAsFile,
         "ファイルとしてコピー\tCtrl+Shift+C(&F)",
         {keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
    };
    return table;
}

const CommandInfo* commandInfo(CommandId id) {
    for (const CommandInfo& info : commandTable()) {
        if (info.id == id) {
            return &info;
        }
    }
    return nullptr;
}

const std::vector<MenuRow>& mainMenuLayout() {
    static const std::vector<MenuRow> layout = {
        {"ファイル(&F)", Open},
        {kRecentFoldersMenu, ClearRecentFolders},
        {"ファイル(&F)", SaveAs},
        {"ファイル(&F)", Profile},
        {"ファイル(&F)", RanchHistory},
        {"ファイル(&F)", ExportFolder},
        {"ファイル(&F)", None},
        {"ファイル(&F)", Print},
        {"ファイル(&F)", PrintPreview},
        {"ファイル(&F)", None},
        {"ファイル(&F)", Close},
        {"編集(&E)", Undo},
        {"編集(&E)", Redo},
        {"編集(&E)", None},
        {"編集(&E)", Copy},
        {"編集(&E)", CopyAsFile},
        {"編集(&E)", None},
        {"編集(&E)/選択範囲(&S)", Trim},
        {"編集(&E)/選択範囲(&S)", ClearSelection},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize480x272},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize640x480},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize800x600},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1024x768},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1280x768},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1280x800},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1280x960},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1280x1024},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1400x1050},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1440x900},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1600x1200},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1680x1050},
        {"編集(&E)/選択範囲(&S)/固定サイズ指定(&F)", FixedSize1920x1200},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim480x272},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim800x600},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim1024x768},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim1280x960},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim1600x1200},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim1680x1050},
        {"編集(&E)/選択範囲(&S)/サイズを指定して切り取り(&P)", PresetTrim1920x1200},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", RatioFree},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", Ratio1x1},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", Ratio4x3},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", Ratio3x2},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", Ratio16x9},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", RatioPicture},
        {"編集(&E)/選択範囲(&S)/縦横比(&A)", RatioCustom},
        {"編集(&E)/フォトフレームモード(&M)", FrameOn},
        {"編集(&E)/フォトフレームモード(&M)", FrameFix},
        {"編集(&E)/フォトフレームモード(&M)", EditComment},
        {"編集(&E)/フォトフレームモード(&M)", None},
        {"編集(&E)/フォトフレームモード(&M)", FrameOff},
        {"編集(&E)/縮小(&D)", Reduce25},
        {"編集(&E)/縮小(&D)", Reduce50},
        {"編集(&E)/縮小(&D)", Reduce75},
        {"編集(&E)/縮小(&D)", None},
        {"編集(&E)/縮小(&D)", FreeReduce},
        {"表示(&V)", PreviousCapture},
        {"表示(&V)", NextCapture},
        {"表示(&V)", None},
        {"表示(&V)", ToolBar},
        {"表示(&V)", StatusBar},
        {"表示(&V)/ズーム(&Z)", Zoom25},
        {"表示(&V)/ズーム(&Z)", Zoom50},
        {"表示(&V)/ズーム(&Z)", Zoom75},
        {"表示(&V)/ズーム(&Z)", Zoom100},
        {"表示(&V)/ズーム(&Z)", Zoom200},
        {"表示(&V)/ズーム(&Z)", Zoom300},
        {"表示(&V)/ズーム(&Z)", Zoom400},
        {"表示(&V)/ズーム(&Z)", Zoom600},
        {"表示(&V)/ズーム(&Z)", Zoom800},
        {"表示(&V)/ズーム(&Z)", None},
        {"表示(&V)/ズーム(&Z)", ZoomFit},
        {"表示(&V)/ズーム(&Z)", None},
        {"表示(&V)/ズーム(&Z)", ZoomIn},
        {"表示(&V)/ズーム(&Z)", ZoomOut},
        {"ヘルプ(&H)", Help},
        {"ヘルプ(&H)", None},
        {"ヘルプ(&H)", UninstallPrep},
        {"ヘルプ(&H)", None},
        {"ヘルプ(&H)", About},
    };
    return layout;
}

const std::vector<CommandId>& toolBarLayout() {
    static const std::vector<CommandId> layout = {
        Open,    Export, Profile,         None,        Trim, Undo,        Redo,
        FrameOn, None,   PreviousCapture, NextCapture, None, ContextHelp, About,
    };
    return layout;
}

int toolBarImage(CommandId id) {
    const CommandInfo* info = commandInfo(id);
    return info != nullptr ? info->toolBarImage : -1;
}

int commandHelpContext(CommandId id) {
    return commandNumber(id);
}

} // namespace vekss
