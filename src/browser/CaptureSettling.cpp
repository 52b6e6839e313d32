// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureSettling.h"

#include "CaptureFolder.h"

#include <algorithm>

namespace vekss {

CaptureSettling::CaptureSettling(const std::vector<std::string>& names)
    : names_(names), lastOfItsBase_(names.size(), true) {
    // The files of one base name need not lie side by side ("a_1", "a_b_1", "a_x"): look
    // from the end for the last of each.
    std::unordered_map<std::string_view, bool> seen;
    for (std::size_t k = names.size(); k-- > 0;) {
        if (namesAGroup(names[k])) {
            lastOfItsBase_[k] = seen.emplace(captureBaseName(names[k]), true).second;
        }
    }
}

void CaptureSettling::fileRead(std::size_t k, const std::vector<CaptureListEntry>& entries,
                               std::vector<std::size_t>& settled) {
    const std::size_t before = settled.size();
    const bool groups = k < names_.size() && namesAGroup(names_[k]);
    const std::string base = groups ? std::string(captureBaseName(names_[k])) : std::string();
    for (; entriesSeen_ < entries.size(); ++entriesSeen_) {
        if (groups) {
            waiting_[base].push_back(entriesSeen_);
        } else {
            settled.push_back(entriesSeen_);
        }
    }
    if (groups && lastOfItsBase_[k]) {
        const auto found = waiting_.find(base);
        if (found != waiting_.end()) {
            settled.insert(settled.end(), found->second.begin(), found->second.end());
            waiting_.erase(found);
        }
    }
    std::sort(settled.begin() + static_cast<std::ptrdiff_t>(before), settled.end());
}

} // namespace vekss
