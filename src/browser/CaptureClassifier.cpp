// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureClassifier.h"

#include "CaptureComposer.h"
#include "CaptureFolder.h"

#include <cctype>
#include <climits>
#include <cstdint>

namespace vekss {

namespace {

int clampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool hasOwnNumbering(const ListedCapture& record) {
    return record.name.isValid() && record.data.isValid();
}

// sscanf's "%4d": white space, then at most four characters of sign and digits.
int readFileNumber(const char* p) {
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    int width = 4;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        --width;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
        return -1;
    }
    int value = 0;
    for (; width > 0 && std::isdigit(static_cast<unsigned char>(*p)); --width, ++p) {
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

} // namespace

void CaptureClassifier::remember(const CaptureListEntry& entry, std::size_t index) {
    BaseNameInfo& info = baseNames_[entry.baseName];
    info.count += 1;
    info.lastGroup = entry.group;
    if (info.firstNumbered < 0 && hasOwnNumbering(entry.record)) {
        info.firstNumbered = static_cast<std::int64_t>(index);
    }
}

bool CaptureClassifier::splitFileName(const std::string& fileName, std::string& baseName,
                                      int& fileNumber) {
    if (!namesAGroup(fileName)) {
        baseName = pictureFileStem(fileName);
        fileNumber = -1;
        return false;
    }
    baseName = captureBaseName(fileName);
    fileNumber = readFileNumber(fileName.c_str() + baseName.size() + 1);
    return true;
}

bool CaptureClassifier::classify(CaptureListEntry entry, int fileNumber,
                                 std::vector<CaptureListEntry>& entries, bool sharesBaseName) {
    const ListedCapture& record = entry.record;
    if (record.kind == CaptureKind::TitleScreen) {
        entry.column = 0;
        entry.row = 0;
        entry.layout = 0;
        if (!pictureFitsItsCells(entry)) {
            return false;
        }
        entry.group = takeGroup();
        entry.show = 1;
        if (sharesBaseName) {
            remember(entry, entries.size());
        }
        entries.push_back(std::move(entry));
        return true;
    }

    std::int64_t across = -1, down = -1;
    if (record.blockLayout.isValid()) {
        across = record.blocksAcross();
        down = record.blocksDown();
    }
    const std::int64_t n = record.partIndex;
    const std::int64_t m = record.partCount;
    if (hasOwnNumbering(record)) {
        entry.layout = record.data.byteAt(39) & 0x0F;
        if (n < 1 || n > m || across * down != m) {
            return false;
        }
        entry.column = clampToInt((m - n) % across);
        entry.row = clampToInt((m - n) / across);
    } else {
        // An unnumbered part, placed by the number in its file name. Zero parts across has
        // no grid to place it in.
        if (!record.pictureSize.isValid() || !record.blockLayout.isValid() || fileNumber < 1 ||
            across == 0) {
            return false;
        }
        const std::int64_t total = across * down;
        const std::int64_t s = fileNumber;
        if (s % 5 == 0) {
            entry.column = clampToInt((total - s) % across);
            entry.row = clampToInt((total - s) / across);
        } else {
            entry.column = 0;
            entry.row = clampToInt((s - across + 1) / across);
        }
        entry.layout = 1;
    }
    // A picture larger than its parts can cover is damaged (and would cost memory for nothing).
    if (!pictureFitsItsCells(entry)) {
        return false;
    }

    if (!sharesBaseName) {
        // A group of one: shown when it is a whole picture that can stand for itself.
        entry.group = takeGroup();
        if (m <= 1 && hasOwnNumbering(entry.record)) {
            entry.show = 1;
        }
        entries.push_back(std::move(entry));
        return true;
    }

    // Earlier entries of the same base name: the last one's group, how many, and the first
    // that carries its own numbering (which stands for the group in the list).
    BaseNameInfo& info = baseNames_[entry.baseName];
    const std::int64_t matches = 1 + info.count;
    if (info.count > 0) {
        entry.group = info.lastGroup;
    }
    if (entry.group == -1) {
        entry.group = takeGroup();
    }
    remember(entry, entries.size());
    entries.push_back(std::move(entry));

    if (matches >= m && info.firstNumbered >= 0) {
        entries[static_cast<std::size_t>(info.firstNumbered)].show = 1;
    }
    return true;
}

} // namespace vekss
