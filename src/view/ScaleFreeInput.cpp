// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaleFreeInput.h"

#include "res/Strings.h"
#include "text/TextFormat.h"

#include <algorithm>

namespace vekss {

// Turns typed text into a reduction percentage and builds the texts shown around it. The range
// check and the result text both read the number through leadingNumber, so they agree on what was
// typed. The two setters store what the const methods use; before they run the lower bound is 1
// and the size 0 × 0, which makes resultText empty.
void ScaleFreeInput::setLowerBound(int lowerBound) {
    lowerBound_ = std::clamp(lowerBound, 1, kUpperBound);
}

// Reading stops at the first other character: "50 %" gives 50, while a leading space gives 0,
// which no lower bound admits.
int ScaleFreeInput::leadingNumber(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Past four digits the number is out of range whatever follows.
        value = std::min(value * 10 + (c - '0'), 9999);
    }
    return value;
}

std::string ScaleFreeInput::rangeText() const {
    return formatText("縮小サイズを決めてください ( %1 – %2 % )", lowerBound_, kUpperBound);
}

void ScaleFreeInput::setPictureSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

std::string ScaleFreeInput::resultText(std::string_view text) const {
    const int percent = leadingNumber(text);
    if (!inRange(percent) || width_ == 0 || height_ == 0) {
        return {};
    }
    // The reduction's own arithmetic: the factor as a float, the size truncated.
    const float factor = static_cast<float>(percent) * 0.01f;
    // A 301 × 201 picture at 50 % gives 150 × 100.
    return formatText("→ %1 × %2", static_cast<int>(static_cast<float>(width_) * factor),
                      static_cast<int>(static_cast<float>(height_) * factor));
}

std::string ScaleFreeInput::outOfRangeMessage() const {
    return substituteArgument(loadString(StringId::SizeValuePrompt),
                              formatText("%1 ～ %2", lowerBound_, kUpperBound));
}

} // namespace vekss
