// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/ToQString.h"

namespace vekss {

// Decodes exactly the view's byte count, so a NUL inside does not end the text.
QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace vekss
