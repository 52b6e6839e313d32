// SPDX-License-Identifier: GPL-3.0-or-later
#include "RanchData.h"

#include "RanchPayload.h"

namespace vekss {

// Each counter points at the catalogue row with the same index, so a kindIndex is valid for both.
// The rows are not copied: the tables must outlive every RanchData.
RanchData::RanchData() {
    for (int c = 0; c < kCatalogueCategories; ++c) {
        const auto table = kindCatalogue(c);
        counters_[static_cast<std::size_t>(c)] = std::make_unique<KindCounter[]>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            counters_[static_cast<std::size_t>(c)][i].kind = &table[i];
        }
    }
}

std::uint16_t RanchData::kindCount(int category) {
    return static_cast<std::uint16_t>(kindCatalogue(category).size());
}

std::span<KindCounter> RanchData::countersOf(int category) const {
    // Has to come before the cast, which would turn a negative category into a huge index. The
    // empty span lets callers loop without a check of their own.
    if (category < 0 || category >= kCatalogueCategories) {
        return {};
    }
    return {counters_[static_cast<std::size_t>(category)].get(), kindCount(category)};
}

std::span<KindCounter> RanchData::counters(int category) {
    return countersOf(category);
}

std::span<const KindCounter> RanchData::counters(int category) const {
    return countersOf(category);
}

template <typename Fn> void RanchData::forEachCounter(Fn fn) {
    for (int c = 0; c < kCatalogueCategories; ++c) {
        for (KindCounter& counter : counters(c)) {
            fn(counter);
        }
    }
}

void RanchData::reset() {
    if (!hasData_) {
        return;
    }
    hasData_ = false;
    forEachCounter([](KindCounter& counter) {
        counter.count = 0;
        // 0x7F covers the five mark bits, the live bit (5) and the saved bit (6), so a custom
        // selection goes too. The kind pointer stays.
        counter.flags &= static_cast<std::uint16_t>(~0x7Fu);
    });
}

void RanchData::parse(const std::uint8_t* bytes, std::size_t length) {
    // A null payload leaves the ranch read before untouched.
    if (bytes == nullptr) {
        return;
    }
    // The loop below only adds, so the counts of an earlier payload must be cleared first.
    reset();
    hasData_ = true;
    const RanchPayload payload(bytes, length);
    // The upper four bits must be exactly 1: 0x1F sets the flag, 0x30 does not.
    badgeFlag_ = (payload.flags() & 0xF0) == 0x10;
    badgeValue_ = payload.badgeValue();
    name_ = payload.name();
    nickname_ = payload.nickname();

    const std::uint32_t items = payload.itemsPresent();
    for (std::uint32_t i = 0; i < items; ++i) {
        const std::int16_t code = payload.itemCode(i);
        // The last decimal digit is the variant within a kind: code 123 belongs to kindCode 12.
        const int kindCode = code / 10;
        const int markIndex = payload.itemMarkIndex(i);
        // Every counter is visited and the search does not stop at a hit, so an item counts for
        // each kind that has its kindCode and does not exclude its full code.
        forEachCounter([&](KindCounter& counter) {
            const KindRecord& kind = *counter.kind;
            if (kind.kindCode != kindCode) {
                return;
            }
            for (int e = 0; e < kind.excludedCount; ++e) {
                if (kind.excludedCodes[static_cast<std::size_t>(e)] == code) {
                    return;
                }
            }
            ++counter.count;
            // Mark 3 sets 0x08. A mark of 5 or 6 would land on the selection bits, so an item with
            // a mark above 4 is counted without one.
            if (markIndex >= 0 && markIndex <= 4) {
                counter.flags |= static_cast<std::uint16_t>(1u << markIndex);
            }
        });
    }
    // Each parse puts the options back to their defaults, so choices to be kept must be set again
    // afterwards.
    useName_ = true;
    category_ = 0;
    design_ = 0;
}

void RanchData::setLiveSelected(int category, int kindIndex, bool on) {
    // Categories 0 to 2 hold kinds that can be ticked; the custom category, 3, is only a choice
    // among them and is refused.
    if (category < 0 || category >= 3 || kindIndex < 0 || kindIndex >= kindCount(category)) {
        return;
    }
    KindCounter& counter = counters(category)[static_cast<std::size_t>(kindIndex)];
    if (on) {
        counter.flags |= KindCounter::kLiveSelected;
    } else {
        counter.flags &= static_cast<std::uint16_t>(~KindCounter::kLiveSelected);
    }
}

void RanchData::restoreLiveSelection() {
    forEachCounter([](KindCounter& counter) {
        const bool saved = (counter.flags & KindCounter::kSavedSelected) != 0;
        // The live bit becomes a copy of the saved one and the marks stay: 0x41 turns into 0x61,
        // 0x21 into 0x01.
        counter.flags = static_cast<std::uint16_t>((counter.flags & ~KindCounter::kLiveSelected) |
                                                   (saved ? KindCounter::kLiveSelected : 0));
    });
}

void RanchData::commitLiveSelection() {
    forEachCounter([](KindCounter& counter) {
        const bool live = (counter.flags & KindCounter::kLiveSelected) != 0;
        // The other direction: 0x21 turns into 0x61, and 0x41, unticked during the edit, into
        // 0x01.
        counter.flags = static_cast<std::uint16_t>((counter.flags & ~KindCounter::kSavedSelected) |
                                                   (live ? KindCounter::kSavedSelected : 0));
    });
}

} // namespace vekss
