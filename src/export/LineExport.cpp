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

bool composeListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                       DibCanvas& canvas, std::string& error, CaptureRecord* record) {
    if (!composeGroup(entries, line.group, canvas, line.chosen, record) || !canvas.hasPicture()) {
        error = "the picture of the line cannot be composed";
        return false;
    }
    if (record != nullptr && line.chosen >= 0 && record->kind == CaptureKind::None) {
        error = entries[static_cast<std::size_t>(line.chosen)].path +
                ": the capture cannot be read again";
        return false;
    }
    return true;
}

bool openListedLine(const std::vector<CaptureListEntry>& entries, const CaptureListLine& line,
                    WorkingImage& working, std::string& error) {
    DibCanvas picture;
    CaptureRecord record;
    if (!composeListedLine(entries, line, picture, error, &record)) {
        return false;
    }
    if (!openComposedPicture(working, picture, record)) {
        error = "no memory for a picture of " + std::to_string(picture.width()) + " x " +
                std::to_string(picture.height());
        return false;
    }
    return true;
}

bool applyExportEdit(WorkingImage& working, const ExportEdit& edit, std::string& error) {
    switch (edit.kind) {
    case ExportEdit::Kind::Trim:
        if (!working.trimFits(edit.x, edit.y, edit.width, edit.height)) {
            const DibCanvas* current = working.currentCanvas();
            error = edit.label + ": the rectangle must lie inside the " +
                    std::to_string(current != nullptr ? current->width() : 0) + " x " +
                    std::to_string(current != nullptr ? current->height() : 0) + " picture";
            return false;
        }
        if (!working.trim(edit.x, edit.y, edit.width, edit.height)) {
            error = edit.label + ": no memory for the picture";
            return false;
        }
        return true;
    case ExportEdit::Kind::Reduce:
        if (!working.reduce(static_cast<float>(edit.percent) * 0.01f)) {
            error = edit.label + ": the picture would have no pixels left";
            return false;
        }
        return true;
    case ExportEdit::Kind::Undo:
        for (int i = 0; i < edit.steps && working.canUndo(); ++i) {
            working.undo();
        }
        return true;
    case ExportEdit::Kind::Redo:
        for (int i = 0; i < edit.steps && working.canRedo(); ++i) {
            working.redo();
        }
        return true;
    }
    return false;
}

std::unique_ptr<DibCanvas> composeLineExport(const WorkingImage& working,
                                             const std::optional<ExportFrame>& frame,
                                             const ResourceArchive& common, std::string& error) {
    PhotoFrameState state;
    const DibCanvas* current = working.currentCanvas();
    if (frame) {
        const std::vector<FrameEntry> frames = readFrameList(common);
        if (frame->index < 0 || frame->index >= static_cast<int>(frames.size())) {
            error = "frame " + std::to_string(frame->index) + ": the frame list has " +
                    std::to_string(frames.size()) + " frames" +
                    (common.isOpen() ? "" : " (Common.dlz was not found)");
            return nullptr;
        }
        if (current == nullptr ||
            !frameCommandState(CommandId::FrameOn, state, true, current->width(), current->height())
                 .enabled) {
            error = "a photo frame needs a picture of at least 480 x 272";
            return nullptr;
        }
        const FrameEntry& entry = frames[static_cast<std::size_t>(frame->index)];
        FrameChoice choice;
        if (!makeFrameChoice(common, frames, frame->index,
                             frame->comment ? commentWithCrLf(*frame->comment) : state.comment,
                             choice)) {
            error = "frame " + entry.name + ": its picture " + entry.pictureEntry +
                    " is missing from Common.dlz or damaged";
            return nullptr;
        }
        enterFrameMode(state, std::move(choice), frame->atX, frame->atY, current->width(),
                       current->height());
    }
    auto picture = composeExportPicture(current, working.recordIfCapture(), state,
                                        common.isOpen() ? &common : nullptr);
    if (picture == nullptr) {
        error = "there is no captured picture to export";
    }
    return picture;
}

LineExportResult exportListedLine(const std::vector<CaptureListEntry>& entries,
                                  const CaptureListLine& line, const LineExportSettings& settings,
                                  const ResourceArchive& common, const std::string& target) {
    const auto stopped = [](LineExportStep step, std::string why) {
        return LineExportResult{step, {FailureKind::BadData, 0, {}, std::move(why)}};
    };
    std::string error;
    WorkingImage working;
    if (!openListedLine(entries, line, working, error)) {
        return stopped(LineExportStep::Open, error);
    }
    for (const ExportEdit& edit : settings.edits) {
        if (!applyExportEdit(working, edit, error)) {
            return stopped(LineExportStep::Edit, error);
        }
    }
    const std::unique_ptr<DibCanvas> picture =
        composeLineExport(working, settings.frame, common, error);
    if (picture == nullptr) {
        return stopped(LineExportStep::Compose, error);
    }
    LineExportResult result;
    result.failure = exportPicture(target, *picture, settings.jpegQuality);
    if (!result.failure.ok()) {
        result.failedAt = LineExportStep::Write;
    }
    return result;
}

} // namespace vekss
