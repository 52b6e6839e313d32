// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileEntry.h"

#include "../archive/ArchiveHealth.h"

#include "../core/SpriteSheet.h"
#include "../image/DibCanvas.h"
#include "../image/RasterImage.h"
#include "../image/Rect.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vekss {

class ResourceArchive;

// One design's artwork as its archive gives it: the sprite sheet and the layout table.
struct ProfileDesignArt {
    bool read = false;   // the archive was looked at (sprites stay empty when it is missing)
    bool opened = false; // the archive file was found and opened
    std::unique_ptr<SpriteSheet> sprites;
    std::vector<std::uint8_t> layout;

    // Reads design's archive; safe on any thread.
    static ProfileDesignArt load(int design);
    // The artwork of an opened design archive (none when it is not open).
    static ProfileDesignArt fromArchive(const ResourceArchive& archive);
};

// The profile sheet of a ranch: a header, a body panel sized to the rows, the category's
// title, the badge, the name and, per kind, its picture, count, label and marks. Built from
// the ranch data, the common archive and one design archive; redrawn layer by layer when an
// option changes.
class ProfileSheet {
public:
    static constexpr int kMaxCustomKinds = 19;

    ProfileSheet();
    virtual ~ProfileSheet();
    ProfileSheet(const ProfileSheet&) = delete;
    ProfileSheet& operator=(const ProfileSheet&) = delete;

    // Builds everything and renders the sheet. False when there is nothing to show or the
    // artwork is incomplete; missingArtwork() then names what is missing.
    bool build(const ResourceArchive* common, RanchData* ranch);
    // Hands over a design's artwork read ahead (ProfileDesignArt::load, perhaps on another
    // thread while the photo was being read): the next build takes it instead of reading the
    // archive again.
    void provideDesignArt(int design, ProfileDesignArt art);
    bool isBuilt() const { return ranch_ != nullptr; }
    const std::string& missingArtwork() const { return missing_; }
    // The archive whose artwork stopped the last build or design change: its file name,
    // missing (not found) or damaged; state Ok when nothing is missing.
    const ArchiveReport& artworkProblem() const { return problem_; }

    const DibCanvas& sheet() const { return sheet_; }
    // Writes the sheet as an 8-bit RGB PNG whose background (white 0x00FFFFFF or black 0)
    // is marked transparent; the file is replaced only when the write succeeded.
    ImageResult writePicture(const std::string& path, std::uint32_t background,
                             std::string* error = nullptr) const;
    // The sheet with its background painted in that colour, for formats without
    // transparency. False when there is no sheet or no memory for the copy.
    bool flattenedPicture(std::uint32_t background, DibCanvas& out) const;

    void setUseName(bool useName);
    void setDesign(int design);
    void setCategory(int category);

    const std::vector<ProfileEntry>& entries() const { return entries_; }
    void setEntrySelected(int sortedPosition, bool on);
    // setEntrySelected for several entries with one redraw.
    void setEntriesSelected(const std::vector<int>& sortedPositions, bool on);
    int liveSelectedCount() const;
    int savedSelectedCount() const;
    bool canSelectMore() const { return counts_[3] < kMaxCustomKinds; }
    void beginCustomEdit();
    void commitCustomEdit();
    void cancelCustomEdit();

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int panelKind() const { return panelKind_; }
    // How often the panel layer has been drawn (it is kept while the row band stays).
    int panelDraws() const { return panelDraws_; }

private:
    struct LayoutRecord {
        int x = 0, y = 0, width = 0, height = 0;
    };

    void releaseAll();
    bool loadDesign(int design);
    LayoutRecord record(int n) const;
    void deriveLayout();
    void relayout();
    void drawPanel();
    void drawItems();
    void drawEntry(const ProfileEntry& entry, int column, int row);
    void compose();
    bool shown(const ProfileEntry& entry) const;
    void checkArtwork(int design);

    DibCanvas sheet_;
    DibCanvas itemsLayer_;
    DibCanvas panelLayer_;
    std::unique_ptr<SpriteSheet> commonSprites_;
    // The artwork of each design, read once: switching designs back and forth is then only
    // a redraw. designSprites_ points at the current design's sheet.
    std::array<ProfileDesignArt, 2> designs_;
    std::array<ProfileDesignArt, 2> provided_;
    SpriteSheet* designSprites_ = nullptr;
    std::vector<std::uint8_t> layout_;
    RanchData* ranch_ = nullptr;
    int columns_ = 0, rows_ = 0, width_ = 0, height_ = 0;
    Rect nameRect_;
    int titleX_ = 0, titleY_ = 0, iconX_ = 0, iconY_ = 0;
    int columnPitch_ = 0, rowPitch_ = 0;
    int digitsX_ = 0, digitsY_ = 0, digitPitch_ = 0;
    int labelX_ = 0, labelY_ = 0, marksX_ = 0, marksY_ = 0, markPitch_ = 0;
    int panelKind_ = -1;
    std::array<int, 4> counts_{};
    bool oneColumn_ = true;
    bool liveSelection_ = false;
    std::vector<ProfileEntry> entries_;
    std::string missing_;
    ArchiveReport problem_;
    int panelDraws_ = 0;
};

} // namespace vekss
