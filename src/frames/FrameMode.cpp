// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameMode.h"

#include "FrameCanvases.h"
#include "FrameComment.h"
#include "PhotoFrameState.h"
#include "core/ViewGeometry.h"
#include "image/DibCanvas.h"

#include <algorithm>

namespace vekss {

namespace {

// Holds the state changes of frame mode: picking a frame, entering and leaving the mode, swapping
// the frame and editing its comment. New canvases are built in local pointers and moved into a
// FrameChoice or the PhotoFrameState only once they are usable, so a failed build leaves the old
// frame in place. makeFrameChoice prepares what enterFrameMode takes over, while
// changeFrameComment goes through applyFrame, which needs the mode to be on already.
bool isPosition(const std::vector<FrameEntry>& entries, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < entries.size();
}

} // namespace

bool makeFrameChoice(const ResourceArchive& archive, const std::vector<FrameEntry>& entries,
                     int index, const std::string& comment, FrameChoice& choice) {
    if (!isPosition(entries, index)) {
        return false;
    }
    const FrameEntry& entry = entries[static_cast<std::size_t>(index)];
    std::unique_ptr<DibCanvas> mask, paint;
    // A false result with both pictures made means only the comment box was missing.
    buildFrameCanvases(archive, entry, paint, mask, &comment);
    if (mask == nullptr || paint == nullptr) {
        return false;
    }
    choice.index = index;
    choice.commentAllowed = entry.commentAllowed != 0;
    choice.mask = std::move(mask);
    choice.paint = std::move(paint);
    return true;
}

FrameCommandState frameCommandState(CommandId command, const PhotoFrameState& state,
                                    bool hasCapture, int width, int height, bool framesAvailable) {
    const bool on = hasCapture && state.isOn();
    switch (command) {
    case CommandId::FrameOn:
        // Tested before the capture and its size, so the reason is given even when no capture is
        // loaded.
        if (!framesAvailable) {
            return {false, false,
                    "Common.dlz が見つからないか壊れているため、フォトフレームは使えません。"};
        }
        // Both dimensions must reach the minimum: 480 x 272 enables the command, 480 x 271 does
        // not.
        return {hasCapture && width >= kFrameWidth && height >= kFrameHeight, false};
    case CommandId::FrameFix:
        return {on, state.isFixed()};
    case CommandId::EditComment:
        return {on && state.commentAllowed != 0, false};
    case CommandId::FrameOff:
        return {on, false};
    default:
        return {};
    }
}

void enterFrameMode(PhotoFrameState& state, FrameChoice&& choice, int originX, int originY,
                    int width, int height) {
    // Mode and place are read before reset(), which turns the mode off, because the new position
    // depends on them.
    const bool wasOn = state.isOn();
    const Rect oldRect = state.frameRect;
    state.reset();
    state.turnOn();
    state.frameIndex = choice.index;
    state.commentAllowed = choice.commentAllowed ? 1 : 0;
    state.maskCanvas = std::move(choice.mask);
    state.paintCanvas = std::move(choice.paint);
    const int w = state.maskCanvas != nullptr ? state.maskCanvas->width() : kFrameWidth;
    const int h = state.maskCanvas != nullptr ? state.maskCanvas->height() : kFrameHeight;
    const int x = wasOn ? oldRect.left : originX;
    const int y = wasOn ? oldRect.top : originY;
    // In a 600 x 400 picture an origin of (200, 200) gives a 480 x 272 frame the edges 680 and
    // 472, so the fit below shifts its top-left to (120, 128).
    state.frameRect = {x, y, x + w, y + h};
    // A picture smaller than the frame leaves it where it is.
    fitRectInto(state.frameRect, {0, 0, width, height});
}

void leaveFrameMode(PhotoFrameState& state) {
    state.reset();
}

bool toggleFrameFixed(PhotoFrameState& state) {
    return state.toggleFixed();
}

bool applyFrame(PhotoFrameState& state, const ResourceArchive& archive,
                const std::vector<FrameEntry>& entries, int i) {
    if (!state.isOn() || !isPosition(entries, i)) {
        return false;
    }
    const FrameEntry& entry = entries[static_cast<std::size_t>(i)];
    std::unique_ptr<DibCanvas> mask, paint;
    // Stricter than makeFrameChoice: a missing comment box also ends here, although both pictures
    // were made. Passing null for a frame without a comment leaves the stored comment unused but
    // not lost.
    if (!buildFrameCanvases(archive, entry, paint, mask,
                            entry.commentAllowed != 0 ? &state.comment : nullptr)) {
        return false;
    }
    // The place has to be carried across reset(), and turnOn() has to follow it, or the mode would
    // end up off.
    const Rect place = state.frameRect;
    state.reset();
    state.frameRect = place;
    state.maskCanvas = std::move(mask);
    state.paintCanvas = std::move(paint);
    state.turnOn();
    state.frameIndex = i;
    state.commentAllowed = entry.commentAllowed != 0 ? 1 : 0;
    return true;
}

bool applyFrame(PhotoFrameState& state, const ResourceArchive& archive, int i) {
    // The list is read from the archive anew on each call, so a caller that already holds it does
    // better with the other overload.
    return applyFrame(state, archive, readFrameList(archive), i);
}

bool changeFrameComment(PhotoFrameState& state, const ResourceArchive& archive,
                        std::string_view text) {
    // Stored first because applyFrame draws state.comment, not text. It stays stored even when the
    // rebuild fails, and a later frame that takes a comment will show it.
    state.comment = commentWithCrLf(text);
    return applyFrame(state, archive, state.frameIndex);
}

} // namespace vekss
