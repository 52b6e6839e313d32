// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommonArchive.h"

#include "CliOutput.h"

#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"

namespace vekss::cli {

// Checks the archive first so that a problem is printed as a warning, then tries to open it
// whatever the check found.
void openCommonArchive(ResourceArchive& common) {
    if (const ArchiveReport report = checkArchive(kCommonArchiveName);
        report.state != ArchiveState::Ok) {
        printWarning(archiveProblemText(report));
    }
    common.open(kCommonArchiveName);
}

} // namespace vekss::cli
