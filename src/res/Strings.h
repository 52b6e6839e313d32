// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandId.h"

#include <string_view>

namespace vekss {

// Numbers of the program's texts.
namespace StringId {
constexpr int DocumentType = 128;
constexpr int Preview = 129;
constexpr int MonthDandelion = 130;
constexpr int MonthGrape = 131;
constexpr int MonthAcorn = 132;
constexpr int MonthNoGrass = 133;
constexpr int PhotoListLine = 134;
constexpr int TitleListLine = 135;
constexpr int Warning = 136;
constexpr int ReduceConfirm = 137;
constexpr int TrimPreset = 138;
constexpr int TrimPresetAdjusted = 139;
constexpr int TrimPresetNoSelection = 140;
constexpr int CommentNotAllowed = 141;
constexpr int CommentAllowed = 142;
constexpr int CommentSize = 143;
constexpr int FencedPilmo = 144;
constexpr int TitleScreenTitle = 145;
constexpr int PhotoTitle = 146;
constexpr int ExportFilter = 147;
constexpr int DefaultComment = 148;
constexpr int SaveFailed = 149;
constexpr int ProfileDescription = 150;
constexpr int ProfileSuffix = 151;
constexpr int ProfileFilter = 152;
constexpr int ChangeFrame = 153;
constexpr int ProfileOverwrite = 154;
constexpr int ProfileSaved = 155;
constexpr int SizeValuePrompt = 156;
constexpr int ExportPromptTitle = 157;
constexpr int SecretIndicator = 158;
constexpr int CornersText = 159;
constexpr int PointerText = 160;
constexpr int UninstallAsk = 161;
constexpr int UninstallCancel = 162;
constexpr int SpaceIndicator = 163;
constexpr int LeaveEdits = 164;
constexpr int NoNeighbourOpened = 165;
constexpr int EditStepTrim = 190;
constexpr int EditStepReduce = 191;
constexpr int SelectionSizeText = 192;
constexpr int FolderNotFound = 230;
constexpr int UnreadableFiles = 231;
constexpr int NoCaptures = 32772;
constexpr int ApplicationName = 57344;
constexpr int IdlePrompt = 57345;
constexpr int SearchingFolder = -1; // a literal of the browser, kept with the others

// The window's own texts: menu names, titles, labels, buttons and the names a screen reader
// says. They have no resource number, so theirs start at 100000, beyond every resource
// number (those fit in 16 bits), in a block of 1000 for each part of the window. A new text
// takes the next number of its block and a row at the end of that block in Strings.cpp.

// 100000: the names of the main menu and its sub-menus, as "name(&key)".
constexpr int MenuFile = 100000;
constexpr int MenuRecentFolders = 100001;
constexpr int MenuEdit = 100002;
constexpr int MenuSelection = 100003;
constexpr int MenuFixedSize = 100004;
constexpr int MenuPresetTrim = 100005;
constexpr int MenuRatio = 100006;
constexpr int MenuFrameMode = 100007;
constexpr int MenuReduce = 100008;
constexpr int MenuView = 100009;
constexpr int MenuZoom = 100010;
constexpr int MenuHelp = 100011;

// 101000: the main window and the application: its title, bars and questions.
constexpr int ProgramName = 101000;
constexpr int NewRanchWindowTitle = 101001;
constexpr int MissingPathOpensNearest = 101002;
constexpr int MissingRecentFolder = 101003;
constexpr int ArchiveWarningName = 101004;
constexpr int QuestionWithSettingsFile = 101005;
constexpr int ExportJpegQualityLabel = 101006;
constexpr int ToolBarName = 101007;
constexpr int ZoomBarName = 101008;
constexpr int WindowTitle = 101009;

// 102000: the capture browser.
constexpr int BrowserTitle = 102000;
constexpr int BrowserFolderLabel = 102001;
constexpr int BrowserListName = 102002;
constexpr int BrowserGridToggle = 102003;
constexpr int BrowserGridToggleName = 102004;
constexpr int BrowserUnreadableName = 102005;
constexpr int BrowserOpen = 102006;

// 103000: the editor, the open document (export, print, copy) and the dialogs the editor asks.
constexpr int NewRanchTitle = 103000;
constexpr int NextPicture = 103001;
constexpr int PreviousPicture = 103002;
constexpr int ReduceTitle = 103003;
constexpr int ReduceRange = 103004;
constexpr int ReduceSizeName = 103005;
constexpr int ReducedSizeName = 103006;
constexpr int Exported = 103007;
constexpr int Copied = 103008;
constexpr int PrintTitle = 103009;
constexpr int PrintSizeTab = 103010;
constexpr int PrintFitPage = 103011;
constexpr int PrintFitPageName = 103012;
constexpr int PrintNoEnlarge = 103013;
constexpr int PrintNoEnlargeName = 103014;
constexpr int PrintFailed = 103015;
constexpr int PrintPreviewTitle = 103016;
constexpr int RatioTitle = 103017;
constexpr int RatioPrompt = 103018;
constexpr int RatioWidthName = 103019;
constexpr int RatioHeightName = 103020;
constexpr int RatioWidthLabel = 103021;
constexpr int RatioHeightLabel = 103022;
constexpr int ZoomLabel = 103023;
constexpr int ZoomFitItem = 103024;
constexpr int ZoomPercentItem = 103025;
constexpr int ReducePercentSign = 103026;
constexpr int RatioSeparator = 103027;

// 104000: the frame chooser and the comment dialog.
constexpr int CommentTitle = 104000;
constexpr int Comment = 104001;
constexpr int FrameChooserTitle = 104002;
constexpr int FrameChooserExplanation = 104003;
constexpr int FrameListName = 104004;
constexpr int FrameChoose = 104005;

// 105000: the profile sheet dialog, its custom selection and kind checklist.
constexpr int ProfileTitle = 105000;
constexpr int ProfileDescriptionName = 105001;
constexpr int ProfilePathLabel = 105002;
constexpr int ProfileBrowseName = 105003;
constexpr int ProfileDesignLabel = 105004;
constexpr int ProfileDesignCloth = 105005;
constexpr int ProfileDesignBlackboard = 105006;
constexpr int ProfileNameGroup = 105007;
constexpr int ProfileName = 105008;
constexpr int ProfileNickname = 105009;
constexpr int ProfileCategoryGroup = 105010;
constexpr int ProfileAnimals = 105011;
constexpr int ProfileDogs = 105012;
constexpr int ProfileCrops = 105013;
constexpr int ProfileCustom = 105014;
constexpr int ProfileCustomSettings = 105015;
constexpr int ProfileCustomSettingsName = 105016;
constexpr int ProfileBackgroundGroup = 105017;
constexpr int ProfileWhite = 105018;
constexpr int ProfileBlack = 105019;
constexpr int ProfileBackgroundSample = 105020;
constexpr int ProfileWrite = 105021;
constexpr int CustomSelectionTitle = 105022;
constexpr int CustomSelectionCount = 105023;
constexpr int CustomSelectionList = 105024;
constexpr int CustomSelectionAll = 105025;
constexpr int CustomSelectionClear = 105026;
constexpr int KindHeaderName = 105027;
constexpr int KindHeaderCount = 105028;

// 106000: the ranch history window.
constexpr int HistoryTitle = 106000;
constexpr int HistoryGameDate = 106001;
constexpr int HistoryRepeat = 106002;
constexpr int HistoryBadDate = 106003;
constexpr int HistoryNoteSeparator = 106004;
constexpr int HistoryFolderLabel = 106005;
constexpr int HistoryRanchLabel = 106006;
constexpr int HistoryRanchName = 106007;
constexpr int HistoryCategoryGroup = 106008;
constexpr int HistoryChartName = 106009;
constexpr int HistoryCountAxis = 106010;
constexpr int HistoryMessageName = 106011;
constexpr int HistoryKindsLabel = 106012;
constexpr int HistoryShownCountName = 106013;
constexpr int HistoryTableName = 106014;
constexpr int HistoryExportStatusName = 106015;
constexpr int HistoryExport = 106016;
constexpr int HistoryExportName = 106017;
constexpr int HistoryClose = 106018;
constexpr int HistoryNoFolder = 106019;
constexpr int HistoryRanchItem = 106020;
constexpr int HistoryKindItem = 106021;
constexpr int HistoryShownCount = 106022;
constexpr int HistoryNoPhotos = 106023;
constexpr int HistoryNoDates = 106024;
constexpr int HistoryShotDate = 106025;
constexpr int HistoryGameDateHeader = 106026;
constexpr int HistoryNameHeader = 106027;
constexpr int HistoryBadgeHeader = 106028;
constexpr int HistoryNoteHeader = 106029;
constexpr int HistoryWritten = 106030;
constexpr int HistoryCsvFilter = 106031;
constexpr int HistoryAnyFilter = 106032;
constexpr int HistoryCsvName = 106033;

// 107000: exporting a whole folder.
constexpr int BatchTitle = 107000;
constexpr int BatchSourceLabel = 107001;
constexpr int BatchSourceBrowseName = 107002;
constexpr int BatchOutputLabel = 107003;
constexpr int BatchOutputBrowseName = 107004;
constexpr int BatchTypeLabel = 107005;
constexpr int BatchQualityLabel = 107006;
constexpr int BatchOverwrite = 107007;
constexpr int BatchNote = 107008;
constexpr int BatchWrite = 107009;
constexpr int BatchChooseOutput = 107010;
constexpr int BatchSummaryName = 107011;
constexpr int BatchDone = 107012;
constexpr int BatchProgressName = 107013;
constexpr int BatchProgress = 107014;
constexpr int BatchCancelling = 107015;
constexpr int BatchTypePng = 107016;
constexpr int BatchTypeJpeg = 107017;
constexpr int BatchTypeBmp = 107018;

// 108000: the help window and the About box.
constexpr int AboutTitle = 108000;
constexpr int AboutProgram = 108001;
constexpr int AboutCopyright = 108002;
constexpr int AboutLicence = 108003;
constexpr int AboutLicenceName = 108004;
constexpr int AboutWebCaption = 108005;
constexpr int AboutWebPageUnopened = 108006;
constexpr int AboutLinkText = 108007;
constexpr int HelpMissing = 108008;
constexpr int HelpTitle = 108009;
constexpr int HelpBack = 108010;
constexpr int HelpForward = 108011;
constexpr int HelpContents = 108012;
constexpr int HelpBrowserName = 108013;

// 109000: what several windows share.
constexpr int Cancel = 109000;
constexpr int Browse = 109001;         // the button that opens a file or folder chooser
constexpr int ControlInGroup = 109002; // a control's spoken name: its own, then its group's
constexpr int ChooseCaptureFolder = 109003;
constexpr int BrowseFolderName = 109004;
constexpr int JpegQualityName = 109005;
constexpr int Ok = 109006;
constexpr int MascotName = 109007;
constexpr int FolderMissingMark = 109008;
} // namespace StringId

// The text of a string number; an empty text for numbers the program does not have.
std::string_view loadString(int id);
// A command's prompt: "status text\ntool tip", or the status text alone.
inline std::string_view loadString(CommandId id) {
    return loadString(commandNumber(id));
}
// A command's menu text, "label\tkeys(&X)"; empty for a command offered only by the tool bar or
// a key.
std::string_view commandMenuText(CommandId id);

} // namespace vekss
