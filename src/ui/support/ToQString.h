// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace vekss {

// Text from the toolkit-free layers, which is UTF-8 throughout, as Qt's string. The view need
// not end in a NUL.
QString toQString(std::string_view utf8);

} // namespace vekss
