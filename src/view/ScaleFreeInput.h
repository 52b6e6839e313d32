// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vekss {

// The free reduction's percentage as the user types it: the allowed range, what the typed
// text reads as, and the texts that tell the range.
class ScaleFreeInput {
public:
    static constexpr int kUpperBound = 100;
    static constexpr int kMaxDigits = 3;

    // Values below 1 become 1, above 100 become 100.
    void setLowerBound(int lowerBound);
    int lowerBound() const { return lowerBound_; }

    // The text's leading decimal digits as a number; 0 when it starts with none.
    static int leadingNumber(std::string_view text);
    bool inRange(int value) const { return value >= lowerBound_ && value <= kUpperBound; }
    bool accepts(std::string_view text) const { return inRange(leadingNumber(text)); }

    // "… ( lower – 100 % )" above the edit, and the refusal of a value outside the range.
    std::string rangeText() const;
    std::string outOfRangeMessage() const;

    // The size of the picture being reduced.
    void setPictureSize(int width, int height);
    // "→ width × height": the picture's size once reduced by the typed percentage (rounded
    // down, as the reduction rounds); empty while the text is not a value in range.
    std::string resultText(std::string_view text) const;

private:
    int lowerBound_ = 1;
    int width_ = 0;
    int height_ = 0;
};

} // namespace vekss
