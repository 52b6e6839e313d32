// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProfileArtwork.h"
#include "ProfileDesignArt.h"
#include "ProfileEntry.h"
#include "ProfileLayout.h"
#include "ProfileRenderer.h"
#include "ProfileSelection.h"

#include "archive/ArchiveHealth.h"
#include "image/DibCanvas.h"
#include "image/Failure.h"
#include "image/RasterImage.h"

#include <string>
#include <vector>

namespace vekss {

// The profile sheet of a ranch: a header, a body panel sized to the rows, the category's
// title, the badge, the name and, per kind, its picture, count, label and marks. Built from
// the ranch data, the common archive and one design archive; redrawn layer by layer when an
// option changes. The artwork, the layout, the selection of kinds and the drawing are parts
// of their own; this class holds them together.
class ProfileSheet {
public:
    static constexpr int kMaxCustomKinds = ProfileSelection::kMaxCustomKinds;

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

    const DibCanvas& sheet() const { return renderer_.sheet(); }
    // Writes the sheet as an 8-bit RGB PNG whose background (white 0x00FFFFFF or black 0)
    // is marked transparent; the file is replaced only when the write succeeded. A failure
    // says why as the picture writers do (saveFailedMessage of path, the system's reason,
    // "<path>: <reason>"); NoPicture when there is no sheet.
    Failure writePicture(const std::string& path, std::uint32_t background) const;
    // The sheet with its background painted in that colour, for formats without
    // transparency. False when there is no sheet or no memory for the copy.
    bool flattenedPicture(std::uint32_t background, DibCanvas& out) const;

    void setUseName(bool useName);
    void setDesign(int design);
    void setCategory(int category);

    const std::vector<ProfileEntry>& entries() const { return selection_.entries(); }
    void setEntrySelected(int sortedPosition, bool on);
    // setEntrySelected for several entries with one redraw.
    void setEntriesSelected(const std::vector<int>& sortedPositions, bool on);
    int liveSelectedCount() const { return selection_.liveSelectedCount(); }
    int savedSelectedCount() const { return selection_.savedSelectedCount(); }
    bool canSelectMore() const { return selection_.canSelectMore(); }
    void beginCustomEdit();
    void commitCustomEdit();
    void cancelCustomEdit();

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int panelKind() const { return renderer_.panelKind(); }
    // How often the panel layer has been drawn (it is kept while the row band stays).
    int panelDraws() const { return renderer_.panelDraws(); }

private:
    void releaseAll();
    // Makes design current and checks that it can be drawn; false (missing_ set) when not.
    bool takeDesign(int design);
    void relayout();

    ProfileArtwork artwork_;
    ProfileLayout layout_;
    ProfileSelection selection_;
    ProfileRenderer renderer_;
    RanchData* ranch_ = nullptr;
    int columns_ = 0, rows_ = 0;
    std::string missing_;
    ArchiveReport problem_;
};

} // namespace vekss
