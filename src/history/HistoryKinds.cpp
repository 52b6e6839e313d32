// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryKinds.h"

namespace vekss {

// Maps between a kind's place in its own category table and its column in the joined row of all
// categories. Offsets are summed from the table sizes on each call, so the columns follow the
// catalogue's order and lengths.
int historyKindOffset(int category) {
    int offset = 0;
    for (int c = 0; c < category && c < kCatalogueCategories; ++c) {
        offset += static_cast<int>(kindCatalogue(c).size());
    }
    return offset;
}

int historyKindIndex(int category, int kindIndex) {
    const auto table = kindCatalogue(category);
    if (kindIndex < 0 || kindIndex >= static_cast<int>(table.size())) {
        return -1;
    }
    return historyKindOffset(category) + kindIndex;
}

const KindRecord* historyKind(int column) {
    for (int c = 0; c < kCatalogueCategories; ++c) {
        const auto table = kindCatalogue(c);
        if (column >= 0 && column < static_cast<int>(table.size())) {
            return &table[static_cast<std::size_t>(column)];
        }
        // Makes the column relative to the next table: if the first held 20 kinds, column 25 would
        // become 5. A negative column only sinks further and ends in null.
        column -= static_cast<int>(table.size());
    }
    return nullptr;
}

} // namespace vekss
