// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureList.h"
#include "browser/CaptureListEntry.h"
#include "document/PictureExport.h"
#include "image/DibCanvas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vekss {

class ResourceArchive;
class WorkingImage;
struct CaptureRecord;

// One edit made to an opened picture before it is exported; edits apply in order.
struct ExportEdit {
    enum class Kind { Trim, Reduce, Undo, Redo };
    Kind kind = Kind::Undo;
    // Trim: the rectangle to keep.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Reduce: the new size in percent of the old, 1 ... 100.
    int percent = 100;
    // How the user asked for it ("--trim 0,0,64,32"): a failure message starts with it.
    std::string label;
    // Undo, Redo: how many steps, as many as the history holds when it holds fewer.
    int steps = 1;
};

// The photo frame put over an exported picture.
struct ExportFrame {
    // Position in the archive's frame list.
    int index = 0;
    // The text in the frame's comment box (any line ends); none: the comment a new window
    // starts with.
    std::optional<std::string> comment;
    // The frame's top-left picture point, before the frame is shifted inside the picture.
    int atX = 0;
    int atY = 0;
};

struct LineExportSettings {
    std::vector<ExportEdit> edits;
    std::optional<ExportFrame> frame;
    // The quality of a JPEG written, 1 ... 100.
    int jpegQuality = kDefaultJpegQuality;
};

// The steps before the write fail with BadData and say why in the failure's detail, for a
// log ("<what>: <why>"); they have no message for the user.

// The browser's composed picture of line into canvas; with record, also the whole record of
// the line's chosen entry (kind None when the line has none). A failure when the picture
// cannot be composed or the chosen capture cannot be read again.
Failure composeListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                          DibCanvas& canvas, CaptureRecord* record = nullptr);

// Opens line through the open flow: a fresh working image of the composed picture's size,
// the chosen entry's record, the picture drawn in at 1:1.
Failure openListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                       WorkingImage& working);

// Makes one edit; a failure with "<label>: <why>" as its detail when it cannot be made
// (nothing changes then).
Failure applyExportEdit(WorkingImage& working, const ExportEdit& edit);

// The picture an export of the working image writes, into picture: under the photo frame as
// the window frames it, or the whole picture with the corner mark. common is the program's
// archive (a closed one gives no mark and no frames). A failure, and no picture, when the
// frame cannot be used or there is no captured picture.
Failure composeLineExport(const WorkingImage& working, const std::optional<ExportFrame>& frame,
                          const ResourceArchive& common, std::unique_ptr<DibCanvas>& picture);

// Where exporting a line stopped.
enum class LineExportStep { Done, Open, Edit, Compose, Write };

struct LineExportResult {
    LineExportStep failedAt = LineExportStep::Done;
    // Why, when the line was not written. A failed write's is the writer's own (its message for
    // the user, the system's error number, "<path>: <reason>"); the other steps' are theirs.
    Failure failure;
    bool written() const { return failure.ok(); }
};

// Opens line, makes the edits, composes the export picture and writes it to target in the
// format its extension names, through a temporary file that replaces target only when
// complete. The one road from a list line to an exported file.
LineExportResult exportListedLine(const std::vector<CaptureListEntry>& entries,
                                  const CaptureListLine& line, const LineExportSettings& settings,
                                  const ResourceArchive& common, const std::string& target);

} // namespace vekss
