// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureJson.h"

#include "core/GameTextTable.h"
#include "document/DocumentTitle.h"
#include "profile/RanchData.h"
#include "profile/RanchPayload.h"

namespace vekss::cli {

using nlohmann::json;

namespace {

// Turns capture records and list entries into JSON objects for the command line. recordJson gives
// the full view of a record and nests the result of ranchJson in it, while entryJson gives a flat
// view of a list entry with its place in the group. Values that a record lacks become null instead
// of being left out, so the keys of a record stay the same for every kind; pairOrNull does this
// for slots that hold two integers.
json pairOrNull(const CaptureSlot& slot) {
    if (!slot.isValid()) {
        return nullptr;
    }
    return json::array({slot.int32At(0), slot.int32At(1)});
}

} // namespace

// These words are output values that readers of the JSON may compare against. Any other kind is
// reported as "none".
std::string kindName(CaptureKind kind) {
    switch (kind) {
    case CaptureKind::Photo:
        return "photo";
    case CaptureKind::TitleScreen:
        return "title";
    default:
        return "none";
    }
}

// Both the kind and the data slot are tested before the payload is read; a title screen therefore
// gives null.
json ranchJson(const CaptureRecord& record) {
    if (record.kind != CaptureKind::Photo || !record.data.isValid()) {
        return nullptr;
    }
    // The same payload is read in two ways: dates and flags come straight from it, names, badge
    // and counters from the parsed RanchData.
    const RanchPayload payload = RanchPayload::fromRecord(record);
    RanchData ranch;
    ranch.parse(payload.bytes(), payload.length());
    json kinds = json::array();
    for (int category = 0; category < kCatalogueCategories; ++category) {
        const auto counters = ranch.counters(category);
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const KindCounter& counter = counters[i];
            // Kinds with a zero count are left out, so index is the position within the category
            // and not in the output: counts 0, 2, 0, 1 give entries with index 1 and 3.
            if (counter.count == 0) {
                continue;
            }
            json marks = json::array();
            // The five low flag bits become a list of bit numbers: 18 is binary 10010 and gives
            // [1, 4]. Higher bits are not reported.
            for (int bit = 0; bit < 5; ++bit) {
                if (counter.flags & (1u << bit)) {
                    marks.push_back(bit);
                }
            }
            kinds.push_back({{"category", category},
                             {"index", i},
                             {"name", std::string(counter.kind->name)},
                             {"count", counter.count},
                             {"marks", marks}});
        }
    }
    return {{"name", ranch.name()},
            {"nickname", ranch.nickname()},
            {"gameYear", payload.gameYear()},
            {"month", payload.month()},
            {"monthName", std::string(monthName(payload.month()))},
            {"gameDay", payload.gameDay()},
            {"shotYear", payload.shotYear()},
            {"shotMonth", payload.shotMonth()},
            {"shotDay", payload.shotDay()},
            {"badgeValue", ranch.badgeValue()},
            {"badgeFlag", ranch.badgeFlag()},
            {"layout", payload.flags() & 0x0F},
            {"kinds", kinds}};
}

json recordJson(const CaptureRecord& record) {
    json title = nullptr;
    std::string titleText;
    // titleText is used only when the call returns true; otherwise title stays null.
    if (captureTitleText(&record, titleText)) {
        title = titleText;
    }
    return {{"kind", kindName(record.kind)},
            {"partIndex", record.partIndex},
            {"partCount", record.partCount},
            {"name", record.name.isValid() ? json(record.nameText()) : json(nullptr)},
            {"pictureSize", pairOrNull(record.pictureSize)},
            {"blockLayout", pairOrNull(record.blockLayout)},
            {"title", title},
            {"documentTitle", documentTitle(record)},
            {"ranch", ranchJson(record)}};
}

// No ranch is included, so listing a folder does not parse the payload of each photo.
json entryJson(const CaptureListEntry& entry) {
    return {{"path", entry.path},
            {"baseName", entry.baseName},
            {"show", entry.show},
            {"group", entry.group},
            {"column", entry.column},
            {"row", entry.row},
            {"layout", entry.layout},
            {"kind", kindName(entry.record.kind)},
            {"partIndex", entry.record.partIndex},
            {"partCount", entry.record.partCount}};
}

} // namespace vekss::cli
