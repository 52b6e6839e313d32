// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/RanchData.h"
#include "capwriter/CaptureWriter.h"
#include "profile/RanchPayload.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace vekss;
using vekss::testing::RanchInfo;

namespace {

// Checks how a ranch payload is decoded and how the selection flags behave afterwards. A RanchInfo
// describes the ranch, buildRanchPayload turns it into bytes and RanchData::parse reads them back,
// so builder and parser are tested against each other. Where a test needs a truncated or odd
// payload, it changes the bytes by hand. Some tests parse twice into one object to see which state
// is reset.
std::unique_ptr<RanchData> parsed(const RanchInfo& info) {
    const std::vector<std::uint8_t> payload = vekss::testing::buildRanchPayload(info);
    auto ranch = std::make_unique<RanchData>();
    ranch->parse(payload.data(), payload.size());
    return ranch;
}

// Searches the three categories in order and returns the first match. The reference points into
// the ranch, so it must not outlive it. An unknown name throws, which fails the test instead of
// comparing against a dummy counter.
const KindCounter& counterNamed(const RanchData& ranch, std::string_view name) {
    for (int c = 0; c < 3; ++c) {
        for (const KindCounter& counter : ranch.counters(c)) {
            if (counter.kind->name == name) {
                return counter;
            }
        }
    }
    throw std::runtime_error("no such kind");
}

RanchInfo withItems(std::vector<vekss::testing::RanchItem> items) {
    RanchInfo info;
    info.items = std::move(items);
    return info;
}

} // namespace

TEST(RanchData, Catalogue) {
    EXPECT_EQ(RanchData::kindCount(0), 19);
    EXPECT_EQ(RanchData::kindCount(1), 13);
    EXPECT_EQ(RanchData::kindCount(2), 14);
    EXPECT_EQ(RanchData::kindCount(3), 0);
    // The counters are tied to their catalogue kinds from construction on, before any payload is
    // parsed.
    RanchData ranch;
    EXPECT_FALSE(ranch.hasData());
    EXPECT_TRUE(ranch.counters(3).empty());
    EXPECT_EQ(ranch.counters(1)[12].kind->name, "ネコ");
    EXPECT_EQ(ranch.counters(0)[18].kind->markBase, 90);
}

TEST(RanchData, ItemCounting) {
    struct Case {
        std::vector<vekss::testing::RanchItem> items;
        std::string_view kind;
        int count;
        std::uint16_t marks;
    };
    // Codes 350 and 359 both divide to kind 35, so the count is 2. Mark 2 sets bit 2 and 7 sets
    // nothing. In the last case marks 0 and 4 give 0x01 | 0x10 = 0x11, and 5 sets nothing, though
    // its item is still counted.
    const std::vector<Case> cases = {
        {{{1230, 0xFF}, {1231, 0xFF}}, "ソバ", 1, 0},
        {{{1091, 0xFF}, {1092, 0xFF}, {1093, 0xFF}}, "ブドウ", 1, 0},
        {{{500, 0xFF}}, "ネコ", 1, 0},
        {{{350, 2}, {359, 7}}, "ヤギ", 2, 1u << 2},
        {{{300, 0}, {301, 4}, {305, 5}}, "マーモット", 3, 0x11},
    };
    for (const Case& c : cases) {
        const auto ranch = parsed(withItems(c.items));
        const KindCounter& counter = counterNamed(*ranch, c.kind);
        EXPECT_EQ(counter.count, c.count) << c.kind;
        // The same flags field holds the selection bits, so they are masked off before comparing.
        EXPECT_EQ(counter.flags & KindCounter::kMarkBits, c.marks) << c.kind;
    }
    // Kind code 47 belongs to nobody; negative codes truncate toward zero (kind 0).
    const auto ignored = parsed(withItems({{470, 1}, {-5, 1}}));
    for (int c = 0; c < 3; ++c) {
        for (const KindCounter& counter : ignored->counters(c)) {
            EXPECT_EQ(counter.count, 0);
        }
    }
}

TEST(RanchData, FieldsAndDefaults) {
    RanchInfo info;
    info.name = "ハナコ";
    info.nickname = "ハナハナ";
    // The largest 16-bit value shows that the field is read as unsigned; a signed read would give
    // -1.
    info.badgeValue = 65535;
    info.flags = 0x13;
    const auto ranch = parsed(info);
    EXPECT_TRUE(ranch->hasData());
    EXPECT_EQ(ranch->displayName(true), "ハナコ");
    EXPECT_EQ(ranch->displayName(false), "ハナハナ");
    EXPECT_EQ(ranch->badgeValue(), 65535);
    EXPECT_TRUE(ranch->badgeFlag());
    EXPECT_TRUE(ranch->useName());
    EXPECT_EQ(ranch->category(), 0);
    EXPECT_EQ(ranch->design(), 0);
    // Bit 0 is set here as it was in 0x13, so that bit alone does not turn the badge flag on.
    info.flags = 0x21;
    EXPECT_FALSE(parsed(info)->badgeFlag());
}

