// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vekss {
class ResourceArchive;
}

namespace vekss::cli {

// Opens Common.dlz for an export. A missing or damaged archive is said as a warning: the
// pictures are still written, without what the archive lacks, but never silently.
void openCommonArchive(ResourceArchive& common);

} // namespace vekss::cli
