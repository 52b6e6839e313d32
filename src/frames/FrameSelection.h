// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameEntry.h"
#include "FrameMode.h"
#include "image/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace vekss {

class DibCanvas;
class RasterImage;
class ResourceArchive;

// What the frame selection dialog shows and allows: the list, the selected frame's preview
// pictures (with the comment typed so far, where the frame takes one), the comment guidance,
// whether the comment can be typed and whether the frame can be chosen.
class FrameSelection {
public:
    FrameSelection(const ResourceArchive& archive, std::vector<FrameEntry> entries);
    ~FrameSelection();
    FrameSelection(const FrameSelection&) = delete;
    FrameSelection& operator=(const FrameSelection&) = delete;

    const std::vector<FrameEntry>& entries() const { return entries_; }

    // The list's selection changed to position (-1: none). A frame whose picture cannot be
    // made has no preview, no guidance and cannot be chosen. True when it can be chosen.
    bool select(int position);
    int selected() const { return selected_; }
    bool canChoose() const { return preview_.mask != nullptr; }
    bool commentEnabled() const { return canChoose() && commentAllowed_; }
    // "コメントを入れることができます。(N文字M行 程度)" or "コメントを入れることはできません。"
    // for the selected frame; empty while nothing can be chosen.
    const std::string& guidance() const { return guidance_; }
    const DibCanvas* previewMask() const { return preview_.mask.get(); }
    const DibCanvas* previewPaint() const { return preview_.paint.get(); }

    // Draws comment into the selected frame's preview, as the chosen frame will show it; the
    // preview stays without one for a frame that takes no comment. False when the preview
    // could not be made again (it then keeps what it showed).
    bool setPreviewComment(const std::string& comment);

    // Chooses the selected frame and builds it with comment. False, with nothing chosen, when
    // no frame that can be made is selected.
    bool accept(const std::string& comment);
    int chosenIndex() const { return chosen_.index; }
    bool chosenAllowsComment() const;
    // Hands the chosen frame over; the selection keeps nothing of it.
    FrameChoice takeChoice();

private:
    const ResourceArchive& archive_;
    std::vector<FrameEntry> entries_;
    int selected_ = -1;
    bool commentAllowed_ = false;
    std::string guidance_;
    FrameChoice preview_;
    FrameChoice chosen_;
};

// The guidance text for a frame.
std::string commentGuidance(const FrameEntry& entry);

// Where the preview of a frame of frameWidth × frameHeight lies in a w × h control: scaled
// to fit, centred.
Rect framePreviewRect(int w, int h, int frameWidth = kFrameWidth, int frameHeight = kFrameHeight);

// Draws the frame scaled by area average into its preview rectangle of target, over what
// target already shows: the mask ANDed, then the paint ORed.
void drawFramePreview(RasterImage& target, const DibCanvas& mask, const DibCanvas& paint);

} // namespace vekss