TEST(RanchData, ItemCountIsCutToThePayload) {
    RanchInfo info = withItems({{300, 0}, {310, 0}});
    // The declared count is far beyond the data, so the parser has to limit it by the payload's
    // size.
    info.declaredItemCount = 0xFFFFFFFF;
    EXPECT_EQ(counterNamed(*parsed(info), "ウサギ").count, 1);
    std::vector<std::uint8_t> payload = vekss::testing::buildRanchPayload(info);
    // The header takes 44 bytes and each record 8, so these 59 bytes hold (59 - 44) / 8 = 1 whole
    // record.
    payload.resize(44 + 8 + 7); // the second record is cut short
    RanchData ranch;
    ranch.parse(payload.data(), payload.size());
    EXPECT_EQ(counterNamed(ranch, "マーモット").count, 1);
    EXPECT_EQ(counterNamed(ranch, "ウサギ").count, 0);
    // A payload shorter than its header still parses (fields past it read as 0).
    ranch.parse(payload.data(), 10);
    EXPECT_TRUE(ranch.hasData());
    // The count of 1 from the previous parse is gone, so each parse starts its counters from zero.
    EXPECT_EQ(counterNamed(ranch, "マーモット").count, 0);
    ranch.parse(nullptr, 0); // no payload: nothing changes
    EXPECT_TRUE(ranch.hasData());
}

TEST(RanchData, SelectionBitsAndReparse) {
    auto owned = parsed(withItems({{300, 1}}));
    RanchData& ranch = *owned;
    ranch.setLiveSelected(0, 0, true);
    ranch.setLiveSelected(2, 13, true);
    ranch.setLiveSelected(3, 0, true);  // no such category: ignored
    ranch.setLiveSelected(1, 13, true); // no such kind: ignored
    ranch.commitLiveSelection();
    EXPECT_TRUE(ranch.counters(0)[0].flags & KindCounter::kSavedSelected);
    // Only the live bit is cleared; the saved bit from the commit stays, and restoring copies it
    // back.
    ranch.setLiveSelected(0, 0, false);
    ranch.restoreLiveSelection();
    EXPECT_TRUE(ranch.counters(0)[0].flags & KindCounter::kLiveSelected);
    ranch.setUseName(false);
    ranch.setCategory(3);

    // Parsing a new payload drops both selections and the marks, and puts the name choice and the
    // category back to their defaults.
    const std::vector<std::uint8_t> payload = vekss::testing::buildRanchPayload(withItems({}));
    ranch.parse(payload.data(), payload.size());
    for (int c = 0; c < 3; ++c) {
        for (const KindCounter& counter : ranch.counters(c)) {
            EXPECT_EQ(counter.flags & 0x7F, 0);
            EXPECT_EQ(counter.count, 0);
        }
    }
    EXPECT_TRUE(ranch.useName());
    EXPECT_EQ(ranch.category(), 0);
}

TEST(RanchPayload, NamesStayInTheirFields) {
    // Text is little-endian UTF-16. The name field has 9 units in bytes 0 to 17 and the nickname
    // starts at byte 18, so reading past the full name would add the Z.
    std::vector<std::uint8_t> payload(44, 0);
    // Name field full without a terminator, followed by the nickname.
    for (std::size_t i = 0; i < 9; ++i) {
        payload[2 * i] = static_cast<std::uint8_t>('A' + i);
    }
    payload[18] = 'Z';
    const RanchPayload view(payload.data(), payload.size());
    EXPECT_EQ(view.name(), "ABCDEFGHI");
    EXPECT_EQ(view.nickname(), "Z");
    // A lone surrogate becomes a replacement character.
    payload[0] = 0x00;
    // Bytes 00 D8 form the unit 0xD800, a high surrogate with no partner after it. The expected
    // bytes EF BF BD are U+FFFD in UTF-8.
    payload[1] = 0xD8;
    payload[2] = 0;
    payload[3] = 0;
    EXPECT_EQ(RanchPayload(payload.data(), payload.size()).name(), "\xEF\xBF\xBD");
    // One byte is less than a single UTF-16 unit, so the name is empty.
    EXPECT_EQ(RanchPayload(payload.data(), 1).name(), "");
}
