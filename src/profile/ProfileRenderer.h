// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"

namespace vekss {

class ProfileArtwork;
class ProfileLayout;
class ProfileSelection;
class RanchData;
struct ProfileEntry;

// Draws a profile sheet in three layers: the panel (header over the body panel for the rows),
// the items (per kind its picture, count, label and marks) and the sheet that stacks them
// under the category's title, the badge and the name. The panel layer is kept while the
// body panel stays the same.
class ProfileRenderer {
public:
    // Fresh layers; the next drawPanel draws the panel.
    void start();
    void release();
    // Drops the finished sheet only; the layers stay for the next build to replace.
    void releaseSheet() { sheet_.release(); }
    // The next drawPanel draws the panel even when the body panel stays.
    void forgetPanel() { panelKind_ = -1; }

    // Sizes the sheet for rows and draws the panel layer when its body panel changed.
    void drawPanel(const ProfileArtwork& art, const ProfileLayout& layout, int rows);
    // The entries category shows, columns across.
    void drawItems(const ProfileArtwork& art, const ProfileLayout& layout,
                   const ProfileSelection& selection, int category, int columns);
    void compose(const ProfileArtwork& art, const ProfileLayout& layout, const RanchData& ranch);
    // The whole sheet for ranch's category: the grid its entries take (one column of all of
    // them, or two columns of the crops' count), then the three layers. columns and rows get
    // that grid.
    void draw(const ProfileArtwork& art, const ProfileLayout& layout,
              const ProfileSelection& selection, const RanchData& ranch, int& columns, int& rows);

    const DibCanvas& sheet() const { return sheet_; }
    int panelKind() const { return panelKind_; }
    // How often the panel layer has been drawn.
    int panelDraws() const { return panelDraws_; }

private:
    void drawEntry(const ProfileArtwork& art, const ProfileLayout& layout,
                   const ProfileEntry& entry, int column, int row);

    DibCanvas sheet_;
    DibCanvas itemsLayer_;
    DibCanvas panelLayer_;
    int width_ = 0, height_ = 0;
    int panelKind_ = -1;
    int panelDraws_ = 0;
};

} // namespace vekss
