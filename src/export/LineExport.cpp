// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineExport.h"

#include "archive/ResourceArchive.h"
#include "browser/CaptureComposer.h"
#include "document/DocumentOpen.h"
#include "document/WorkingImage.h"
#include "frames/ExportPicture.h"
#include "frames/FrameComment.h"
#include "frames/FrameMode.h"
#include "frames/PhotoFrameState.h"

namespace vekss {

namespace {

// Takes one list line to a picture file: its captures are composed, the result becomes a working
// image, the edits are made in order, the frame or mark is added and the picture is written.
// exportListedLine runs these steps, stops at the first failure and notes which step it was.
// Failures before the write are BadData with error number 0 and a text for a log. The functions
// keep no state between calls; what they work on is passed in.
Failure unusable(std::string why) {
    return {FailureKind::BadData, 0, {}, std::move(why)};
}

} // namespace

Failure composeListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                          DibCanvas& canvas, CaptureRecord* record) {
    // A composition that succeeds but leaves the canvas without a picture counts as a failure too.
    if (!composeGroup(entries, line.group, canvas, line.chosen, record) || !canvas.hasPicture()) {
        return unusable("the picture of the line cannot be composed");
    }
    // Kind None is normal for a line without a chosen entry. With one, it means that the capture's
    // record could not be had, so the line fails instead of going on without it.
    if (record != nullptr && line.chosen >= 0 && record->kind == CaptureKind::None) {
        return unusable(entries[static_cast<std::size_t>(line.chosen)].path +
                        ": the capture cannot be read again");
    }
    return {};
}

Failure openListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                       WorkingImage& working) {
    DibCanvas picture;
    CaptureRecord record;
    if (Failure failure = composeListedLine(entries, line, picture, &record); !failure.ok()) {
        return failure;
    }
    if (!openComposedPicture(working, picture, record)) {
        return unusable("no memory for a picture of " + std::to_string(picture.width()) + " x " +
                        std::to_string(picture.height()));
    }
    return {};
}

Failure applyExportEdit(WorkingImage& working, const ExportEdit& edit) {
    switch (edit.kind) {
    case ExportEdit::Kind::Trim:
        // Asked before trimming so that a rectangle outside the picture and a lack of memory get
        // different messages. Without a current canvas the size is given as 0 x 0.
        if (!working.trimFits(edit.x, edit.y, edit.width, edit.height)) {
            const DibCanvas* current = working.currentCanvas();
            return unusable(edit.label + ": the rectangle must lie inside the " +
                            std::to_string(current != nullptr ? current->width() : 0) + " x " +
                            std::to_string(current != nullptr ? current->height() : 0) +
                            " picture");
        }
        if (!working.trim(edit.x, edit.y, edit.width, edit.height)) {
            return unusable(edit.label + ": no memory for the picture");
        }
        return {};
    case ExportEdit::Kind::Reduce:
        // Turns percent into a factor: 50 becomes about 0.5.
        if (!working.reduce(static_cast<float>(edit.percent) * 0.01f)) {
            return unusable(edit.label + ": the picture would have no pixels left");
        }
        return {};
    case ExportEdit::Kind::Undo:
        // Stops at whichever ends first: 5 steps with 2 in the history undo 2, and that is no
        // failure. A count of 0 or less changes nothing.
        for (int i = 0; i < edit.steps && working.canUndo(); ++i) {
            working.undo();
        }
        return {};
    case ExportEdit::Kind::Redo:
        for (int i = 0; i < edit.steps && working.canRedo(); ++i) {
            working.redo();
        }
        return {};
    }
    // Reached only when kind holds a value outside the enum, since each case above returns.
    return unusable(edit.label + ": not an edit");
}

Failure composeLineExport(const WorkingImage& working, const std::optional<ExportFrame>& frame,
                          const ResourceArchive& common, std::unique_ptr<DibCanvas>& picture) {
    // Dropped at once, so no early return leaves the caller with a picture from before.
    picture.reset();
    // Left as it is when no frame is asked for, and composeExportPicture then gets this initial
    // state. Its comment is also the default text for a frame.
    PhotoFrameState state;
    const DibCanvas* current = working.currentCanvas();
    if (frame) {
        const std::vector<FrameEntry> frames = readFrameList(common);
        // Valid positions run from 0 to size - 1: with 12 frames, 11 is the last and 12 is
        // refused. An empty list refuses each index.
        if (frame->index < 0 || frame->index >= static_cast<int>(frames.size())) {
            return unusable("frame " + std::to_string(frame->index) + ": the frame list has " +
                            std::to_string(frames.size()) + " frames" +
                            (common.isOpen() ? "" : " (Common.dlz was not found)"));
        }
        // The null test must stay first, as the size is read from current. The same rule that
        // enables the window's frame command decides here.
        if (current == nullptr ||
            !frameCommandState(CommandId::FrameOn, state, true, current->width(), current->height())
                 .enabled) {
            return unusable("a photo frame needs a picture of at least 480 x 272");
        }
        const FrameEntry& entry = frames[static_cast<std::size_t>(frame->index)];
        FrameChoice choice;
        // An optional holding an empty text still counts as a comment; only a missing one brings
        // in the default.
        if (!makeFrameChoice(common, frames, frame->index,
                             frame->comment ? commentWithCrLf(*frame->comment) : state.comment,
                             choice)) {
            return unusable("frame " + entry.name + ": its picture " + entry.pictureEntry +
                            " is missing from Common.dlz or damaged");
        }
        enterFrameMode(state, std::move(choice), frame->atX, frame->atY, current->width(),
                       current->height());
    }
    // A closed archive is passed as null, so an export without a frame can go on when the archive
    // is missing.
    picture = composeExportPicture(current, working.recordIfCapture(), state,
                                   common.isOpen() ? &common : nullptr);
    if (picture == nullptr) {
        return unusable("there is no captured picture to export");
    }
    return {};
}

LineExportResult exportListedLine(const std::vector<CaptureListEntry>& entries,
                                  const CaptureListLine& line, const LineExportSettings& settings,
                                  const ResourceArchive& common, const std::string& target) {
    WorkingImage working;
    if (Failure failure = openListedLine(entries, line, working); !failure.ok()) {
        return {LineExportStep::Open, std::move(failure)};
    }
    // Each edit works on what the one before left, so order matters: a trim after a 50 percent
    // reduce is measured in the reduced picture. The first failure ends the line before anything
    // is written.
    for (const ExportEdit& edit : settings.edits) {
        if (Failure failure = applyExportEdit(working, edit); !failure.ok()) {
            return {LineExportStep::Edit, std::move(failure)};
        }
    }
    std::unique_ptr<DibCanvas> picture;
    if (Failure failure = composeLineExport(working, settings.frame, common, picture);
        !failure.ok()) {
        return {LineExportStep::Compose, std::move(failure)};
    }
    LineExportResult result;
    // The writer's failure is passed on unchanged, as batchFailureReason needs its error number.
    // On success failedAt keeps its initial Done.
    result.failure = exportPicture(target, *picture, settings.jpegQuality);
    if (!result.failure.ok()) {
        result.failedAt = LineExportStep::Write;
    }
    return result;
}

} // namespace vekss
