// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestRanch.h"

#include "capwriter/CaptureWriter.h"
#include "profile/KindCatalogue.h"

namespace vekss::testing {

// Makes a ranch for other tests by listing items, encoding them with buildRanchPayload and parsing
// the bytes, so the result has gone through the real parser. No count may exceed its category's
// catalogue size, because the table is indexed without a check.
std::unique_ptr<RanchData> ranchWithKinds(int animals, int dogs, int crops) {
    RanchInfo info;
    info.name = "ハナコ";
    info.nickname = "ハナ";
    const int perCategory[] = {animals, dogs, crops};
    for (int category = 0; category < 3; ++category) {
        const auto table = kindCatalogue(category);
        for (int k = 0; k < perCategory[category]; ++k) {
            // The third kind (k = 2) gets three items with the values 0, 1 and 2.
            for (int n = 0; n <= k; ++n) {
                const auto code = table[static_cast<std::size_t>(k)].kindCode * 10 + 3;
                info.items.push_back(
                    {static_cast<std::int16_t>(code), static_cast<std::uint8_t>(n % 5)});
            }
        }
    }
    const auto payload = buildRanchPayload(info);
    auto ranch = std::make_unique<RanchData>();
    ranch->parse(payload.data(), payload.size());
    return ranch;
}

} // namespace vekss::testing
