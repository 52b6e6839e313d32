// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KindCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vekss {

// How many items of one kind the ranch has, which marks they show and whether the kind is
// ticked in the custom selection.
struct KindCounter {
    static constexpr std::uint16_t kMarkBits = 0x1F;
    static constexpr std::uint16_t kLiveSelected = 1u << 5;
    static constexpr std::uint16_t kSavedSelected = 1u << 6;

    const KindRecord* kind = nullptr;
    std::uint16_t count = 0;
    std::uint16_t flags = 0;
};

// The ranch of a photo capture, with the profile options the user picks.
class RanchData {
public:
    RanchData();
    virtual ~RanchData() = default;

    void parse(const std::uint8_t* payload, std::size_t length);
    void reset();
    bool hasData() const { return hasData_; }
    static std::uint16_t kindCount(int category);
    std::span<KindCounter> counters(int category);
    std::span<const KindCounter> counters(int category) const;

    const std::string& displayName(bool useName) const { return useName ? name_ : nickname_; }
    const std::string& name() const { return name_; }
    const std::string& nickname() const { return nickname_; }
    bool badgeFlag() const { return badgeFlag_; }
    int badgeValue() const { return badgeValue_; }
    bool useName() const { return useName_; }
    int design() const { return design_; }
    int category() const { return category_; }
    void setUseName(bool value) { useName_ = value; }
    void setDesign(int value) { design_ = value; }
    void setCategory(int value) { category_ = value; }

    void setLiveSelected(int category, int kindIndex, bool on);
    void restoreLiveSelection();
    void commitLiveSelection();

private:
    template <typename Fn> void forEachCounter(Fn fn);
    // The counters live in buffers of their own: both forms of counters() hand out this view.
    std::span<KindCounter> countersOf(int category) const;

    bool hasData_ = false;
    bool badgeFlag_ = false;
    bool useName_ = true;
    std::array<std::unique_ptr<KindCounter[]>, kCatalogueCategories> counters_;
    std::string name_;
    std::string nickname_;
    int badgeValue_ = 0;
    int design_ = 0;
    int category_ = 0;
};

} // namespace vekss
