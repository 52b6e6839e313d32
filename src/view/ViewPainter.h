// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorViewModel.h"
#include "image/DibCanvas.h"

#include <cstdint>

namespace vekss {

// Composes the editor view in its back buffer: background, picture at the view's zoom,
// selection outline and photo frame. The back buffer is kept between paints and is what the
// window shows, one pixel per device pixel.
class ViewPainter {
public:
    // Outlines, as near-black and near-white so that frame masks never eat them. The
    // selection's outline alternates both in dashes of kSelectionDash pixels, so that it shows
    // on dark and light pictures alike.
    static constexpr std::uint32_t kSelectionColour = 0x00040404u;
    static constexpr std::uint32_t kSelectionLightColour = 0x00FBFBFBu;
    static constexpr int kSelectionDash = 4;
    static constexpr std::uint32_t kFrameDragColour = 0x00FBFBFBu;
    static constexpr int kMovingSelectionShade = 128;
    static constexpr int kFixedFrameShade = 192;

    ViewPainter();

    // Follows the client area's size, keeping the old contents at the top-left.
    bool resize(int width, int height);
    DibCanvas& backBuffer() { return backBuffer_; }
    const DibCanvas& backBuffer() const { return backBuffer_; }

    // The window background (0x00BBGGRR).
    void setBackgroundColour(std::uint32_t colour) { backgroundColour_ = colour; }

    // Paints the view of current into the back buffer; the model's scrollOrigin must be up to
    // date. Without a current picture nothing is drawn (false); without a capture record
    // only the background is.
    bool paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord);
    // The same for the part clip (client pixels) of the back buffer alone; the rest keeps
    // older contents and is not to be shown. Above 100 % every picture pixel is a square of
    // whole client pixels (nearest neighbour). Below 100 % the zoomed picture is kept
    // between paints while the picture, zoom, scroll position and buffer stay the same; a
    // picture whose pixels changed in place needs invalidatePicture first.
    bool paint(const EditorViewModel& model, const DibCanvas* current, bool hasRecord,
               const Rect& clip);
    void invalidatePicture() { layerValid_ = false; }

    // Darkens r as a black layer of alpha 128 blended with the constant alpha does: every
    // colour channel is multiplied by 1 − 128 × alpha / 255².
    static void shadeRect(RasterImage& image, const Rect& r, int alpha);

private:
    // What the zoomed picture layer was made from.
    struct LayerKey {
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        float zoom = 0.0f;
        ViewPoint origin;
        ViewPoint at;
        int bufferWidth = 0;
        int bufferHeight = 0;
        std::uint32_t background = 0;
        bool operator==(const LayerKey&) const = default;
    };

    const RasterImage* zoomedLayer(const EditorViewModel& model, const DibCanvas& current);
    void paintSelection(const EditorViewModel& model, const Rect& clip);
    void paintFrame(const EditorViewModel& model);
    // The frame while it is dragged: half photo, half frame where the frame is opaque, the
    // photo alone where the mask lets it through.
    void paintDraggedFrame(const PhotoFrameState& frame, const Rect& r);

    DibCanvas backBuffer_;
    std::uint32_t backgroundColour_ = 0x00FFFFFFu;
    // Background and zoomed picture of the whole buffer, away from 100 %.
    DibCanvas layer_;
    LayerKey layerKey_;
    bool layerValid_ = false;
};

} // namespace vekss
