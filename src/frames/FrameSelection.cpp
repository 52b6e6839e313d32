// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSelection.h"

#include "FrameCanvases.h"
#include "image/DibCanvas.h"
#include "image/PixelDrawing.h"
#include "png/PngImage.h"
#include "res/Strings.h"
#include "text/TextFormat.h"

#include <algorithm>

namespace vekss {

// Carries a frame choice through two stages: select builds a preview that setPreviewComment can
// redraw, then accept builds a separate final pair that takeChoice hands over. A filled preview
// mask marks the frame as choosable, so select has to succeed before the later steps can. The free
// functions word the comment guidance and draw both layers scaled into a control. The archive is
// held by reference and must outlive the object.
FrameSelection::FrameSelection(const ResourceArchive& archive, std::vector<FrameEntry> entries)
    : archive_(archive), entries_(std::move(entries)) {}

FrameSelection::~FrameSelection() = default;

bool FrameSelection::select(int position) {
    // The position is recorded even when it is invalid or its frame cannot be built; canChoose()
    // tells whether it is usable. Clearing the rest first keeps the previous frame's preview and
    // guidance from showing.
    selected_ = position;
    preview_ = FrameChoice{};
    chosen_ = FrameChoice{};
    commentAllowed_ = false;
    guidance_.clear();
    if (position < 0 || static_cast<std::size_t>(position) >= entries_.size()) {
        return false;
    }
    const FrameEntry& entry = entries_[static_cast<std::size_t>(position)];
    // The preview is made without the comment.
    if (!buildFrameCanvases(archive_, entry, preview_.paint, preview_.mask, nullptr)) {
        preview_ = FrameChoice{};
        return false;
    }
    preview_.index = position;
    commentAllowed_ = entry.commentAllowed != 0;
    preview_.commentAllowed = commentAllowed_;
    guidance_ = commentGuidance(entry);
    return true;
}

bool FrameSelection::setPreviewComment(const std::string& comment) {
    if (!canChoose() || !commentAllowed_) {
        return false;
    }
    // Built aside, so that a failure, a missing comment box included, leaves the shown preview
    // alone.
    FrameChoice made;
    const FrameEntry& entry = entries_[static_cast<std::size_t>(selected_)];
    if (!buildFrameCanvases(archive_, entry, made.paint, made.mask, &comment)) {
        return false;
    }
    preview_.paint = std::move(made.paint);
    preview_.mask = std::move(made.mask);
    return true;
}

bool FrameSelection::accept(const std::string& comment) {
    // An earlier choice is dropped even when this call fails.
    chosen_ = FrameChoice{};
    return canChoose() && makeFrameChoice(archive_, entries_, selected_, comment, chosen_);
}

bool FrameSelection::chosenAllowsComment() const {
    // Ask this after a successful accept: an empty FrameChoice also has index 0, which is the
    // first list position.
    return chosen_.index >= 0 && static_cast<std::size_t>(chosen_.index) < entries_.size() &&
           entries_[static_cast<std::size_t>(chosen_.index)].commentAllowed != 0;
}

FrameChoice FrameSelection::takeChoice() {
    FrameChoice choice = std::move(chosen_);
    // Moving empties the canvas pointers but leaves index and commentAllowed as they were, so this
    // puts them back to their defaults.
    chosen_ = FrameChoice{};
    return choice;
}

std::string commentGuidance(const FrameEntry& entry) {
    if (entry.commentAllowed == 0) {
        return std::string(loadString(StringId::CommentNotAllowed));
    }
    return std::string(loadString(StringId::CommentAllowed)) +
           formatText(loadString(StringId::CommentSize), static_cast<int>(entry.commentChars),
                      static_cast<int>(entry.commentLines));
}

Rect framePreviewRect(int w, int h, int frameWidth, int frameHeight) {
    if (w <= 0 || h <= 0 || frameWidth <= 0 || frameHeight <= 0) {
        return {};
    }
    // The smaller ratio wins so that both sides fit. A 480 x 272 frame in a 240 x 200 control has
    // ratios 0.5 and about 0.74, which gives 240 x 136 at (0, 32).
    const float s = std::min(static_cast<float>(w) * (1.0f / static_cast<float>(frameWidth)),
                             static_cast<float>(h) * (1.0f / static_cast<float>(frameHeight)));
    const int pw = static_cast<int>(static_cast<float>(frameWidth) * s);
    const int ph = static_cast<int>(static_cast<float>(frameHeight) * s);
    const int x = (w >> 1) - (pw >> 1);
    const int y = (h >> 1) - (ph >> 1);
    return {x, y, x + pw, y + ph};
}

void drawFramePreview(RasterImage& target, const DibCanvas& mask, const DibCanvas& paint) {
    if (target.isEmpty() || !mask.hasPicture() || !paint.hasPicture()) {
        return;
    }
    const Rect r = framePreviewRect(target.width(), target.height(), mask.width(), mask.height());
    // Truncation can leave no area: in a 1 x 1 control the height 272 / 480 becomes 0.
    if (r.isEmpty()) {
        return;
    }
    PngImage scaled;
    if (!scaled.create(PixelFormat::Rgb, r.width(), r.height(), 8)) {
        return;
    }
    // One buffer serves both layers, so the mask must be ANDed into target before the paint
    // overwrites it.
    stretchRect(scaled, 0, 0, r.width(), r.height(), *mask.image(), 0, 0, mask.width(),
                mask.height());
    copyRect(target, r.left, r.top, scaled, 0, 0, r.width(), r.height(), RasterOp::And);
    stretchRect(scaled, 0, 0, r.width(), r.height(), *paint.image(), 0, 0, paint.width(),
                paint.height());
    copyRect(target, r.left, r.top, scaled, 0, 0, r.width(), r.height(), RasterOp::Or);
}

} // namespace vekss
