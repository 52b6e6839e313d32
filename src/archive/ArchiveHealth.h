// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vekss {

class ResourceArchive;

// What the program draws from its delivered archives.
enum ArchiveFeature : unsigned {
    kFeatureFrames = 1u << 0,
    kFeatureCornerMark = 1u << 1,
    kFeatureMascot = 1u << 2,
    kFeatureProfileSheets = 1u << 3,
};

enum class ArchiveState { Ok, Missing, Damaged };

// The state of one delivered archive and the features it leaves out.
struct ArchiveReport {
    std::string fileName;
    ArchiveState state = ArchiveState::Ok;
    unsigned lostFeatures = 0;
};

constexpr const char* kCommonArchiveName = "Common.dlz";
constexpr const char* kDesignArchiveNames[2] = {"zp_prof_a.dlz", "zp_prof_b.dlz"};

// Looks for fileName where ResourceArchive::open does. Missing when no folder has it; damaged
// when a file is there but does not open, or when it opens without the entries a feature needs
// (the headers are checked, nothing is unpacked).
ArchiveReport checkArchive(const std::string& fileName);
// The same for an archive the caller opened (or failed to open) with fileName.
ArchiveReport checkArchive(const std::string& fileName, const ResourceArchive& archive);

// The reports of Common.dlz and both design archives that are not Ok.
std::vector<ArchiveReport> checkDeliveredArchives();

// One line for the command-line tool: which archive, missing or damaged, and what will not
// work without it.
std::string archiveProblemText(const ArchiveReport& report);
// The same for the window, in Japanese, one paragraph per report.
std::string archiveProblemNotice(const std::vector<ArchiveReport>& reports);

} // namespace vekss
