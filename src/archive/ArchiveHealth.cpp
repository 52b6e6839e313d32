// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveHealth.h"

#include "ResourceArchive.h"

#include <sys/stat.h>

#include <initializer_list>
#include <map>
#include <span>
#include <vector>

namespace vekss {

namespace {

// Judges whether an archive can serve the features drawn from it and words the result for people.
// One table per kind of archive lists the entries a feature reads; checkArchive holds an open
// archive against its table and collects the incomplete features as bits in a report, while an
// archive that did not open loses all features of its kind. The text functions turn state and bits
// into one English line or Japanese paragraphs. The kind depends on the file name without its
// folders, so an archive given by path is judged like one found in the search folders.
struct FeatureNeeds {
    ArchiveFeature feature;
    std::initializer_list<const char*> entries;
};

// The entries each feature reads; the frame list also needs its first string.
constexpr int kFirstFrameString = 500;
// Frames list no entries here; the string test in checkArchive decides for them alone.
const FeatureNeeds kCommonNeeds[] = {
    {kFeatureFrames, {}},
    {kFeatureCornerMark, {"P_CR", "H_CR"}},
    {kFeatureMascot, {"P_PILM", "H_PILM"}},
    {kFeatureProfileSheets, {"H", "P"}},
};
// A design archive must also hold L, which is not asked of the common one.
const FeatureNeeds kDesignNeeds[] = {
    {kFeatureProfileSheets, {"H", "P", "L"}},
};

std::string baseName(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// 0 or 1 for the design archives, -1 for any other.
int designOf(const std::string& fileName) {
    // Both art/zp_prof_b.dlz and zp_prof_b.dlz give 1. The comparison is exact, so a name in other
    // letter case gives -1 and is judged by the common table.
    const std::string name = baseName(fileName);
    return name == kDesignArchiveNames[0] ? 0 : name == kDesignArchiveNames[1] ? 1 : -1;
}

bool isDesignArchive(const std::string& fileName) {
    return designOf(fileName) >= 0;
}

// Must name the same features as the two tables above, or an archive that fails to open would
// report other losses than one that opens without any entries.
unsigned featuresOf(const std::string& fileName) {
    return isDesignArchive(fileName)
               ? kFeatureProfileSheets
               : kFeatureFrames | kFeatureCornerMark | kFeatureMascot | kFeatureProfileSheets;
}

// Tells damaged from missing after a failed open: a name with a slash is tried as it stands, a
// bare one in each search folder. stat asks only whether something is there, so even a directory
// of that name counts as present.
bool presentSomewhere(const std::string& fileName) {
    if (fileName.find('/') != std::string::npos) {
        struct stat info {};
        return ::stat(fileName.c_str(), &info) == 0;
    }
    for (const std::string& folder : ResourceArchive::searchFolders()) {
        struct stat info {};
        if (::stat((folder + "/" + fileName).c_str(), &info) == 0) {
            return true;
        }
    }
    return false;
}

// The names come in the order of the table below, and bits without a row in it are passed over.
std::vector<const char*> featureNames(unsigned features, bool japanese) {
    struct Name {
        ArchiveFeature feature;
        const char* english;
        const char* japanese;
    };
    static constexpr Name kNames[] = {
        {kFeatureFrames, "photo frames", "フォトフレーム"},
        {kFeatureCornerMark, "the corner mark on exports", "書き出す画像の右下のマーク"},
        {kFeatureMascot, "the mascot", "ピルモのアニメーション"},
        {kFeatureProfileSheets, "profile sheets", "プロフィール画像"},
    };
    std::vector<const char*> names;
    for (const Name& name : kNames) {
        if ((features & name.feature) != 0) {
            names.push_back(japanese ? name.japanese : name.english);
        }
    }
    return names;
}

std::string featureList(unsigned features) {
    std::string text;
    for (const char* name : featureNames(features, false)) {
        text += text.empty() ? "" : ", ";
        text += name;
    }
    return text;
}

} // namespace

ArchiveReport checkArchive(const std::string& fileName) {
    ResourceArchive archive;
    // The result of opening is not looked at here, since the overload asks isOpen itself.
    archive.open(fileName);
    return checkArchive(fileName, archive);
}

ArchiveReport checkArchive(const std::string& fileName, const ResourceArchive& archive) {
    ArchiveReport report{fileName, ArchiveState::Ok, 0};
    if (!archive.isOpen()) {
        report.state = presentSomewhere(fileName) ? ArchiveState::Damaged : ArchiveState::Missing;
        report.lostFeatures = featuresOf(fileName);
        return report;
    }
    std::map<std::string, bool> valid;
    for (const auto& entry : archive.entries()) {
        // When a name occurs twice, the validity of the later entry counts.
        valid[entry.name] = entry.headerValid;
    }
    const bool design = isDesignArchive(fileName);
    const std::span<const FeatureNeeds> allNeeds =
        design ? std::span<const FeatureNeeds>(kDesignNeeds)
               : std::span<const FeatureNeeds>(kCommonNeeds);
    for (const FeatureNeeds& needs : allNeeds) {
        bool complete = true;
        for (const char* name : needs.entries) {
            const auto found = valid.find(name);
            // Each entry must exist and have a valid header; an empty list leaves complete true.
            complete = complete && found != valid.end() && found->second;
        }
        std::string first;
        if (needs.feature == kFeatureFrames && !archive.loadString(kFirstFrameString, first)) {
            complete = false;
        }
        if (!complete) {
            report.lostFeatures |= needs.feature;
        }
    }
    if (report.lostFeatures != 0) {
        // An archive that opened turns Damaged with its first lost feature, so an Ok report has no
        // bits set.
        report.state = ArchiveState::Damaged;
    }
    return report;
}

std::vector<ArchiveReport> checkDeliveredArchives() {
    std::vector<ArchiveReport> problems;
    for (const char* name : {kCommonArchiveName, kDesignArchiveNames[0], kDesignArchiveNames[1]}) {
        ArchiveReport report = checkArchive(name);
        if (report.state != ArchiveState::Ok) {
            problems.push_back(std::move(report));
        }
    }
    return problems;
}

std::string archiveProblemText(const ArchiveReport& report) {
    if (report.state == ArchiveState::Ok) {
        return {};
    }
    std::string text = report.fileName;
    text += report.state == ArchiveState::Missing ? " was not found" : " is damaged";
    // Folders are listed only when nothing was found in them; a damaged archive was found.
    if (report.state == ArchiveState::Missing) {
        text += " (looked in";
        for (const std::string& folder : ResourceArchive::searchFolders()) {
            text += " " + folder;
        }
        text += ")";
    }
    text += ": " + featureList(report.lostFeatures);
    text += isDesignArchive(report.fileName) ? " in this design" : "";
    text += " will not work";
    return text;
}

std::string archiveProblemNotice(const std::vector<ArchiveReport>& reports) {
    std::string text;
    for (const ArchiveReport& report : reports) {
        if (report.state == ArchiveState::Ok) {
            // Skipped before the separator is added, so an Ok report leaves no empty paragraph.
            continue;
        }
        text += text.empty() ? "" : "\n\n";
        text += report.fileName;
        text += report.state == ArchiveState::Missing ? " が見つかりません。" : " が壊れています。";
        // Laid out by hand, one feature a line, so that no word is broken across lines.
        text += "\n次の機能は使えません：";
        // One notice can cover both design archives, and their lost feature has the same name, so
        // each feature line also says which design it means.
        const std::string design = !isDesignArchive(report.fileName) ? std::string()
                                   : designOf(report.fileName) == 0  ? "（デザインA）"
                                                                     : "（デザインB）";
        for (const char* feature : featureNames(report.lostFeatures, true)) {
            text += std::string("\n・") + feature + design;
        }
        if (report.state == ArchiveState::Missing) {
            text += "\n探したフォルダ：";
            for (const std::string& folder : ResourceArchive::searchFolders()) {
                text += "\n　" + folder;
            }
        }
    }
    return text;
}

} // namespace vekss
