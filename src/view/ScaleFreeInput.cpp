// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaleFreeInput.h"

#include "res/Strings.h"
#include "text/TextFormat.h"

#include <algorithm>

namespace vekss {

// Holds the lower bound within 1 to 100 and reads typed text against it. Reading stops at the
// first character that is not a digit, so "50%" counts as 50 and "-5" as 0, which lies below the
// smallest possible bound and is therefore refused.
void ScaleFreeInput::setLowerBound(int lowerBound) {
    lowerBound_ = std::clamp(lowerBound, 1, kUpperBound);
}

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
    return formatText("縮小サイズを決めてください ( %d - 100 )", lowerBound_);
}

std::string ScaleFreeInput::outOfRangeMessage() const {
    return substituteArgument(loadString(StringId::SizeValuePrompt),
                              formatText("%d ～ %d", lowerBound_, kUpperBound));
}

} // namespace vekss
